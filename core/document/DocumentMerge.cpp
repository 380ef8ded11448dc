#include "DocumentMerge.h"

#include "core/text/Cp1252.h"
#include "core/text/PreparedText.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace selvio::document {

namespace {

constexpr int kMaxField = 200;
constexpr std::size_t kReservedBlanks = 10;  // the blanks a placeholder is inserted with

// One placeholder to replace: the bytes [start, end) of the paragraph text become `value`.
struct Edit {
    std::size_t start;
    std::size_t end;
    std::string value;  // UTF-8
};

// The field number written between "*(" and ")*", read as every number of the program is
// read (blanks, tabs and line feeds anywhere are ignored, so "*( 2)*" is field 2; a "+" may
// lead), when the text is a whole number 0 .. 200 (the mask's boxes) and nothing else; none
// otherwise: a text that is no field number stays as the user typed it.
std::optional<int> placeholderField(std::string_view inner)
{
    int field = 0;
    bool digits = false;
    bool sign = false;
    for (char c : inner) {
        if (c == ' ' || c == '\t' || c == '\n')
            continue;
        if (c == '+' && !digits && !sign) {
            sign = true;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        digits = true;
        field = field * 10 + (c - '0');
        if (field > kMaxField)
            return std::nullopt;
    }
    return digits ? std::optional<int>(field) : std::nullopt;
}

std::vector<Edit> findEdits(std::string_view text, std::span<const std::string> values, int limit)
{
    std::vector<Edit> edits;
    std::size_t from = 0;
    for (std::size_t open; (open = text.find("*(", from)) != std::string_view::npos;) {
        const std::size_t close = text.find(")*", open + 2);
        if (close == std::string_view::npos)
            break;  // nothing after this can close either
        const std::optional<int> field = placeholderField(text.substr(open + 2, close - open - 2));
        if (!field) {
            from = open + 2;
            continue;
        }
        const std::size_t end = close + 2;
        std::size_t blanks = 0;
        while (blanks < kReservedBlanks && end + blanks < text.size() && text[end + blanks] == ' ')
            ++blanks;
        // Box 0 and the boxes above the field count hold nothing: the placeholder goes.
        const bool shown = *field >= 1 && *field <= limit;
        const std::string_view value = shown ? text::trimBlanks(values[static_cast<std::size_t>(*field)]) : "";
        // The length is counted in Windows-1252 bytes, before the conversion, so an accented
        // letter uses up one blank and not two. With 5 blanks and a 3-byte value, 3 blanks go and
        // 2 stay.
        const std::size_t taken = std::min(value.size(), blanks);
        edits.push_back(Edit{open, end + taken, text::cp1252ToUtf8(value)});
        from = end + taken;
    }
    return edits;
}

void applyEdits(Paragraph& paragraph, const std::vector<Edit>& edits)
{
    std::vector<TextRun> out;
    std::size_t e = 0;
    std::size_t runStart = 0;
    for (const TextRun& run : paragraph.runs) {
        const std::size_t runEnd = runStart + run.text.size();
        for (std::size_t at = runStart; at < runEnd;) {
            if (e < edits.size() && at >= edits[e].start) {
                // Only the run holding the first byte of the range emits the value; later runs
                // skip their share, and `e` advances once the end is reached.
                if (at == edits[e].start)
                    out.push_back(TextRun{run.format, edits[e].value});
                at = std::min(edits[e].end, runEnd);
                if (at == edits[e].end)
                    ++e;
            } else {
                const std::size_t stop = e < edits.size() ? std::min(edits[e].start, runEnd) : runEnd;
                out.push_back(TextRun{run.format, run.text.substr(at - runStart, stop - at)});
                at = stop;
            }
        }
        runStart = runEnd;
    }
    normaliseRuns(out);
    paragraph.runs = std::move(out);
}

}  // namespace

Document elabcom(const Document& templ, std::span<const std::string> values, int numCampi)
{
    Document merged = templ;
    // The highest field with a value, bounded by the last index of `values` too: 50 values and
    // numCampi 60 give 49. Empty `values` give -1, so no field counts as shown.
    const int limit = std::min({kMaxField, numCampi, static_cast<int>(std::min<std::size_t>(values.size(), kMaxField + 1)) - 1});
    for (Paragraph& paragraph : merged.paragraphs) {
        const std::vector<Edit> edits = findEdits(paragraphText(paragraph), values, limit);
        if (!edits.empty())
            applyEdits(paragraph, edits);
    }
    return merged;
}

}  // namespace selvio::document
