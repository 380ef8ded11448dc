#include "DataFile.h"

#include "text/NumberText.h"

namespace selvio {

Result<recfile::RecordFile> openDataFile(Workspace& ws, const std::string& path)
{
    ws.resetta();
    auto file = recfile::RecordFile::open(path);
    if (!file)
        return file.error();
    auto header = recfile::readHeader(*file);
    if (!header)
        return header.error();
    ws.setFile(path);
    ws.coloreSfondo = header->line1.backgroundColour;
    ws.loadHeader(*header);
    if (auto counted = recount(ws, *file); !counted)
        return counted.error();
    return std::move(file).value();
}

Status recount(Workspace& ws, recfile::RecordFile& file)
{
    auto count = recfile::countRecords(file, ws.posPrimoRekord, ws.lungRekordByte, ws.lineEndBytes);
    if (!count)
        return count.error();
    ws.numRekord = *count;
    ws.aRekord = ws.numRekord;
    return Done{};
}

Error recordGone(long long k)
{
    return Error::withMessage("il rekord " + text::decimalText(k) + " non è più nel file");
}

Status readRecordAt(const Workspace& ws, recfile::RecordFile& file, long long k, bool capitals,
                    recfile::RecordRead& out)
{
    return file.readRecord(ws.recordOffset(k), ws.righeRekord, capitals, out);
}

}  // namespace selvio
