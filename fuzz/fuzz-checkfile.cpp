// Fuzz target: the check-file reader on any bytes. Traps on a broken property:
// - a file that was not understood gives no labels and names a line of the file;
// - every field's named set, and the field whose pairs it uses, exist;
// - the check file written for every labelled field reads back understood, with the same
//   labels and missing values for each of them;
// - each field's label index finds for every code, and for the code with a zero or a sign
//   put before it, the label a scan of the pairs in order finds.

#include "core/labels/CheckFileReader.h"
#include "core/labels/CheckFileWriter.h"
#include "core/labels/LabelIndex.h"
#include "core/text/Cp1252.h"
#include "core/text/PreparedText.h"
#include "FuzzCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace selvio::labels;

// The index against a scan of the pairs in order: ValueLabels::labelOf for the same value,
// the first code equal in capitals for any case.
void checkIndex(const ValueLabels& labels, const FieldLabels& field)
{
    const std::vector<ValueLabel>& pairs = labels.labelsOf(field);
    const LabelIndex index(pairs);
    for (const ValueLabel& label : pairs)
        for (const std::string& content : {label.value, "0" + label.value, "-" + label.value, "+0" + label.value}) {
            check(index.sameValue(content) == labels.labelOf(field, content));
            const std::string wanted = selvio::text::toUpper(selvio::text::trimBlanks(content));
            const auto first = std::find_if(pairs.begin(), pairs.end(), [&](const ValueLabel& pair) {
                return selvio::text::toUpper(selvio::text::trimBlanks(pair.value)) == wanted;
            });
            check(index.inAnyCase(content) == (first == pairs.end() ? nullptr : &first->text));
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const CheckFileReading read = readCheckFile(bytes);
    if (!read.understood()) {
        check(read.labels.empty() && read.labels.sets.empty() && read.problemLine >= 1);
        check(static_cast<std::size_t>(read.problemLine) <= 1 + static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n') + std::count(bytes.begin(), bytes.end(), '\r')));
        return 0;
    }
    const ValueLabels& labels = read.labels;
    std::vector<std::string> names;
    for (const FieldLabels& field : labels.fields) {
        check(field.namedSet < static_cast<int>(labels.sets.size()));
        check(field.pairsOfField < static_cast<int>(labels.fields.size()));
        names.push_back(field.field);
        checkIndex(labels, field);
    }
    const CheckFileReading back = readCheckFile(checkFileBytes(labels, names));
    check(back.understood());
    for (const std::string& name : names) {
        const FieldLabels* before = labels.field(name);
        const FieldLabels* after = back.labels.field(name);
        const bool written = !labels.labelsOf(*before).empty() || !before->missingValues.empty();
        check((after != nullptr) == written);
        if (after)
            check(labels.labelsOf(*before) == back.labels.labelsOf(*after) &&
                  before->missingValues == after->missingValues);
    }
    return 0;
}
