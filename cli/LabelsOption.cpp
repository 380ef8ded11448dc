/*
 * Builds the --labels flag and words the warning for labels that were asked for but cannot be
 * shown. The warning looks at what opening the file left in the workspace and tells two cases
 * apart: the check file was not read, or a line of it was not understood. With neither it stays
 * silent.
 */
#include "LabelsOption.h"

#include "FailureWording.h"

#include "core/labels/CheckFileBeside.h"
#include "core/workspace/Workspace.h"

#include <ostream>

namespace selvio::cli {

Option labelsOption(bool& set)
{
    return flagOption("--labels", "values of labelled fields followed by their labels from FILE's check file", set);
}

void warnWithoutLabels(bool asked, const Workspace& ws, std::string_view dataPath, std::string_view command,
                       std::ostream& err)
{
    if (!asked)
        return;
    const std::string checkFile = labels::checkFileName(dataPath);
    if (!ws.checkFileUnread.empty()) {
        // Read again for the reason, which the open keeps as the window's text only.
        if (auto again = labels::readCheckFileBeside(std::string(dataPath)); !again)
            reportFileError(err, checkFile, again.error());
        // Printed even when the second read succeeds and so gives no reason.
        err << "selvio-cli " << command << ": no labels shown\n";
    } else if (!ws.checkFile.understood()) {
        err << "selvio-cli " << command << ": " << checkFile << ": line " << ws.checkFile.problemLine
            << " is not understood: " << ws.checkFile.problem << "; no labels shown\n";
    }
}

}  // namespace selvio::cli
