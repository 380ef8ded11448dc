#include "SurveyOutput.h"

#include "SurveyGenerator.h"
#include "SurveyMask.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <unistd.h>

namespace selvio::data {

namespace {

constexpr std::size_t kChunk = 1 << 20;

Status writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Error::fromErrno(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return Done{};
}

// Creates a new file beside `path` that no one else uses; its name is returned in `tempPath`.
int createTemporaryBeside(const std::string& path, std::string& tempPath)
{
    const std::filesystem::path target(path);
    const std::string stem = "." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = (target.parent_path() / (stem + std::to_string(attempt))).string();
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

Status writeSurvey(int fd, const SurveyRequest& request)
{
    std::string buffer = surveyHeaderText();
    buffer.reserve(kChunk + 4096);
    SurveyGenerator generator(request.seed);
    for (long long i = 0; i < request.records; ++i) {
        generator.appendNextRecord(buffer);
        if (buffer.size() >= kChunk) {
            if (auto written = writeAll(fd, buffer); !written)
                return written;
            buffer.clear();
        }
    }
    return writeAll(fd, buffer);
}

Status writeSurveyFile(const std::string& path, const SurveyRequest& request)
{
    std::string tempPath;
    const int fd = createTemporaryBeside(path, tempPath);
    if (fd < 0)
        return Error::fromErrno(errno);
    Status written = writeSurvey(fd, request);
    if (::close(fd) != 0 && written)
        written = Error::fromErrno(errno);
    if (written && std::rename(tempPath.c_str(), path.c_str()) != 0)
        written = Error::fromErrno(errno);
    if (!written)
        ::unlink(tempPath.c_str());
    return written;
}

}  // namespace selvio::data
