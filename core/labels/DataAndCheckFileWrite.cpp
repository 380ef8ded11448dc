/*
 * Replaces a data file and its check file as a pair, and refuses targets that would overwrite the
 * source or each other. `begin` opens the data write and hands it to `around`, which writes the
 * check file's bytes and lists the old check files to remove. Nothing is removed until `commit`,
 * which prepares both writes, places the data file, places the check file and then clears the
 * list. Errors about the check file carry its own fault and path, so a caller can tell them from
 * errors about the data file.
 */
#include "DataAndCheckFileWrite.h"

#include "core/files/SameFile.h"
#include "core/labels/CheckFileBeside.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace selvio::labels {
namespace {

bool present(const std::string& path)
{
    struct stat st {};
    // lstat does not follow links, so a link whose target is gone still counts as present.
    return ::lstat(path.c_str(), &st) == 0;
}

Error aboutCheckFile(Error error, const std::string& path)
{
    error.fault = Fault::checkFileBeside;
    error.subject = path;
    return error;
}

Error systemError(int errnum, const std::string& what, const std::string& path)
{
    const std::error_code code(errnum, std::generic_category());
    return aboutCheckFile(Error{code, what + ": " + code.message()}, path);
}

// Removes a check file that would be left beside a data file it does not belong to.
Status removeCheckFile(const std::string& path)
{
    // A file already gone is the result wanted, so ENOENT counts as success.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return systemError(errno, "impossibile eliminare il file " + path, path);
    return Done{};
}

}  // namespace

std::optional<std::string> checkFileBesideOutput(std::string_view dataFilePath)
{
    for (const std::string& name : checkFileNames(dataFilePath))
        if (present(name))
            return name;
    return std::nullopt;
}

Status refuseCheckFileOverTarget(const std::string& dataTarget)
{
    // The two paths differ in their extension, so only the identity of the files can show that a
    // link joins them. Both spellings are tested, though at most the first is written.
    for (const std::string& check : checkFileNames(dataTarget))
        if (files::sameFile(check, dataTarget))
            return Error::found(Fault::checkFileIsTarget,
                                "il file di controllo " + check + " è lo stesso file di " + dataTarget, check);
    return Done{};
}

Status refuseTargetOverSource(const std::string& dataTarget, const std::string& source)
{
    if (files::sameFile(dataTarget, source))
        return Error::found(Fault::sourceFile, "il file " + dataTarget + " è il file origine, che non è mai sostituito");
    for (const std::string& check : checkFileNames(dataTarget))
        if (files::sameFile(check, source))
            return Error::found(Fault::checkFileOfSource,
                                "il file di controllo " + check + " sostituirebbe il file origine", check);
    return refuseCheckFileOverTarget(dataTarget);
}

Result<DataAndCheckFileWrite> DataAndCheckFileWrite::begin(const std::string& dataTarget, std::string_view checkBytes)
{
    auto data = files::AtomicWrite::begin(dataTarget);
    if (!data)
        return data.error();
    return around(std::move(data).value(), dataTarget, checkBytes);
}

Result<DataAndCheckFileWrite> DataAndCheckFileWrite::around(files::AtomicWrite data, const std::string& dataTarget,
                                                            std::string_view checkBytes)
{
    const std::vector<std::string> names = checkFileNames(dataTarget);
    std::optional<files::AtomicWrite> check;
    std::string checkPath;
    // Without check bytes `checkPath` stays empty, and the loop below then considers both names
    // for removal.
    if (!names.empty() && !checkBytes.empty()) {
        checkPath = names.front();
        auto made = files::AtomicWrite::begin(checkPath);
        if (!made)
            return aboutCheckFile(made.error(), checkPath);
        if (auto appended = made->append(checkBytes); !appended)
            return aboutCheckFile(appended.error(), checkPath);
        check.emplace(std::move(made).value());
    }
    // The names that are there and are not the file written (on a file system that ignores
    // case, the other name is that file).
    std::vector<std::string> stale;
    // For `nuovo.rec` with labels, `nuovo.chk` is written and a separate `nuovo.CHK` is listed as
    // stale; without labels, whichever of the two exists is listed.
    for (const std::string& name : names) {
        struct stat st {};
        if (name == checkPath || ::lstat(name.c_str(), &st) != 0 ||
            (!checkPath.empty() && files::sameFile(name, checkPath)))
            continue;
        // unlink does not remove a folder, so this is reported here, before the commit has
        // replaced the data file.
        if (S_ISDIR(st.st_mode))
            return systemError(EISDIR, "impossibile eliminare " + name + ", che è una cartella", name);
        stale.push_back(name);
    }
    return DataAndCheckFileWrite(std::move(data), std::move(check), std::move(checkPath), std::move(stale));
}

Status DataAndCheckFileWrite::commit()
{
    // Both are prepared before either is placed, so a failure in preparing the check file returns
    // with the old pair still there.
    if (m_check)
        if (auto prepared = m_check->prepare(); !prepared)
            return aboutCheckFile(prepared.error(), m_checkPath);
    if (auto prepared = m_data.prepare(); !prepared)
        return prepared;
    if (auto committed = m_data.commit(); !committed)
        return committed;
    // From here the data file has been replaced, so a failure is kept in `placed` instead of
    // returned, and the removals below still run.
    Status placed = Done{};
    if (m_check)
        if (auto committed = m_check->commit(); !committed)
            placed = aboutCheckFile(committed.error(), m_checkPath);
    if (!placed) {
        // The new data file is in place: whatever check file is beside it now is not its own.
        m_stale.push_back(m_checkPath);
    }
    // Each name is tried even after a failure, and the first error is the one reported.
    for (const std::string& name : m_stale)
        if (auto removed = removeCheckFile(name); !removed && placed)
            placed = removed;
    return placed;
}

}  // namespace selvio::labels
