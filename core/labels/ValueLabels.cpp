/*
 * Finds the label of a value by scanning a field's pairs in order. The field's name leads to its
 * entry, the entry to the pairs it uses, and sameValue compares the content with one code after
 * another until one fits; missing-value codes are compared by the same rule. The pointers returned
 * lead into this object's vectors, so they hold only while those stay unchanged.
 */
#include "ValueLabels.h"

#include "core/text/Cp1252.h"
#include "core/text/PreparedText.h"

#include <algorithm>

namespace selvio::labels {

namespace {

bool sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y) { return text::upperCp1252(x) == text::upperCp1252(y); });
}

}  // namespace

// Works on the digits as text, so a number of any length is read without overflow. "-007" gives
// negative and "7", "000" gives no digits and no sign, while "", "-" and "1.5" give nullopt. The
// digits are a view, so the text must outlive the result.
std::optional<WholeNumber> wholeNumberOf(std::string_view text)
{
    WholeNumber number;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        number.negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const std::size_t first = text.find_first_not_of('0');
    number.digits = first == std::string_view::npos ? std::string_view{} : text.substr(first);
    if (number.digits.empty())
        number.negative = false;  // -0 is 0
    return number;
}

bool sameValue(std::string_view content, std::string_view code)
{
    content = text::trimBlanks(content);
    code = text::trimBlanks(code);
    if (content == code)
        return true;
    const std::optional<WholeNumber> a = wholeNumberOf(content);
    // The code is read only when the content is a number; otherwise b stays empty and the answer
    // is false.
    const std::optional<WholeNumber> b = a ? wholeNumberOf(code) : std::nullopt;
    return b && a->negative == b->negative && a->digits == b->digits;
}

bool ValueLabels::hasLabels() const
{
    return std::any_of(fields.begin(), fields.end(), [this](const FieldLabels& f) { return !labelsOf(f).empty(); });
}

const FieldLabels* ValueLabels::field(std::string_view name) const
{
    name = text::trimBlanks(name);
    for (const FieldLabels& f : fields)
        if (sameName(f.field, name))
            return &f;
    return nullptr;
}

const std::vector<ValueLabel>& ValueLabels::labelsOf(const FieldLabels& f) const
{
    // A named set goes before another field's pairs, and those before the field's own. An index
    // outside its vector is passed over and the next choice is tried.
    if (f.namedSet >= 0 && static_cast<std::size_t>(f.namedSet) < sets.size())
        return sets[static_cast<std::size_t>(f.namedSet)].labels;
    // Takes the other entry's ownLabels directly, without following its indexes, so entries that
    // name each other cannot cause a loop.
    if (f.pairsOfField >= 0 && static_cast<std::size_t>(f.pairsOfField) < fields.size())
        return fields[static_cast<std::size_t>(f.pairsOfField)].ownLabels;
    return f.ownLabels;
}

const std::string* ValueLabels::labelOf(std::string_view name, std::string_view content) const
{
    const FieldLabels* f = field(name);
    return f ? labelOf(*f, content) : nullptr;
}

const std::string* ValueLabels::labelOf(const FieldLabels& f, std::string_view content) const
{
    for (const ValueLabel& label : labelsOf(f))
        if (sameValue(content, label.value))
            return &label.text;
    return nullptr;
}

bool ValueLabels::isMissing(const FieldLabels& f, std::string_view content) const
{
    return std::any_of(f.missingValues.begin(), f.missingValues.end(),
                       [content](const std::string& code) { return sameValue(content, code); });
}

std::string ValueLabels::withLabel(const FieldLabels* field, std::string_view value) const
{
    std::string shown(value);
    if (const std::string* label = field ? labelOf(*field, value) : nullptr) {
        shown += ' ';
        shown += *label;
    }
    return shown;
}

}  // namespace selvio::labels
