#include "Commands.h"
#include "OpenedDataFile.h"

#include "recfile/FieldDefinition.h"
#include "text/Cp1252.h"
#include "text/NumberText.h"

#include <ostream>

namespace selvio::cli {

int infoCommand(Arguments args, std::ostream& out, std::ostream& err)
{
    if (args.size() != 1) {
        err << "usage: selvio-cli info FILE\n";
        return 2;
    }
    OpenedDataFile opened;
    if (!openForCommand(std::string(args[0]), opened, err))
        return 1;
    const Workspace& ws = opened.ws;
    out << "fields: " << ws.declaredFieldCount << '\n'
        << "records: " << ws.numRekord << '\n'
        << "record length: " << ws.lungRekord << '\n'
        << "lines per record: " << ws.righeRekord << '\n'
        << "bytes per record: " << ws.lungRekordByte << '\n'
        << "first record at: " << ws.posPrimoRekord << '\n'
        << "background colour: " << text::decimalText(ws.coloreSfondo) << '\n';
    for (int i = 1; i <= ws.numCampi; ++i)
        out << i << '\t' << displayName(ws, i) << '\t' << recfile::fieldWidth(ws.lungCampo[i]) << '\t'
            << ws.posCampo[i] << '\t' << text::cp1252ToUtf8(ws.testoDomanda[i]) << '\n';
    return 0;
}

}  // namespace selvio::cli
