#include "Browsing.h"

#include "DataFile.h"
#include "text/NumberText.h"
#include "text/NumericValue.h"

#include <cmath>

namespace selvio {

namespace {

// A CR LF file measures its records with two line-end bytes per line.
constexpr long long kUsualLineEnd = 2;

void measureFirstRecord(Workspace& ws, recfile::RecordFile& file)
{
    if (ws.lungRekordByte != 0 || ws.righeRekord <= 0)
        return;
    recfile::RecordRead first;
    if (!file.readRecord(ws.posPrimoRekord - 1, ws.righeRekord, false, first) || first.lines != ws.righeRekord)
        return;
    ws.lungRekordByte = first.bytes;
    ws.lineEndBytes = first.lastLineEndBytes;
    if (ws.lineEndBytes == 0) {
        // The only record lacks its line end: count it as if the line end were there.
        ws.lineEndBytes = kUsualLineEnd;
        ws.lungRekordByte += kUsualLineEnd;
    }
}

}  // namespace

Step nextRecord(long long rekordCorrente, long long numRekord)
{
    const long long next = rekordCorrente + 1;
    if (next > numRekord)
        return {numRekord, false};
    return {next, true};
}

Step previousRecord(long long rekordCorrente, long long numRekord)
{
    const long long previous = rekordCorrente - 1;
    if (previous < 1)
        return {numRekord > 0 ? 1 : 0, false};
    return {previous, true};
}

BoxRequest recordNumberRequest(std::string_view typed, long long numRekord)
{
    const double value = std::trunc(text::numericValue(typed));
    if (value == 0)
        return {BoxAction::Nothing, 0};
    if (value < 1)
        return {BoxAction::Fail, 0};
    if (value > static_cast<double>(numRekord))
        return {BoxAction::ShowLast, numRekord};
    return {BoxAction::Show, static_cast<long long>(value)};
}

Status recountForBrowsing(Workspace& ws, recfile::RecordFile& file)
{
    measureFirstRecord(ws, file);
    return recount(ws, file);
}

Status readRecordToShow(const Workspace& ws, recfile::RecordFile& file, long long k, bool capitals,
                        recfile::RecordRead& out)
{
    const auto gone = [k] { return recordGone(k); };
    if (k < 1)
        return gone();
    if (auto read = readRecordAt(ws, file, k, capitals, out); !read)
        return read;
    // The last record of a file may lack its line end and is still whole.
    const long long missingLineEnd = out.lines == ws.righeRekord && out.lastLineEndBytes == 0 ? ws.lineEndBytes : 0;
    if (out.bytes + missingLineEnd < ws.lungRekordByte)
        return gone();
    return Done{};
}

}  // namespace selvio
