/*
 * Loads the Qt output module at run time and hands it one encoded request. The path is worked out
 * from the running program's own file, then the module is opened, its version compared and its
 * write function called. Only bytes cross the border: the request goes in encoded, and a failure
 * comes back through a callback as encoded bytes that are decoded into an Error.
 */
#include "OutputModule.h"

#include "core/outputs/OutputModuleAbi.h"
#include "core/outputs/OutputRequest.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

namespace selvio::cli {

namespace {

// The folder of the running program's file, links resolved.
std::string programFolder()
{
    std::vector<char> buffer(4096);
    for (;;) {
        const ssize_t size = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (size < 0)
            return {};
        // readlink cuts a long path without saying so and adds no ending zero. A result that fills
        // the buffer may be cut, so it is read again with twice the room, 4096 and then 8192
        // bytes; only a shorter one is taken as whole.
        if (static_cast<std::size_t>(size) < buffer.size()) {
            const std::string path(buffer.data(), static_cast<std::size_t>(size));
            return path.substr(0, path.rfind('/'));
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string dlfcnReason()
{
    // dlerror clears the message as it returns it, so it is called once and its result kept.
    const char* reason = dlerror();
    return reason ? reason : "unknown reason";
}

// The length is given, so zero bytes inside the encoded error are kept.
void keepFailure(void* context, const unsigned char* error, size_t length)
{
    *static_cast<std::string*>(context) = std::string(reinterpret_cast<const char*>(error), length);
}

}  // namespace

std::string outputModulePath()
{
    // The program's folder has no link left in it, so its ".." is its parent.
    const std::filesystem::path path = programFolder() + "/" SELVIO_OUTPUT_MODULE_DIR "/" SELVIO_OUTPUT_MODULE_FILE;
    return path.lexically_normal().string();
}

Status writeThroughOutputModule(int kind, std::string_view request)
{
    const std::string path = outputModulePath();
    struct stat status {};
    // Only a file that is not there gets this wording. Other stat failures go on to dlopen, whose
    // own reason is then reported.
    if (stat(path.c_str(), &status) != 0 && errno == ENOENT)
        return Error::withMessage("the Qt output module " + path + " is missing: --chart and --pdf need it");
    // Kept open to the end: Qt is not made to be unloaded.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW resolves the function symbols while loading, so a missing one fails here and not in
    // the middle of an output.
    if (!module)
        return Error::withMessage("the Qt output module could not be loaded: " + dlfcnReason());
    const auto version =
        reinterpret_cast<selvio_output_module_version_function>(dlsym(module, SELVIO_OUTPUT_MODULE_VERSION_SYMBOL));
    if (!version)
        return Error::withMessage(path + " is not a Qt output module of Selvio");
    // Compared before the write function is looked up, so a module of another version is never
    // handed a request.
    if (const unsigned found = version(); found != SELVIO_OUTPUT_MODULE_VERSION)
        return Error::withMessage("the Qt output module " + path + " is of version " + std::to_string(found) +
                                  ", this selvio-cli needs version " + std::to_string(SELVIO_OUTPUT_MODULE_VERSION));
    const auto write =
        reinterpret_cast<selvio_output_module_write_function>(dlsym(module, SELVIO_OUTPUT_MODULE_WRITE_SYMBOL));
    if (!write)
        return Error::withMessage(path + " is not a Qt output module of Selvio");
    std::string failure;
    // Zero means success. Otherwise the callback's bytes in failure are decoded, so the caller
    // sees an ordinary Error.
    if (write(kind, reinterpret_cast<const unsigned char*>(request.data()), request.size(), keepFailure, &failure) == 0)
        return Done{};
    return outputs::decodeError(failure);
}

}  // namespace selvio::cli
