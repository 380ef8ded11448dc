/*
 * Builds the item texts of both result lists, reads record numbers back out of them and orders the
 * sorted list. The readers depend on the exact separators the append functions write, ". " after
 * the number in one list and " [" before it in the other, so a change on one side needs the same
 * change on the other. The ordering compares whole items in three passes, from base letters
 * through capitals to plain bytes, going on only while the items are equal.
 */
#include "ResultItems.h"

#include "core/text/Cp1252.h"
#include "core/text/NumberText.h"
#include "core/text/NumericValue.h"
#include "core/text/PreparedText.h"
#include "core/workspace/Workspace.h"

#include <algorithm>
#include <array>
#include <limits>

namespace selvio::search {

std::string searchTextsSummary(const Workspace& ws)
{
    std::string summary;
    // The clamp keeps i inside the field slots; a zero or negative count gives an empty summary.
    const int count = std::clamp(ws.search.numCampiSel, 0, kFieldSlots - 1);
    for (int i = 1; i <= count; ++i) {
        const int k = ws.search.campiSel[i];
        // A field number outside the slots would index testoRicerca out of bounds, so the entry is
        // skipped.
        if (k < 1 || k >= kFieldSlots)
            continue;
        summary += text::signedNumberText(static_cast<long long>(k));
        summary += '.';
        summary += ws.search.testoRicerca[k];
        summary += "  ";
    }
    return summary;
}

void appendList1Item(long long record, std::string_view value, std::string_view second, std::string& out)
{
    out += ' ';
    out += text::decimalText(record);
    out += ". ";
    out += text::trimRightBlanks(value);
    out += ' ';
    out += second;
}

void appendList2Item(long long record, std::string_view value, std::string_view second, bool large, std::string& out)
{
    // A shorter value is taken whole and not padded, so the second values line up only when the
    // raw value brings its own blanks.
    out += value.substr(0, large ? kSortedValueCharsLarge : kSortedValueChars);
    out += ' ';
    out += second;
    out += " [";
    out += text::decimalText(record);
    out += ']';
}

std::string list1Item(long long record, std::string_view value, std::string_view second)
{
    std::string item;
    appendList1Item(record, value, second, item);
    return item;
}

std::string list2Item(long long record, std::string_view value, std::string_view second, bool large)
{
    std::string item;
    appendList2Item(record, value, second, large, item);
    return item;
}

namespace {

long long recordNumber(std::string_view digits)
{
    // The lower bound 0 keeps a negative number from ever being returned.
    return text::wholeValue(digits, 0, std::numeric_limits<long long>::max());
}

// Primary sort key of a byte: the capital without its accent.
constexpr std::array<unsigned char, 256> makeBaseLetters()
{
    // Each byte starts as its own key, so digits, blanks and signs keep their byte order.
    std::array<unsigned char, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<unsigned char>(i);
    for (int c = 'a'; c <= 'z'; ++c)
        table[c] = static_cast<unsigned char>(c - 0x20);
    const auto range = [&](int from, int to, char base) {
        for (int c = from; c <= to; ++c)
            table[c] = static_cast<unsigned char>(base);
    };
    range(0xC0, 0xC6, 'A');  // À .. Æ
    range(0xE0, 0xE6, 'A');
    range(0xC7, 0xC7, 'C');
    range(0xE7, 0xE7, 'C');
    range(0xC8, 0xCB, 'E');
    range(0xE8, 0xEB, 'E');
    range(0xCC, 0xCF, 'I');
    range(0xEC, 0xEF, 'I');
    range(0xD0, 0xD0, 'D');
    range(0xF0, 0xF0, 'D');
    range(0xD1, 0xD1, 'N');
    range(0xF1, 0xF1, 'N');
    range(0xD2, 0xD6, 'O');
    range(0xF2, 0xF6, 'O');
    // 0xD7 and 0xF7, the multiplication and division signs, lie between the ranges of O and keep
    // their own keys.
    range(0xD8, 0xD8, 'O');
    range(0xF8, 0xF8, 'O');
    range(0xD9, 0xDC, 'U');
    range(0xF9, 0xFC, 'U');
    range(0xDD, 0xDD, 'Y');
    range(0xFD, 0xFD, 'Y');
    range(0xFF, 0xFF, 'Y');
    range(0x9F, 0x9F, 'Y');  // Ÿ
    range(0x8A, 0x8A, 'S');  // Š š
    range(0x9A, 0x9A, 'S');
    range(0x8C, 0x8C, 'O');  // Œ œ
    range(0x9C, 0x9C, 'O');
    range(0x8E, 0x8E, 'Z');  // Ž ž
    range(0x9E, 0x9E, 'Z');
    // One byte has one key, so ß counts as a single S and not as two.
    range(0xDF, 0xDF, 'S');  // ß
    return table;
}

constexpr auto kBaseLetters = makeBaseLetters();

template <class Key>
int compareBy(std::string_view a, std::string_view b, Key key)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Without the unsigned cast a byte above 0x7F could become a negative table index.
        const int x = key(static_cast<unsigned char>(a[i]));
        const int y = key(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    // When one text begins the other, the shorter comes first: ROSSI before ROSSINI.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

long long recordOfList1Item(std::string_view item)
{
    // " 57. ROSSI" gives " 57". Without a dot, find returns npos and the whole item is read.
    return recordNumber(item.substr(0, item.find('.')));
}

long long recordOfList2Item(std::string_view item)
{
    // Searched from the end, because the value or the second value may itself contain " [".
    const auto open = item.rfind(" [");
    if (open == std::string_view::npos)
        return 0;
    return recordNumber(item.substr(open + 2, 10));
}

int compareListItems(std::string_view a, std::string_view b)
{
    // The key drops case and accent together, so "È" and "e" are equal here and the letters after
    // them decide first.
    if (int c = compareBy(a, b, [](unsigned char x) { return kBaseLetters[x]; }))
        return c;
    // Reached only by items of equal length. "È" (0xC8) now sorts after "E" (0x45), while "e" and
    // "E" still tie.
    if (int c = compareBy(a, b, [](unsigned char x) {
            return static_cast<unsigned char>(text::upperCp1252(static_cast<char>(x)));
        }))
        return c;
    // The bytes settle what is left: "E" (0x45) before "e" (0x65). Zero therefore means identical
    // texts.
    return compareBy(a, b, [](unsigned char x) { return x; });
}

}  // namespace selvio::search
