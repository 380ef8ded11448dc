/*
 * Prints one record of a data file, a line for each field and then its deletion mark. The record
 * number is checked as text before the file is opened, and against the file's records when the
 * record is read. Labels are looked up per value and are optional: when they cannot be shown, a
 * warning goes to err and the values are printed without them.
 */
#include "Commands.h"
#include "FailureWording.h"
#include "LabelsOption.h"
#include "OpenedDataFile.h"
#include "OptionTable.h"
#include "TabSeparatedText.h"

#include "core/recfile/FieldDefinition.h"
#include "core/stats/LabelledValues.h"
#include "core/text/Cp1252.h"

#include <ostream>
#include <vector>

namespace selvio::cli {

namespace {
const CommandSyntax kSyntax{.command = "record",
                            .forms = {"FILE K"},
                            .summary = "the values of record K",
                            .about = "  One line per field: number, name and value, separated by tabs; with --labels\n"
                                     "  a labelled value is followed by a fourth column, its label.\n",
                            .positionals = {"FILE", "K"}};

OptionTable optionsOf(bool& labels)
{
    return {labelsOption(labels)};
}
}  // namespace

void recordSynopsis(std::ostream& out)
{
    // The option table needs a bool to refer to even when it is just printed.
    bool unused = false;
    printSynopsisLines(kSyntax, optionsOf(unused), out);
}

int recordCommand(Arguments args, std::ostream& out, std::ostream& err)
{
    std::vector<std::string> positional;
    bool withLabels = false;
    if (const auto end = readArguments(args, kSyntax, optionsOf(withLabels), positional, out, err))
        return *end;
    const std::string& path = positional[0];
    // A view into positional, which must therefore stay unchanged while the messages below may
    // still quote the argument as typed.
    const std::string_view typed = positional[1];
    const auto number = recordNumberArgument(typed, "record", err);
    if (!number)
        return kExitBadArguments;
    const long long k = *number;
    OpenedDataFile opened;
    if (!openForCommand(path, opened, err))
        return kExitFileError;
    recfile::RecordRead record;
    if (const auto end = readRecordArgument(opened, path, typed, k, record, err))
        return *end;
    const Workspace& ws = opened.ws;
    warnWithoutLabels(withLabels, ws, path, "record", err);
    // Without --labels an object with no labels is used, so the loop asks it in the same way and
    // gets null for each value.
    const stats::LabelledValues labels = withLabels ? stats::LabelledValues(ws) : stats::LabelledValues();
    for (int i = 1; i <= ws.numCampi; ++i) {
        // Fields of width 0 hold no value and are skipped, but i still counts them, so the printed
        // numbers can have gaps and stay the numbers other commands accept.
        if (ws.campi[i].width == 0)
            continue;
        const std::string_view value = ws.fieldValue(record.text, i);
        out << i << '\t' << displayName(ws, i) << '\t' << cellText(value);
        if (const std::string* label = labels.labelOf(i, value))
            out << '\t' << cellText(*label);
        out << '\n';
    }
    out << "deleted: " << (record.deleted() ? "yes" : "no") << '\n';
    return kExitSuccess;
}

}  // namespace selvio::cli
