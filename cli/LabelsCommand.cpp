// selvio-cli labels: the value labels of a data file, from the EpiData check file beside it.

#include "Commands.h"
#include "FailureWording.h"
#include "OpenedDataFile.h"
#include "OptionTable.h"
#include "TabSeparatedText.h"

#include "core/labels/CheckFileBeside.h"
#include "core/text/Cp1252.h"

#include <ostream>
#include <vector>

namespace selvio::cli {

namespace {
const CommandSyntax kSyntax{
    .command = "labels",
    .forms = {"FILE"},
    .summary = "the value labels of the check file beside FILE",
    .about = "  One line per label of each field of FILE that has labels, in the file's field order:\n"
             "  field, value, label, separated by tabs, and a fourth column \"missing\" for a\n"
             "  missing-value code (which may have no label). \"no check file\" when there is none.\n",
    .positionals = {"FILE"}};
}  // namespace

void labelsSynopsis(std::ostream& out)
{
    // The command has no options of its own, so both the synopsis and readArguments get an empty
    // table.
    printSynopsisLines(kSyntax, {}, out);
}

int labelsCommand(Arguments args, std::ostream& out, std::ostream& err)
{
    std::vector<std::string> positional;
    if (const auto end = readArguments(args, kSyntax, {}, positional, out, err))
        return *end;
    const std::string& path = positional[0];
    OpenedDataFile opened;
    // The data file is needed for its field names and their order; the labels themselves come from
    // the check file.
    if (!openForCommand(path, opened, err))
        return kExitFileError;
    // Three outcomes are told apart below: a failed read is a file error, an absent check file is
    // an ordinary answer with exit code success, and a file that was read but not understood is a
    // file error naming the line.
    auto read = labels::readCheckFileBeside(path);
    if (!read) {
        reportFileError(err, labels::checkFileName(path), read.error());
        return kExitFileError;
    }
    if (!*read) {
        out << "no check file\n";
        return kExitSuccess;
    }
    const labels::CheckFileReading& reading = **read;
    if (!reading.understood()) {
        err << "selvio-cli: " << labels::checkFileName(path) << ": line " << reading.problemLine
            << " is not understood: " << reading.problem << '\n';
        return kExitFileError;
    }
    const Workspace& ws = opened.ws;
    for (int i = 1; i <= ws.numCampi; ++i) {
        const std::string name = displayName(ws, i);
        // displayName gives UTF-8 for printing, while the labels are looked up by the Windows-1252
        // name, so the name is converted back.
        const labels::FieldLabels* field = reading.labels.field(text::utf8ToCp1252(name));
        if (!field)
            continue;
        for (const labels::ValueLabel& label : reading.labels.labelsOf(*field))
            out << name << '\t' << cellText(label.value) << '\t' << cellText(label.text)
                << (reading.labels.isMissing(*field, label.value) ? "\tmissing" : "") << '\n';
        // Missing-value codes that have a label were marked in the loop above, so those without
        // one are added here and no code is listed twice. The empty third column keeps "missing"
        // in the fourth: a code 9 gives the name, 9, nothing, missing.
        for (const std::string& code : field->missingValues)
            if (!reading.labels.labelOf(*field, code))
                out << name << '\t' << cellText(code) << "\t\tmissing\n";
    }
    return kExitSuccess;
}

}  // namespace selvio::cli
