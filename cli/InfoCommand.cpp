/*
 * Prints the header figures of a data file and then one tab-separated line per field, or hands an
 * EpiData project to projectInfo. The path decides between the two before anything is opened as a
 * data file; after that, all figures come from the Workspace inside the OpenedDataFile.
 */
#include "Commands.h"
#include "OpenedDataFile.h"
#include "OptionTable.h"

#include "core/epx/ProjectConversion.h"
#include "core/recfile/FieldDefinition.h"
#include "core/text/Cp1252.h"
#include "core/text/NumberText.h"

#include <ostream>
#include <vector>

namespace selvio::cli {

namespace {
const CommandSyntax kSyntax{
    .command = "info", .forms = {"FILE"}, .summary = "header, layout and fields (of an EpiData 4 project: datasets, fields, records)", .about = {}, .positionals = {"FILE"}};
}  // namespace

void infoSynopsis(std::ostream& out)
{
    printSynopsisLines(kSyntax, {}, out);
}

int infoCommand(Arguments args, std::ostream& out, std::ostream& err)
{
    std::vector<std::string> positional;
    if (const auto end = readArguments(args, kSyntax, {}, positional, out, err))
        return *end;
    if (epx::isProjectPath(positional[0]))
        return projectInfo(positional[0], out, err);
    OpenedDataFile opened;
    if (!openForCommand(positional[0], opened, err))
        return kExitFileError;
    const Workspace& ws = opened.ws;
    // This is the declared count; the field lines below run to numCampi, a separate member.
    out << "fields: " << ws.declaredFieldCount << '\n'
        << "records: " << ws.numRekord << '\n'
        << "record length: " << ws.lungRekord << '\n'
        << "lines per record: " << ws.righeRekord << '\n'
        << "bytes per record: " << ws.lungRekordByte << '\n'
        << "first record at: " << ws.posPrimoRekord << '\n'
        << "background colour: " << text::decimalText(ws.coloreSfondo) << '\n';
    // Fields are numbered from 1, in the loop as in the output. The question text is stored in
    // Windows-1252 and converted for the UTF-8 output.
    for (int i = 1; i <= ws.numCampi; ++i)
        out << i << '\t' << displayName(ws, i) << '\t' << ws.campi[i].width << '\t'
            << ws.campi[i].posCampo << '\t' << text::cp1252ToUtf8(ws.campi[i].testoDomanda) << '\n';
    return kExitSuccess;
}

}  // namespace selvio::cli
