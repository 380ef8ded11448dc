#include "ComparedValue.h"

#include "core/text/Cp1252.h"
#include "core/text/NumberText.h"
#include "core/text/PreparedText.h"

namespace selvio::compare {

namespace {

// A number as sign, whole digits without leading zeros and decimals without trailing
// zeros: exact for any number of digits, where a double would round long codes together.
// Empty when the text is not a plain number.
bool appendCanonicalNumber(std::string_view text, std::string& out)
{
    if (!packageexport::numberShape(text).number)
        return false;
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    while (!whole.empty() && whole.front() == '0')
        whole.remove_prefix(1);
    while (!fraction.empty() && fraction.back() == '0')
        fraction.remove_suffix(1);
    if (negative && !(whole.empty() && fraction.empty()))
        out += '-';
    out += '\x01';  // numbers apart from texts that look the same
    if (whole.empty())
        out += '0';
    else
        out += whole;
    if (!fraction.empty()) {
        out += '.';
        out += fraction;
    }
    return true;
}

}  // namespace

void appendComparedForm(std::string_view value, const ValueRule& rule, std::string& out)
{
    const std::string_view trimmed = text::trimBlanks(value);
    if (rule.kind == FieldKind::number && appendCanonicalNumber(trimmed, out))
        return;
    if (rule.kind == FieldKind::date)
        if (const auto day = packageexport::dateInOrder(trimmed, rule.order)) {
            out += '\x02';
            out += text::decimalText(*day);
            return;
        }
    const std::size_t from = out.size();
    out += trimmed;
    if (rule.ignoreCase)
        for (std::size_t i = from; i < out.size(); ++i)
            out[i] = text::upperCp1252(out[i]);
}

bool sameValue(std::string_view a, std::string_view b, const ValueRule& rule)
{
    if (a == b)  // the usual case, spared the trimming
        return true;
    a = text::trimBlanks(a);
    b = text::trimBlanks(b);
    if (a == b)
        return true;
    if (rule.kind == FieldKind::text && !rule.ignoreCase)
        return false;
    std::string formA, formB;
    appendComparedForm(a, rule, formA);
    appendComparedForm(b, rule, formB);
    return formA == formB;
}

}  // namespace selvio::compare
