/*
 * Formats records, headings and prompts for the print output and turns typed margin and range
 * answers into numbers. Each line's indent goes through marginBlanks, so rounding and the cap are
 * decided in one place. The range print alternates two steps: the loader puts a record's values
 * into the workspace, then appendRecordLines formats from that same workspace. The text must
 * therefore be built before the next load replaces the values.
 */
#include "PrintText.h"

#include "core/search/ResultItems.h"
#include "core/text/NumberText.h"
#include "core/text/NumericValue.h"
#include "core/workspace/Workspace.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace selvio::print {
namespace {

constexpr std::size_t kFlushBytes = 256 * 1024;

void appendBlanks(std::string& out, int count)
{
    out.append(static_cast<std::size_t>(count), ' ');
}

}  // namespace

int marginBlanks(std::optional<double> margin)
{
    // Written as a negated comparison so that NaN gives 0 too instead of reaching the integer cast
    // below.
    if (!margin || !(*margin > 0))
        return 0;
    // The cap comes before the cast, which would be undefined for a double too large for int.
    if (*margin >= kMaxMargin)
        return kMaxMargin;
    double whole = std::floor(*margin);
    const double fraction = *margin - whole;
    // 2.5 has the even whole part 2 and stays 2, 3.5 has the odd 3 and becomes 4, 2.6 becomes 3.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1;
    return static_cast<int>(whole);
}

std::optional<double> marginAnswer(std::string_view answer)
{
    const double value = text::numericValue(answer);
    // 250 is accepted but 250.5 is not, although marginBlanks would print both as 250 blanks.
    if (!(value > 0) || value > kMaxMargin)
        return std::nullopt;
    return value;
}

bool marginAboveCap(std::string_view answer)
{
    return text::numericValue(answer) > kMaxMargin;
}

std::string marginPrompt(std::optional<double> margin)
{
    return "Attuale:" + text::signedNumberText(margin.value_or(0.0)) + ", inserire il nuovo margine sinistro di stampa";
}

std::string headerPrompt(std::string_view header)
{
    return "Attuale : " + std::string(header);
}

void appendRecordLines(std::string& out, const Workspace& ws)
{
    appendRecordLines(out, ws.print, ws, ws);
}

void appendRecordLines(std::string& out, const PrintState& print, const OpenedFile& file, const RecordValues& record)
{
    const int margin = marginBlanks(print.margineStampa);
    // Entries are used from index 1. A negative count becomes 0, which leaves just the separator
    // line.
    const int count = std::clamp(print.numCampiMatrice, 0, kFieldSlots - 1);
    for (int j = 1; j <= count; ++j) {
        const int f = print.campiMatrice[j];
        // f < 1 is tested first, since a negative number cast to size_t would turn huge. A
        // rejected entry gives no line, not a blank one.
        if (f < 1 || f >= kFieldSlots || static_cast<std::size_t>(f) >= file.campi.size())
            continue;
        appendBlanks(out, margin);
        out += file.campi[f].testoDomanda;
        out += record.valoreCampo[f];
        out += "\r\n";
    }
    appendBlanks(out, margin);
    out.append(kSeparatorLength, '<');
    out += "\r\n";
}

void appendPrintHeading(std::string& out, const Workspace& ws)
{
    appendBlanks(out, marginBlanks(ws.print.margineStampa));
    out += ws.print.intestazioneStampa;
    out += "\r\n";
}

void appendPrintSummary(std::string& out, const Workspace& ws, bool partialRange)
{
    appendBlanks(out, marginBlanks(ws.print.margineStampa));
    out += search::searchTextsSummary(ws);
    if (partialRange) {
        out += "      da rekord:" + text::decimalText(ws.daRekord);
        out += "  a rekord:" + text::decimalText(ws.aRekord);
    }
    out += "\r\n\r\n";
}

// Bounds in reverse order are not refused: "5" and "3" with 10 records give {5, 3}, for which
// printRecordRange runs no loop step and returns 0.
std::optional<RecordRange> printRange(std::string_view fromText, std::string_view toText, long long recordCount)
{
    constexpr long long kNoLimit = std::numeric_limits<long long>::max() / 2;
    const long long first = text::wholeValue(fromText, -kNoLimit, kNoLimit);
    const long long last = text::wholeValue(toText, -kNoLimit, kNoLimit);
    // The upper bound is checked as typed: 6.5 lies beyond 6 records.
    if (first <= 0 || last <= 0 || text::numericValue(toText) > static_cast<double>(recordCount))
        return std::nullopt;
    return RecordRange{first, last};
}

Result<long long> printRecordRange(const Workspace& ws, RecordRange range, bool norec, const RecordLoader& load,
                                   const TextOut& out)
{
    std::string buffer;
    long long printed = 0;
    for (long long r = std::max(range.first, 1LL); r <= range.last; ++r) {
        auto deleted = load(r);
        if (!deleted) {
            // Records formatted before the failing one are still in the buffer and would be lost
            // without this last hand-over.
            if (!buffer.empty())
                out(buffer);
            return deleted.error();
        }
        if (norec && *deleted)
            continue;
        // Reads the values that load(r) has just stored, so ws must be the workspace the loader
        // fills.
        appendRecordLines(buffer, ws);
        ++printed;
        // Tested after a complete record, so a piece may exceed kFlushBytes by part of a record
        // but does not split one.
        if (buffer.size() >= kFlushBytes) {
            out(buffer);
            buffer.clear();
        }
    }
    if (!buffer.empty())
        out(buffer);
    return printed;
}

}  // namespace selvio::print
