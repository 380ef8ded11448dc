#pragma once
// A new data file written together with the check file beside it, so that the two always
// belong to each other: `nuovo.rec` and `nuovo.chk` (`.CHK` beside a `.REC`), each through
// an atomic write.
//
// A check file already beside the target belongs to the file being replaced: it is
// replaced by the new one, or removed when the new file has no labels, also under the name
// in the other case that the open step reads too. The order keeps the pair sound when one
// of the two fails: both temporaries are written and synced first (a failure there leaves
// everything as it was); then the data file takes its place and the check file follows. If
// that last step fails, the check files beside the new data file are removed, so that no
// labels of another file are left beside it, and the failure is reported.
//
// Only a data file whose name ends in ".rec", in any case, has a check file beside it
// (checkFileNames): for any other name none is written and nothing beside it is touched.

#include "core/Result.h"
#include "core/files/AtomicWrite.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace selvio::labels {

// The first name of the check file beside an output data file that is there, or nullopt.
std::optional<std::string> checkFileBesideOutput(std::string_view dataFilePath);

// Refuses a target whose check file would be the data file itself (through a link), which
// the check file would be written over. By identity, as files::sameFile tells.
Status refuseCheckFileOverTarget(const std::string& dataTarget);

// The same, and a target whose data file or check file would be `source`, the file the
// output is made from.
Status refuseTargetOverSource(const std::string& dataTarget, const std::string& source);

class DataAndCheckFileWrite {
public:
    // Begins both writes; `checkBytes` empty: no check file, and any beside the target goes
    // at the commit. Fails, leaving nothing, when either file cannot be made or a check file
    // to remove is a folder.
    static Result<DataAndCheckFileWrite> begin(const std::string& dataTarget, std::string_view checkBytes);
    // The same around a data file already begun and written, for a writer that knows the
    // labels only after the records (a project's conversion).
    static Result<DataAndCheckFileWrite> around(files::AtomicWrite data, const std::string& dataTarget,
                                                std::string_view checkBytes);

    // Adds bytes to the data file.
    Status append(std::string_view bytes) { return m_data.append(bytes); }
    // Puts both in place, as said above. The object is spent afterwards.
    Status commit();

    // The check file being written; empty when there is none.
    const std::string& checkFilePath() const { return m_checkPath; }

private:
    DataAndCheckFileWrite(files::AtomicWrite data, std::optional<files::AtomicWrite> check, std::string checkPath,
                          std::vector<std::string> stale)
        : m_data(std::move(data)), m_check(std::move(check)), m_checkPath(std::move(checkPath)), m_stale(std::move(stale))
    {
    }

    files::AtomicWrite m_data;
    std::optional<files::AtomicWrite> m_check;
    std::string m_checkPath;
    std::vector<std::string> m_stale;  // the check files beside the target that the commit removes
};

}  // namespace selvio::labels
