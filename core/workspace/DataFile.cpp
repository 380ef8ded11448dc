/*
 * Fills a workspace from an opened data file, then reads records by the layout stored there. The
 * header is loaded first because the count needs its positions, and the check file comes last
 * because it cannot make the open fail. The count can be repeated later on the same workspace.
 * Reading a record does not judge a short result; wholeRecord does that afterwards.
 */
#include "DataFile.h"

#include "core/labels/CheckFileBeside.h"
#include "core/text/NumberText.h"

namespace selvio {

Status loadDataFile(Workspace& ws, const std::string& path, recfile::RecordFile& file)
{
    auto header = recfile::readHeader(file);
    if (!header)
        return header.error();
    ws.setFile(path);
    ws.coloreSfondo = header->line1.backgroundColour;
    ws.loadHeader(*header);
    if (auto counted = recount(ws, file); !counted) {
        // The name and fields are already stored by now, so they are cleared again.
        ws.resetta();
        return counted;
    }
    // An unreadable check file leaves only its message; when nothing is returned, checkFile stays
    // as resetta emptied it.
    if (auto beside = labels::readCheckFileBeside(path); !beside)
        ws.checkFileUnread = beside.error().message;
    else if (*beside)
        ws.checkFile = std::move(**beside);
    return Done{};
}

Result<recfile::RecordFile> openDataFile(Workspace& ws, const std::string& path)
{
    ws.resetta();
    auto file = recfile::RecordFile::open(path);
    if (!file)
        return file.error();
    if (auto loaded = loadDataFile(ws, path, *file); !loaded)
        return loaded.error();
    return std::move(file).value();
}

Status recount(Workspace& ws, recfile::RecordFile& file)
{
    // Measured only while the length is 0; if that fails, the length stays 0 and the next recount
    // tries again.
    if (ws.lungRekordByte == 0)
        if (const auto first = recfile::measureFirstRecord(file, ws.posPrimoRekord - 1, ws.righeRekord)) {
            ws.lungRekordByte = first->bytesPerRecord;
            ws.lineEndBytes = first->lineEndBytes;
        }
    auto count = recfile::countRecords(file, ws.posPrimoRekord, ws.lungRekordByte, ws.lineEndBytes);
    if (!count)
        return count.error();
    ws.numRekord = *count;
    // The end of the record range follows the new count, replacing an end set before.
    ws.aRekord = ws.numRekord;
    return Done{};
}

Error recordGone(long long k)
{
    return Error::found(Fault::recordGone, "il rekord " + text::decimalText(k) + " non è più nel file", {}, k);
}

Status wholeRecord(const OpenedFile& ws, recfile::RecordFile& file, long long k, const recfile::RecordRead& read)
{
    if (read.bytes >= ws.lungRekordByte)
        return Done{};
    auto size = file.size();
    if (!size)
        return size.error();
    // With 100-byte records and a 2-byte line end, a record starting at 500 needs a file of at
    // least 598 bytes.
    if (ws.recordOffset(k) + ws.lungRekordByte - ws.lineEndBytes > *size)
        return recordGone(k);
    return Done{};
}

Status readRecordAt(const OpenedFile& ws, recfile::RecordFile& file, long long k, bool capitals,
                    recfile::RecordRead& out)
{
    return file.readRecord(ws.recordOffset(k), ws.righeRekord, capitals, out, ws.lungRekordByte);
}

}  // namespace selvio
