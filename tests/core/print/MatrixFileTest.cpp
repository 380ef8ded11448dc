/*
 * Checks the matrix file, which keeps the list of fields to print, a header, a left margin and an
 * RTF template beside a data file. matrixFileBytes and parseMatrixFile are tested in memory, first
 * as a round trip and then on files with other line ends, missing parts or bad entries. The later
 * tests go through the disk: readMatrixFile and writeMatrixFile take the path of the data file and
 * derive the matrix name from it, while loadMatrixFile and matrice move the content into and out
 * of a Workspace. The list has no count in front, so the form of a line decides where the list
 * ends and the header begins.
 */
#include "core/print/MatrixFile.h"
#include "core/workspace/Workspace.h"

#include "RecFixture.h"
#include "Unprivileged.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace selvio::print {
namespace {

using test::readFile;
using test::TempDir;

// The fixed true matches what parsing gives when the file has a margin line, even a blank one.
// Cases whose bytes end before that line spell out the structure with false instead.
MatrixFileContent content(std::vector<int> fields, std::string header, std::optional<double> margin,
                          std::string templateRtf)
{
    return MatrixFileContent{std::move(fields), std::move(header), true, margin, std::move(templateRtf), {}};
}

TEST(MatrixFile, WritesSixItemsAndReadsThemBack)
{
    const auto matrix = content({7, 2, 5}, "Elenco", 4.0, "{\\rtf1 Gentile\r\n\\par Sig. ROSSI}");
    const std::string bytes = matrixFileBytes(matrix);
    // Entries and margin have a blank on both sides, the header has none, and 4.0 is written
    // without decimals. The line break inside the template is kept, which is why the template
    // needs quotes to mark its end.
    EXPECT_EQ(bytes, " 7 \r\n 2 \r\n 5 \r\nElenco\r\n 4 \r\n\"{\\rtf1 Gentile\r\n\\par Sig. ROSSI}\"\r\n");
    // The second argument is the number of fields in the data file. Entry 7 is accepted with a
    // count of 7, so the limit is inclusive.
    EXPECT_EQ(parseMatrixFile(bytes, 7), matrix);
    // An unset margin is an empty line, read back as unset.
    const auto unset = content({1}, "", std::nullopt, "");
    EXPECT_EQ(matrixFileBytes(unset), " 1 \r\n\r\n\r\n\"\"\r\n");
    EXPECT_EQ(parseMatrixFile(matrixFileBytes(unset), 1), unset);
}

// Header and readBack differ where the header is cut, has line breaks or could be mistaken for a
// list entry.
struct HeaderCase {
    const char* name;
    std::vector<int> fields;
    std::string header;
    std::string readBack;
};

TEST(MatrixFile, HeaderReadsBackWholeUpTo78Characters)
{
    const std::string long100(100, 'x');
    // Line breaks turn into blanks before the header is compared with the entry form. So "\r5 "
    // first becomes " 5 ", which looks like an entry, and then loses its leading blank to give "5
    // ". In " \r5 \nx" the same change gives two leading blanks and more text, which is no entry,
    // so the blanks stay.
    const std::vector<HeaderCase> cases = {
        {"empty", {3, 1}, "", ""},
        {"commas", {3}, "Elenco, visite, 2026", "Elenco, visite, 2026"},
        {"78 and more", {3}, long100, long100.substr(0, 78)},
        {"number and words", {3, 12}, "12 mesi", "12 mesi"},
        {"year first", {1}, "2026 elenco", "2026 elenco"},
        {"digits only, no blank before", {2}, "12", "12"},
        // A header that reads like an entry loses its leading blanks, whatever the count.
        {"entry form", {2}, " 5 ", "5 "},
        {"entry form beyond the field count", {2}, " 30 ", "30 "},
        {"zero in entry form", {2}, " 0 ", "0 "},
        {"entry form, trailing blank lost", {2}, " 12", "12"},
        {"two blanks before", {2}, "  12 ", "  12 "},
        {"line breaks", {7}, " \r5 \nx", "  5  x"},
        {"entry form after a line break", {7}, "\r5 ", "5 "},
        {"quote", {}, "Elenco \"A\"", "Elenco \"A\""},
    };
    for (const auto& c : cases) {
        // The field count of 20 admits the entries of all the cases, so a header taken for an
        // entry would show up as an extra field or a left-out one.
        const auto read = parseMatrixFile(matrixFileBytes(content(c.fields, c.header, 2.0, "{\\rtf1 }")), 20);
        EXPECT_EQ(read.fields, c.fields) << c.name;
        EXPECT_EQ(read.header, c.readBack) << c.name;
        // Margin and template come after the header, so they would be read from the wrong lines if
        // the header had been taken into the list or split in two.
        EXPECT_EQ(read.margin, 2.0) << c.name;
        EXPECT_EQ(read.templateRtf, "{\\rtf1 }") << c.name;
    }
}

TEST(MatrixFile, ReadsWhatOtherHandsLeft)
{
    struct Case {
        const char* name;
        std::string bytes;
        MatrixFileContent expected;
    };
    // Reading is more lenient than writing. A bare LF ends a line, an entry may lack its trailing
    // blank, and an unquoted template is one line with the blanks around it removed, so "rest" is
    // ignored. An opening quote without a closing one takes everything to the end of the file. A
    // tab is not accepted in an entry, so " 1\t" ends the list and becomes the header.
    const std::vector<Case> cases = {
        {"nothing", "", {}},
        {"list only", " 1 \r\n 2 \r\n", {{1, 2}, "", false, std::nullopt, "", {}}},
        {"no margin line", " 1 \r\nTitolo\r\n", {{1}, "Titolo", false, std::nullopt, "", {}}},
        {"LF line ends, trailing blank lost", " 2\n 1\nTitolo\n 3.5 \n\"{x}\"\n", content({2, 1}, "Titolo", 3.5, "{x}")},
        {"template without closing quote", " 1 \r\nT\r\n\r\n\"{a\r\nb", content({1}, "T", std::nullopt, "{a\r\nb")},
        {"template without quotes", " 1 \r\nT\r\n 2 \r\n  {plain} \r\nrest", content({1}, "T", 2.0, "{plain}")},
        {"tab in an entry", " 1\t\r\n", {{}, " 1\t", false, std::nullopt, "", {}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseMatrixFile(c.bytes, 5), c.expected) << c.name;
}

// A line in entry form belongs to the list even when its number is unusable. If it ended the list,
// it would become the header and shift the margin and template after it.
TEST(MatrixFile, EntriesNamingNoFieldOrRepeatedAreLeftOutAndTheRestIsRead)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<int> fields;
        std::vector<std::string> leftOut;
        std::string header;
        std::optional<double> margin;
        std::string templateRtf;
    };
    // Valid numbers run from 1 to the field count, here 13, and a repeated field keeps its first
    // place: 3, 3, 1, 1 gives fields 3 and 1 and leaves out "3" and "1". The left-out entries are
    // kept as text, which also holds 99999999999, a number too large for a 32-bit int.
    const std::vector<Case> cases = {
        {"beyond the field count", " 3 \r\n 25 \r\n 1 \r\nElenco\r\n 2 \r\n\"{\\rtf1 ciao}\"\r\n", {3, 1}, {"25"},
         "Elenco", 2.0, "{\\rtf1 ciao}"},
        {"repeated", " 3 \r\n 3 \r\n 1 \r\n 1 \r\nElenco\r\n 2 \r\n\"t\"\r\n", {3, 1}, {"3", "1"}, "Elenco", 2.0, "t"},
        {"field 0", " 0 \r\n 4 \r\nT\r\n\r\n\"\"\r\n", {4}, {"0"}, "T", std::nullopt, ""},
        {"none valid, empty header", " 20 \r\n 99999999999 \r\n\r\n 5 \r\n\"x\"\r\n", {}, {"20", "99999999999"}, "", 5.0,
         "x"},
        {"only the writer's form is an entry", " 3 \r\n  4 \r\n 1 \r\n\"x\"", {3}, {}, "  4 ", 1.0, "x"},
    };
    for (const Case& c : cases) {
        const MatrixFileContent read = parseMatrixFile(c.bytes, 13);
        EXPECT_EQ(read.fields, c.fields) << c.name;
        EXPECT_EQ(read.leftOut, c.leftOut) << c.name;
        EXPECT_EQ(read.header, c.header) << c.name;
        EXPECT_EQ(read.margin, c.margin) << c.name;
        EXPECT_EQ(read.templateRtf, c.templateRtf) << c.name;
        // Written again, the valid entries stay with the rest, and nothing is left out.
        MatrixFileContent kept = read;
        kept.leftOut.clear();
        // The writer ignores leftOut, so reading its bytes again gives the same content with that
        // list empty.
        EXPECT_EQ(parseMatrixFile(matrixFileBytes(read), 13), kept) << c.name;
    }
    EXPECT_EQ(leftOutEntriesMessage({"25", "3"}),
              "Attenzione !! Voci del file matrice senza campo o ripetute, tolte dalla matrice di stampa: 25 3");
    // An empty message means there is nothing to tell the user.
    EXPECT_EQ(leftOutEntriesMessage({}), "");
}

TEST(MatrixFile, ListStopsAfter200Entries)
{
    MatrixFileContent full = content({}, "Titolo", 1.0, "");
    // Descending numbers show that the list keeps the order of the file instead of being sorted.
    // The header right after the 200th entry must still be found.
    for (int f = 200; f >= 1; --f)
        full.fields.push_back(f);
    EXPECT_EQ(parseMatrixFile(matrixFileBytes(full), 200), full);
}

// A raw quote inside the template would be read as its end, so it is written as \'22, the RTF hex
// escape for that character.
TEST(MatrixFile, QuoteInTemplateIsWrittenAsRtfEscape)
{
    // What matters is whether the backslash before the quote is already used up. In \\" the pair
    // is an escaped backslash, so a full \'22 is added after it. In \" the single backslash
    // becomes the start of the escape, since adding another would give \\'22, which RTF reads as a
    // backslash followed by plain text.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{\\rtf1 \"A\"}", "{\\rtf1 \\'22A\\'22}"},
        {"{\\rtf1 c:\\\\\"x}", "{\\rtf1 c:\\\\\\'22x}"},  // an escaped backslash before a quote
        {"{\\rtf1 \\\"}", "{\\rtf1 \\'22}"},               // "\"" is no control symbol
        {"{\\rtf1 \\'e0 x}\\", "{\\rtf1 \\'e0 x}\\"},     // no quote: unchanged
    };
    for (const auto& [rtf, escaped] : cases) {
        EXPECT_EQ(escapeTemplateQuotes(rtf), escaped) << rtf;
        const auto read = parseMatrixFile(matrixFileBytes(content({1}, "T", 1.0, rtf)), 1);
        // The escape is not undone on reading: the template comes back in its escaped form, which
        // stands for the same character in RTF.
        EXPECT_EQ(read.templateRtf, escaped) << rtf;
    }
}

// Four characters are cut whatever they are, without looking for a dot: "/d/visite" loses "site"
// and becomes "/d/vi.mtr". A path shorter than four characters leaves nothing before the
// extension.
TEST(MatrixFile, NameIsDataPathWithoutLastFourCharacters)
{
    EXPECT_EQ(matrixFileName("D:\\dati\\visite.rec"), "D:\\dati\\visite.mtr");
    EXPECT_EQ(matrixFileName("/d/visite.rec"), "/d/visite.mtr");
    EXPECT_EQ(matrixFileName("/d/visite"), "/d/vi.mtr");
    EXPECT_EQ(matrixFileName("abc"), ".mtr");
}

TEST(MatrixFile, OpenSequenceReadsTheFileOrEmptiesTheMatrix)
{
    const TempDir dir;
    Workspace ws;
    ws.numCampi = 8;
    // Old values are put in first, so that the test can tell what the load clears from what it
    // leaves alone.
    ws.print.margineStampa = 3.0;
    ws.print.intestazioneStampa = "vecchia";
    ws.print.numCampiMatrice = 2;
    // The list starts at index 1, so element 0 is not part of it.
    ws.print.campiMatrice[1] = 4;
    ws.print.campiMatrice[2] = 6;

    ws.setFile(dir.path() + "/visite.rec");
    // Without a file the field list and the header are emptied, while the margin keeps its
    // previous 3.0. The returned text is the template, empty here.
    EXPECT_EQ(loadMatrixFile(ws), "");  // no matrix file
    EXPECT_EQ(ws.print.numCampiMatrice, 0);
    EXPECT_EQ(ws.print.intestazioneStampa, "");
    EXPECT_EQ(ws.print.margineStampa, 3.0);

    dir.write("visite.mtr", " 7 \r\n 2 \r\n 5 \r\nElenco\r\n 4 \r\n\"{\\rtf1 x}\"\r\n");
    EXPECT_EQ(loadMatrixFile(ws), "{\\rtf1 x}");
    EXPECT_EQ(ws.print.numCampiMatrice, 3);
    EXPECT_EQ((std::vector<int>(ws.print.campiMatrice.begin() + 1, ws.print.campiMatrice.begin() + 4)), (std::vector<int>{7, 2, 5}));
    EXPECT_EQ(ws.print.intestazioneStampa, "Elenco");
    EXPECT_EQ(ws.print.margineStampa, 4.0);

    // A longer header is held whole and written whole.
    ws.print.intestazioneStampa = std::string(90, 'h');
    // The fields and the margin of 4 are those loaded above, and the template is passed in. The
    // limit of 78 characters seen when reading a header does not apply to writing.
    ASSERT_TRUE(matrice(ws, "{\\rtf1 y}"));
    EXPECT_EQ(readFile(dir.path() + "/visite.mtr"),
              " 7 \r\n 2 \r\n 5 \r\n" + std::string(90, 'h') + "\r\n 4 \r\n\"{\\rtf1 y}\"\r\n");
}

// The derived name can lead back to the data file, and writing there would destroy the records.
// Both functions must notice this by themselves and fail.
TEST(MatrixFile, MatrixFileThatIsTheDataFileIsNeitherReadNorWritten)
{
    const TempDir dir;
    const std::string dataBytes = " 1 \r\nnon una matrice\r\n";
    // Cutting ".mtr" and adding it again gives the same path.
    const std::string named = dir.write("dati.mtr", dataBytes);
    // Here the names differ, but visite.mtr is a symbolic link to the data file, so comparing the
    // paths as text would not be enough.
    const std::string data = dir.write("visite.rec", dataBytes);
    ::symlink(data.c_str(), (dir.path() + "/visite.mtr").c_str());
    // The whole file name is the four characters that are cut, so it too maps onto itself.
    const std::string extensionless = dir.write(".mtr", dataBytes);
    for (const std::string& path : {named, data, extensionless}) {
        const Status written = writeMatrixFile(path, content({1}, "T", 1.0, ""));
        ASSERT_FALSE(written) << path;
        EXPECT_NE(written.error().message.find("coincide con il file dati"), std::string::npos) << path;
        EXPECT_FALSE(readMatrixFile(path, 5)) << path;
    }
    EXPECT_EQ(readFile(named), dataBytes);
    EXPECT_EQ(readFile(data), dataBytes);
    EXPECT_EQ(readFile(extensionless), dataBytes);
    // Replacing the name with a new regular file would leave the data unharmed but lose the link,
    // so the link is checked as well.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() + "/visite.mtr"));
}

TEST(MatrixFile, ReadOnlyFolderFailsWithTheSystemReasonAndKeepsTheOldFile)
{
    const TempDir dir;
    const std::string folder = dir.path() + "/solalettura";
    std::filesystem::create_directory(folder);
    const std::string old = dir.write("solalettura/visite.mtr", "vecchio");
    ::chmod(dir.path().c_str(), 0755);
    ::chmod(folder.c_str(), 0555);
    // Root is not stopped by permission bits, so the write is tried through passesUnprivileged.
    // The outer folder is open to other users, which leaves the mode 0555 of the inner one as the
    // reason for the refusal.
    const bool refused = test::passesUnprivileged([&] {
        const Status written = writeMatrixFile(folder + "/visite.rec", content({1}, "T", 1.0, ""));
        return !written && written.error().code == std::errc::permission_denied;
    });
    ::chmod(folder.c_str(), 0755);
    // The checks come after the folder is writable again, because a file cannot be removed from a
    // folder without write permission.
    EXPECT_TRUE(refused);
    EXPECT_EQ(readFile(old), "vecchio");
}

TEST(MatrixFile, WhatIsNoRegularFileIsNotRead)
{
    const TempDir dir;
    const std::string fifo = dir.path() + "/coda.mtr";
    // If the pipe could not be made, the read would fail for lack of a file and prove nothing.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(readMatrixFile(dir.path() + "/coda.rec", 5));  // would block if opened for reading
    // On Linux a directory can be opened for reading and fails at the first read, so a successful
    // open does not prove that there is a file to parse.
    std::filesystem::create_directory(dir.path() + "/cartella.mtr");
    EXPECT_FALSE(readMatrixFile(dir.path() + "/cartella.rec", 5));
}

}  // namespace
}  // namespace selvio::print
