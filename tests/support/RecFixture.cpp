/*
 * Builds .rec file bytes in memory and gives tests the file helpers around them: a scratch folder,
 * fixture lookup, whole-file reading and a short byte comparison. recFileBytes writes the header
 * line, then one definition line per field, then the records, with the layout of the lines left to
 * the recfile functions. Nothing is written to disk until a test passes the bytes to
 * TempDir::write.
 */
#include "RecFixture.h"

#include "core/recfile/FieldDefinition.h"
#include "core/recfile/HeaderLine1.h"
#include "core/recfile/RecordLines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace selvio::test {

namespace {

// Right-aligns in three columns: 7 becomes "  7". A longer number is not cut, so 1234 would take
// four.
std::string column3(int value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%3d", value);
    return buffer;
}

std::string padded(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

}  // namespace

std::string recFileBytes(const std::vector<FieldRow>& fields, const std::vector<RecordValues>& records,
                         int background)
{
    std::string out = recfile::headerLine1Text(static_cast<long long>(fields.size()), background) + "\r\n";
    for (const FieldRow& f : fields) {
        recfile::FieldDefinition def;
        def.primoCarattere = "#";
        def.nomeCampo10 = padded(f.name, 10);
        def.domandaX = column3(f.questionX);
        def.coloreDomanda = column3(f.questionColour);
        def.campoX = column3(f.fieldX);
        def.tipoCampo = column3(f.type);
        def.coloreCampo = column3(f.fieldColour);
        def.testoDomanda = f.question;
        out += recfile::fieldDefinitionLine(def, column3(f.questionY), column3(f.fieldY), column3(f.width));
        out += "\r\n";
    }
    for (const RecordValues& r : records) {
        std::string text;
        std::size_t v = 0;
        for (const FieldRow& f : fields) {
            // A field of width 0 takes no value, so v moves apart from the field index: with
            // widths 20, 0, 12 the second value goes to the third field. Missing values become
            // blanks.
            if (f.width == 0)
                continue;
            text += padded(v < r.values.size() ? r.values[v] : std::string(), static_cast<std::size_t>(f.width));
            ++v;
        }
        recfile::appendRecordLines(out, text, r.deleted ? '?' : '!');
    }
    return out;
}

TempDir::TempDir()
{
    // mkdtemp replaces the X's in place, so the string holds the real path afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "selvio-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = pattern;
}

TempDir::~TempDir()
{
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::string TempDir::write(const std::string& name, const std::string& bytes) const
{
    const std::string path = m_path + "/" + name;
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string fixturePath(const std::string& name)
{
    std::string path = std::string(SELVIO_FIXTURES_DIR) + "/" + name;
    // A missing fixture would read as a file that fails to open, which some tests expect.
    if (!std::filesystem::is_regular_file(path))
        ADD_FAILURE() << "no fixture file " << path;
    return path;
}

// A file that cannot be opened reads as an empty string, which PrivateCups::logTail relies on.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string byteDifference(std::string_view actual, std::string_view expected)
{
    if (actual == expected)
        return {};
    // When one text is the start of the other, this stops at the shorter length: "abc" against
    // "abcd" differ at 3.
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    // Up to 8 equal bytes lead the 24 shown: a difference at 20 shows from byte 12, one at 3 from
    // byte 0.
    const std::size_t from = at < 8 ? 0 : at - 8;
    const auto around = [from](std::string_view bytes) {
        return std::string(bytes.substr(std::min(from, bytes.size()), 24));
    };
    return "sizes " + std::to_string(actual.size()) + " and " + std::to_string(expected.size()) +
           "; first difference at byte " + std::to_string(at) + ": \"" + around(actual) + "\" against \"" +
           around(expected) + "\"";
}

}  // namespace selvio::test
