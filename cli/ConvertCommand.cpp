// selvio-cli convert: one dataset of an EpiData 4 project (.epx, .epz) turned into a new .rec
// file with its value labels in the check file beside it; and the project part of
// selvio-cli info, which lists what a project holds without converting it.

#include "Commands.h"
#include "FailureWording.h"
#include "OptionTable.h"

#include "core/epx/ProjectConversion.h"
#include "core/epx/ProjectReader.h"
#include "core/text/Cp1252.h"

#include <ostream>
#include <string>

namespace selvio::cli {
namespace {

// Converts one dataset of a project into a record file, and lists a project's contents for the
// info command. convertCommand hands both paths and the options to epx::convertProject, then turns
// the returned report into remarks on err and counts on out. projectInfo takes another route: it
// opens a ProjectSource, reads it with a sink that declines the records, and prints what
// readProject returns. Both report failures through reportFileError, and convertCommand first
// decides which of its two paths the failure belongs to.
const CommandSyntax kSyntax{
    .command = "convert",
    .forms = {"PROJECT -o OUT.rec [OPTION...]"},
    .summary = "a dataset of an EpiData 4 project (.epx, .epz) turned into a new .rec file",
    .about = "  OUT is replaced; the value labels the fields use go to the check file beside it.\n"
             "  Prints records: N.\n",
    .positionals = {"PROJECT"}};

struct ConvertArguments {
    std::string project, output;
    epx::ConversionOptions options;
    bool compat = false;
};

// The setters write into parsed through references, so it must outlive the table. --compat only
// sets a flag here; convertCommand turns it into a width once all the options are read.
OptionTable optionsOf(ConvertArguments& parsed)
{
    return {
        fileNameOption("-o", "OUT.rec", "the new .rec file", parsed.output),
        {"--dataset", "ID|N", "the dataset to convert, by its id or its position (the first by default)",
         Option::Takes::value,
         [&parsed](std::string_view v) -> std::optional<std::string> {
             // Only an empty text is refused. Whether the text is an id or a position is left to
             // the conversion, which knows the datasets.
             if (v.empty())
                 return "--dataset needs an id or a position";
             parsed.options.dataset = std::string(v);
             return std::nullopt;
         }},
        {"--lang", "xx", "the language of the questions and labels (the project's own by default)",
         Option::Takes::value,
         [&parsed](std::string_view v) -> std::optional<std::string> {
             parsed.options.lang = std::string(v);
             return std::nullopt;
         }},
        flagOption("--replace-unmappable", "write ? for each character Windows-1252 lacks, instead of stopping",
                   parsed.options.replaceUnmappable),
        flagOption("--compat", "EpiData compatibility: fields of at most 80 characters", parsed.compat),
    };
}

// The members of a note change meaning with its kind. For widthCut, count is the old width and
// limit the new one: 120 and 80 give "width 120 cut to 80". Kinds that do not concern a single
// field leave the name out of the text.
std::string noteText(const epx::ConversionNote& note)
{
    using Kind = epx::ConversionNote::Kind;
    switch (note.kind) {
    case Kind::widthCut:
        return "field " + note.name + ": width " + std::to_string(note.count) + " cut to " + std::to_string(note.limit);
    case Kind::unknownType:
        return "field " + note.name + ": unknown type '" + note.text + "' written as text";
    case Kind::valuesCut:
        return "field " + note.name + ": " + std::to_string(note.count) + " values longer than " +
               std::to_string(note.limit) + " characters cut";
    case Kind::questionCut:
        return "field " + note.name + ": question of " + std::to_string(note.count) + " characters cut to " +
               std::to_string(note.limit) + ", the most a header line holds";
    case Kind::labelLineBreaks:
        return std::to_string(note.count) + " line breaks in value labels or codes written as blanks in the check file";
    case Kind::unknownStatus:
        return std::to_string(note.count) + " records of unknown status '" + note.text + "' read as not deleted";
    // Here limit is no maximum but the number of the first record with such a value, and text
    // names the type.
    case Kind::notOfType:
        return "field " + note.name + ": " + std::to_string(note.count) + " values that are not a valid " + note.text +
               " kept as they are (the first in record " + std::to_string(note.limit) + ")";
    }
    return {};
}

// Whether a failure is the new file's (or its check file's) rather than the project's.
bool isOutputFault(Fault fault)
{
    // A fault not listed here is reported against the project, so a new fault of the output side
    // must be added or the message will name the wrong file.
    return fault == Fault::outputNotWritten || fault == Fault::checkFileBeside || fault == Fault::sourceFile ||
           fault == Fault::checkFileOfSource || fault == Fault::checkFileIsTarget;
}

// What a project holds: its datasets, each with its fields and its records.
class Listing final : public epx::ProjectSink {
public:
    // Declines the records of every dataset. The record counts in the listing come from the
    // Dataset entries that readProject returns.
    bool wantsRecords(std::size_t) const override { return false; }
};

}  // namespace

void convertSynopsis(std::ostream& out)
{
    printSynopsisLines(kSyntax, optionsOf, out);
}

int convertCommand(Arguments args, std::ostream& out, std::ostream& err)
{
    ConvertArguments parsed;
    {
        const OptionTable options = optionsOf(parsed);
        std::vector<std::string> positional;
        if (const auto end = readArguments(args, kSyntax, options, positional, out, err))
            return *end;
        parsed.project = positional[0];
        // readArguments treats -o as an option like the others, so its absence has to be caught
        // here, inside the block where the option table is still at hand for the usage text.
        if (parsed.output.empty()) {
            err << "selvio-cli convert: PROJECT and -o OUT.rec are needed\n";
            printUsage(kSyntax, options, err);
            return kExitBadArguments;
        }
    }
    // A field of 120 characters fits within the 250 but not within the 80 of --compat.
    parsed.options.maxWidth = parsed.compat ? 80 : 250;
    const auto converted = epx::convertProject(parsed.project, parsed.output, parsed.options);
    if (!converted) {
        const Error& e = converted.error();
        reportFileError(err, isOutputFault(e.fault) ? parsed.output : parsed.project, e);
        // A dataset that the project lacks comes from a wrong --dataset, so it counts as a bad
        // argument although the message names the project file.
        return e.fault == Fault::noSuchDataset ? kExitBadArguments : kExitFileError;
    }
    const epx::ConversionReport& report = *converted;
    // The conversion has succeeded by now: notes do not change the exit code, and they go to err
    // so that out holds only the counts.
    for (const epx::ConversionNote& note : report.notes)
        err << "selvio-cli convert: " << noteText(note) << '\n';
    if (!report.renamed.empty()) {
        err << "selvio-cli convert: empty or repeated field names changed:";
        // The last entry is recognised by its address, which works only because r is a reference;
        // a copy would leave a comma at the end. Columns 2 and 5 renamed to N1 and N2 print as
        // "field 2 N1, field 5 N2".
        for (const import::RenamedField& r : report.renamed)
            err << " field " << r.column << ' ' << text::cp1252ToUtf8(r.name) << (&r == &report.renamed.back() ? "" : ",");
        err << '\n';
    }
    out << "records: " << report.records << '\n';
    // This line is left out when nothing was replaced, so a script cannot count on finding it.
    if (report.replaced > 0)
        out << "replaced: " << report.replaced << " characters Windows-1252 lacks written as ?\n";
    return kExitSuccess;
}

int projectInfo(const std::string& path, std::ostream& out, std::ostream& err)
{
    auto source = epx::ProjectSource::open(path);
    if (!source) {
        reportFileError(err, path, source.error());
        return kExitFileError;
    }
    // The listing is passed only to decline records; what is printed below comes from read, which
    // must stay alive because project refers into it.
    Listing listing;
    const auto read = epx::readProject(*source, listing);
    if (!read) {
        reportFileError(err, path, read.error());
        return kExitFileError;
    }
    const epx::Project& project = read->project;
    out << "datasets: " << read->datasets.size() << '\n';
    if (!project.languages.empty()) {
        out << "languages:";
        for (const std::string& lang : project.languages)
            out << ' ' << lang;
        out << '\n';
    }
    out << "value label sets: " << project.labelSets.size() << '\n';
    std::size_t n = 0;
    for (const epx::Dataset& d : read->datasets) {
        // Datasets are numbered from 1, in the order readProject returns them.
        out << "dataset " << ++n << ": " << d.id;
        // The caption is taken in the project's own language, and an empty one leaves out the
        // brackets too.
        if (const std::string_view caption = epx::textIn(d.caption, project.settings.lang); !caption.empty())
            out << " (" << caption << ')';
        out << "\n  fields: " << d.fields.size() << "\n  records: " << d.records << '\n';
        for (const epx::ProjectField& f : d.fields) {
            out << "  " << f.shownName() << '\t' << f.type << '\t' << f.length;
            // Length 5 with 2 decimals prints as "5.2", and with none as plain "5".
            if (f.decimals > 0)
                out << '.' << f.decimals;
            out << '\t' << epx::textIn(f.question, project.settings.lang) << '\n';
        }
    }
    return kExitSuccess;
}

}  // namespace selvio::cli
