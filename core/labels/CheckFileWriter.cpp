/*
 * Builds the whole check file as one string from the labels of the fields being written. A first
 * pass picks the fields with something to write and notes the named sets they use; a second writes
 * those sets in one LABELBLOCK, then a block per field. Codes, labels and set names pass through a
 * single Words object, which quotes them and keeps the running count of blanked line breaks.
 */
#include "CheckFileWriter.h"

#include <algorithm>

namespace selvio::labels {

namespace {

bool lineBreak(char c)
{
    return c == '\r' || c == '\n';
}

// Writes the texts of one check file, counting the line breaks it writes as blanks: a line
// break inside a text would end the line it stands on.
class Words {
public:
    std::string quoted(std::string_view text)
    {
        std::string out = "\"";
        // The reader ends a quoted text at the next double quote, so `5" pipe` goes out as `"5'
        // pipe"`. A CR LF inside a text becomes two blanks and adds two to the count.
        for (char c : text)
            out += c == '"' ? '\'' : blanked(c);
        out += '"';
        return out;
    }

    // A code or a name as one word: as it is, or quoted when it is empty, holds a blank or
    // starts with the comment mark.
    std::string codeWord(std::string_view code)
    {
        // These are the characters the reader splits words and lines at: unquoted, the code `1 2`
        // would come back as two words. A leading * would turn a pair's line into a comment.
        const bool plain = !code.empty() && code.front() != '*' &&
                           code.find_first_of(" \t\f\v\x1a\"\r\n") == std::string_view::npos;
        return plain ? std::string(code) : quoted(code);
    }

    void appendPairs(std::string& out, const std::vector<ValueLabel>& labels, std::string_view indent)
    {
        for (const ValueLabel& label : labels)
            out.append(indent).append(codeWord(label.value)).append("  ").append(quoted(label.text)).append("\r\n");
    }

    long long blanks = 0;

private:
    char blanked(char c)
    {
        if (!lineBreak(c))
            return c;
        ++blanks;
        return ' ';
    }
};

}  // namespace

std::string checkFileBytes(const ValueLabels& labels, const std::vector<std::string>& fieldNames,
                           long long* lineBreaksBlanked)
{
    Words words;
    struct Written {
        const std::string* name;  // the field's name in the new file
        const FieldLabels* field;
    };
    std::vector<Written> written;
    std::vector<int> setsUsed;
    for (const std::string& name : fieldNames) {
        const FieldLabels* field = labels.field(name);
        // RANGE, LEGAL and MUSTENTER do not count here: a field that has only such rules gets no
        // block.
        if (!field || (labels.labelsOf(*field).empty() && field->missingValues.empty()))
            continue;
        written.push_back({&name, field});
        if (field->namedSet >= 0 && std::find(setsUsed.begin(), setsUsed.end(), field->namedSet) == setsUsed.end())
            setsUsed.push_back(field->namedSet);
    }
    std::string out;
    if (written.empty())
        return out;
    if (!setsUsed.empty()) {
        // Sets go out in their order in `labels.sets`, not in order of first use: fields using
        // sets 2, 0 and 2 give 0, 2.
        std::sort(setsUsed.begin(), setsUsed.end());
        out += "LABELBLOCK\r\n";
        for (int s : setsUsed) {
            const LabelSet& set = labels.sets[static_cast<std::size_t>(s)];
            out.append("  LABEL ").append(words.codeWord(set.name)).append("\r\n");
            words.appendPairs(out, set.labels, "    ");
            out += "  END\r\n";
        }
        out += "END\r\n";
    }
    for (const auto& [name, fieldLabels] : written) {
        const FieldLabels& field = *fieldLabels;
        out.append("\r\n").append(*name).append("\r\n");
        // A set is referred to by name. Without one, the pairs are written out in the field's own
        // block, as a USE naming another field is not written.
        if (field.namedSet >= 0) {
            out.append("  COMMENT LEGAL USE ").append(words.codeWord(labels.sets[static_cast<std::size_t>(field.namedSet)].name)).append("\r\n");
        } else if (!labels.labelsOf(field).empty()) {
            out += "  COMMENT LEGAL\r\n";
            words.appendPairs(out, labels.labelsOf(field), "    ");
            out += "  END\r\n";
        }
        if (!field.missingValues.empty()) {
            out += "  MISSINGVALUE";
            // The codes stay on the keyword's line, because the reader takes them from there:
            // `MISSINGVALUE 8 9`.
            for (const std::string& code : field.missingValues)
                out.append(" ").append(words.codeWord(code));
            out += "\r\n";
        }
        out += "END\r\n";
    }
    if (lineBreaksBlanked)
        *lineBreaksBlanked = words.blanks;
    return out;
}

}  // namespace selvio::labels
