// selvio-cli record against an outside reader: every value of every record of the sample
// file as R's foreign::read.epiinfo reads it, kept in tests/fixtures/indagine-r.tsv (made by
// scripts/crosscheck-r.sh --golden). The values are parsed here without the core's text
// helpers, so a fault shared by the core's reader and its number or date reading shows.

#include "CliRunner.h"
#include "RecFixture.h"
#include "ToolOutput.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace selvio {
namespace {

using test::splitTabs;

struct GoldenValue {
    std::string field, type, value;
};

struct GoldenRecord {
    std::vector<GoldenValue> values;
    std::string deleted;  // "yes" or "no"
};

// Strips blanks only, not tabs. A value of nothing but blanks becomes "", which is what sameValue
// expects for a missing one.
std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Keyed by record number, so the test walks the records in ascending order. Comment lines, the
// "record" header and rows without exactly four columns are skipped; any other row must start with
// a number, since stoll throws otherwise. A "deleted" row is told by its type column and sets the
// flag instead of adding a value.
std::map<long long, GoldenRecord> readGolden(const std::string& path)
{
    std::map<long long, GoldenRecord> records;
    std::istringstream in(test::readFile(path));
    std::string line;
    while (std::getline(in, line)) {
        const auto parts = splitTabs(line);
        if (line.starts_with('#') || parts.size() != 4 || parts[0] == "record")
            continue;
        GoldenRecord& record = records[std::stoll(parts[0])];
        if (parts[2] == "deleted")
            record.deleted = parts[3];
        else
            record.values.push_back({parts[1], parts[2], parts[3]});
    }
    return records;
}

// Compares as doubles, so 5 and 5.0 agree. Our text must be a number to its very end: "12x" or
// "1,5" stops from_chars early, and an empty text gives an error, so each of them fails.
bool sameNumber(const std::string& mine, const std::string& theirs)
{
    double a = 0, b = 0;
    const auto [endA, errA] = std::from_chars(mine.data(), mine.data() + mine.size(), a);
    const auto [endB, errB] = std::from_chars(theirs.data(), theirs.data() + theirs.size(), b);
    return errA == std::errc() && errB == std::errc() && endA == mine.data() + mine.size() && a == b;
}

// Compares the three parts as integers, so 1/2/2003 equals 01/02/2003. The trailing %c catches
// leftovers: "01/02/2003x" converts four items instead of three and fails, as does a partial date
// such as 11/2002, which converts two.
bool sameDate(const std::string& mine, const std::string& theirs)
{
    int d1, m1, y1, d2, m2, y2;
    char end;
    return std::sscanf(mine.c_str(), "%d/%d/%d%c", &d1, &m1, &y1, &end) == 3 &&
           std::sscanf(theirs.c_str(), "%d/%d/%d", &d2, &m2, &y2) == 3 && d1 == d2 && m1 == m2 && y1 == y2;
}

// The golden type picks the comparison. An unknown type falls through to the last line and fails,
// so a new kind of value cannot pass unnoticed.
bool sameValue(const GoldenValue& theirs, const std::string& mine)
{
    if (theirs.type == "text")
        return mine == theirs.value;
    if (theirs.type == "number")
        return sameNumber(mine, theirs.value);
    if (theirs.type == "date")
        return sameDate(mine, theirs.value);
    return theirs.type == "missing" && mine.empty();
}

TEST(RecordAgainstRTest, EveryValueOfTheSampleMatchesR)
{
    const std::string sample = std::string(SELVIO_DATA_DIR) + "/indagine.rec";
    const auto golden = readGolden(test::fixturePath("indagine-r.tsv"));
    // Stops here if the golden file is short or empty; the loop below would otherwise compare less
    // and still find no differences.
    ASSERT_EQ(golden.size(), 300u);
    EXPECT_NE(test::runCli({"info", sample}).out.find("\nrecords: 300\n"), std::string::npos);

    std::vector<std::string> differences;
    std::size_t compared = 0;
    for (const auto& [k, record] : golden) {
        const test::CliRun run = test::runCli({"record", sample, std::to_string(k)});
        ASSERT_EQ(run.exitCode, 0) << k << ": " << run.err;
        std::map<std::string, std::string> mine;  // field name -> trimmed value
        std::string deleted;
        std::istringstream out(run.out);
        for (std::string line; std::getline(out, line);) {
            // "deleted: " is nine characters long, so substr(9) leaves "yes" or "no". Of the other
            // lines only those with three tab-separated parts are values, with the name second and
            // the value third.
            if (line.starts_with("deleted: "))
                deleted = line.substr(9);
            else if (const auto parts = splitTabs(line); parts.size() == 3)
                mine[parts[1]] = trimmed(parts[2]);
        }
        if (deleted != record.deleted)
            differences.push_back("record " + std::to_string(k) + " deleted: R " + record.deleted + ", selvio " +
                                  deleted);
        for (const GoldenValue& value : record.values) {
            ++compared;
            const auto found = mine.find(value.field);
            if (found == mine.end())
                differences.push_back("record " + std::to_string(k) + " " + value.field + ": not printed");
            else if (!sameValue(value, found->second))
                differences.push_back("record " + std::to_string(k) + " " + value.field + ": R " + value.type + " '" +
                                      value.value + "', selvio '" + found->second + "'");
        }
    }
    // Values are counted before they are looked up, so fields not printed count too: 300 records
    // of 26 values make 7800, and a golden file that lost rows fails here.
    EXPECT_EQ(compared, 300u * 26u);
    std::string shown;
    for (std::size_t i = 0; i < differences.size() && i < 20; ++i)
        shown += differences[i] + "\n";
    EXPECT_TRUE(differences.empty()) << differences.size() << " differences:\n" << shown;
}

}  // namespace
}  // namespace selvio
