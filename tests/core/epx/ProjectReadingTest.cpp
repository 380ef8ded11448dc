// The EpiData 4 project reader: both record syntaxes, the containers it is read from, and the
// hostile projects it refuses with a fault, a line and bounded memory.

#include "core/epx/MarkupMeter.h"
#include "core/epx/ProjectConversion.h"
#include "core/epx/ProjectReader.h"
#include "core/epx/RecordText.h"
#include "GrowthRatio.h"
#include "ProcessRunner.h"
#include "RecFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

namespace selvio::epx {
namespace {

TEST(ProjectRecordText, SplitsBothSyntaxes)
{
    struct Case {
        const char* name;
        RecordSyntax syntax;
        std::string text;
        std::vector<std::pair<std::string, std::string>> pairs;
    } const cases[] = {
        {"quoted text holds ; = and doubled quotes", RecordSyntax::quoted,
         "A=1;B=\"x;y=z \"\"q\"\"\";C=2,5", {{"A", "1"}, {"B", "x;y=z \"q\""}, {"C", "2,5"}}},
        {"a quote inside that is not doubled stays", RecordSyntax::quoted, "B=\"say \"hi\" now\";A=",
         {{"B", "say \"hi\" now"}, {"A", ""}}},
        {"a value ending in a quote", RecordSyntax::quoted, "B=\"ab\"\"\"", {{"B", "ab\""}}},
        {"blanks and line ends around ids", RecordSyntax::quoted, "\n A=1;\n B=\"t\";\n", {{"A", "1"}, {"B", "t"}}},
        {"commas with escaped commas", RecordSyntax::commas, "F1=42,F2=172\\,5,F3=a\\, b,F4=",
         {{"F1", "42"}, {"F2", "172,5"}, {"F3", "a, b"}, {"F4", ""}}},
        {"a piece without = is skipped", RecordSyntax::commas, "junk,F1=1", {{"F1", "1"}}},
    };
    std::vector<RecordPair> pairs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t n = splitRecordText(c.text, c.syntax, pairs);
        ASSERT_EQ(n, c.pairs.size());
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_EQ(pairs[i].id, c.pairs[i].first);
            EXPECT_EQ(pairs[i].value(), c.pairs[i].second);
        }
    }
}

// A record's text of `count` repeats of a piece, as a long record of a hostile project holds.
std::string repeated(std::string_view first, std::string_view piece, std::size_t count, std::string_view last)
{
    std::string text(first);
    text.reserve(first.size() + piece.size() * count + last.size());
    for (std::size_t i = 0; i < count; ++i)
        text += piece;
    text += last;
    return text;
}

TEST(ProjectRecordText, ALongRecordSplitsInLinearTime)
{
    constexpr std::size_t kFactor = 16;
    struct Case {
        const char* name;
        RecordSyntax syntax;
        const char* first;
        const char* piece;
        const char* last;
        std::size_t pairs;  // in the large text; 0: one per piece and one for `last`
    } const cases[] = {
        {"pieces without = (quoted)", RecordSyntax::quoted, "", "x;", "A=1", 1},
        {"pieces without = (commas)", RecordSyntax::commas, "", "x,", "A=1", 1},
        {"many pairs (quoted)", RecordSyntax::quoted, "", "A=1;", "B=\"2\"", 0},
        {"many pairs (commas)", RecordSyntax::commas, "", "A=1,", "B=2", 0},
        {"a value of = (quoted)", RecordSyntax::quoted, "A", "=", ";B=1", 2},
        {"a value of = (commas)", RecordSyntax::commas, "A", "=", ",B=1", 2},
        {"a quoted text of ; and =", RecordSyntax::quoted, "A=\"", ";=", "\"", 1},
        {"escaped commas", RecordSyntax::commas, "A=", "\\,", "", 1},
    };
    constexpr std::size_t kSmall = 20000;
    std::vector<RecordPair> pairs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string small = repeated(c.first, c.piece, kSmall, c.last);
        const std::string large = repeated(c.first, c.piece, kSmall * kFactor, c.last);
        const std::size_t expected = c.pairs ? c.pairs : kSmall * kFactor + 1;
        EXPECT_EQ(splitRecordText(large, c.syntax, pairs), expected);
        const double ratio = test::growthRatio([&] { splitRecordText(small, c.syntax, pairs); },
                                               [&] { splitRecordText(large, c.syntax, pairs); }, kFactor);
        EXPECT_LT(ratio, test::linearBound(kFactor));
    }
}

// One dataset with two fields and two records; the container tests expect just these counts. The
// failed conversion further down edits its closing Records tag, so that tag must go on appearing
// once.
const std::string kSmallProject =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<EpiData xmlns=\"http://www.epidata.dk/XML/2.0\" version=\"4\">\n"
    "<DataFiles><DataFile id=\"d1\"><Sections><Section id=\"s\"><Fields>\n"
    "<Field id=\"A\" type=\"ftInteger\" length=\"3\"/><Field id=\"B\" type=\"ftString\" length=\"5\"/>\n"
    "</Fields></Section></Sections><Records>\n"
    "<Record status=\"rsNormal\">A=1;B=\"uno\"</Record>\n"
    "<Record status=\"rsNormal\">A=2;B=\"due\"</Record>\n"
    "</Records></DataFile></DataFiles></EpiData>\n";

// Takes each record the reader delivers and only counts it. Returning Done lets the reading go on,
// and a count of zero proves that a project was refused before any record came through.
struct Counting final : ProjectSink {
    long long records = 0;
    Status record(const Project&, const Dataset&, std::size_t, std::string_view, std::string_view, long long) override
    {
        ++records;
        return Done{};
    }
};

Result<ReadProject> readBytes(std::string bytes, Counting& sink)
{
    auto source = ProjectSource::ofBytes(std::move(bytes));
    // An error in opening the bytes is handed on like a reading error, so the tests need not know
    // whether a container fault shows up when the source is made or later.
    if (!source)
        return source.error();
    return readProject(*source, sink);
}

// A file made by Python's zipfile or gzip from `xml`: "zip NAME..." entries or "gzip".
std::string packed(const test::TempDir& dir, const std::string& kind, const std::string& xml,
                   const std::vector<std::string>& entries = {"p.epx"})
{
    // Both file names are fixed, so a second call in the same directory overwrites the first. That
    // does no harm because the packed bytes are returned, not the path.
    const std::string in = dir.write("in.xml", xml);
    const std::string out = dir.path() + "/packed";
    // Python receives the input as argv[1], the output as argv[2] and the zip entry names after
    // them. Each entry gets the same content. The gzip script ignores the names.
    std::string script = kind == "gzip"
                             ? "import gzip,sys\nopen(sys.argv[2],'wb').write(gzip.compress(open(sys.argv[1],'rb').read()))\n"
                             : "import zipfile,sys\nz=zipfile.ZipFile(sys.argv[2],'w',zipfile.ZIP_DEFLATED)\n"
                               "for n in sys.argv[3:]: z.writestr(n, open(sys.argv[1],'rb').read())\nz.close()\n";
    std::vector<std::string> args = {"-c", script, in, out};
    args.insert(args.end(), entries.begin(), entries.end());
    const auto run = test::runProgram(SELVIO_PYTHON, args);
    // EXPECT and not ASSERT, since a fatal assertion needs a function returning void. After a
    // failed run the standard error text is shown with the failure.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::ifstream f(out, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(ProjectContainers, ZipAndGzipAreReadLikeThePlainXml)
{
    test::TempDir dir;
    // The plain bytes go through the same checks as the packed ones, so all three forms must give
    // the same counts.
    for (const std::string kind : {"plain", "zip", "gzip"}) {
        SCOPED_TRACE(kind);
        const std::string bytes = kind == "plain" ? kSmallProject : packed(dir, kind, kSmallProject);
        Counting sink;
        auto read = readBytes(bytes, sink);
        ASSERT_TRUE(read) << read.error().message;
        EXPECT_EQ(sink.records, 2);
        ASSERT_EQ(read->datasets.size(), 1U);
        EXPECT_EQ(read->datasets[0].fields.size(), 2U);
        // And from a file, as the command line opens it.
        const std::string path = dir.write("p.epz", bytes);
        // Plain XML, zip and gzip are all saved under the same name, so the extension cannot tell
        // the reader which container it has; the content must.
        auto source = ProjectSource::open(path);
        ASSERT_TRUE(source);
        Counting fromFile;
        ASSERT_TRUE(readProject(*source, fromFile));
        EXPECT_EQ(fromFile.records, 2);
    }
}

TEST(ProjectContainers, AZipWithoutOneProjectOrABombIsRefused)
{
    test::TempDir dir;
    // The loop adds 16,777,216 elements of four bytes, about 64 MiB of text that packs down to a
    // small fraction. EpiData is never closed, so a reader that went through to the end would
    // report broken XML and not the expansion.
    std::string bomb = "<EpiData>";
    for (int i = 0; i < (16 << 20); ++i)
        bomb += "<x/>";
    struct Case {
        const char* name;
        std::string bytes;
        // Two entries are refused even though one ends in .EPX, so the extension is matched
        // without regard to case. The gzip stream cut at 40 bytes still has its header and is
        // recognised, but ends before its data does.
        Fault fault;
    } const cases[] = {
        {"no .epx inside", packed(dir, "zip", kSmallProject, {"notes.txt"}), Fault::projectArchive},
        {"two .epx inside", packed(dir, "zip", kSmallProject, {"a.epx", "b.EPX"}), Fault::projectArchive},
        {"a zip bomb", packed(dir, "zip", bomb), Fault::projectExpands},
        {"a gzip bomb", packed(dir, "gzip", bomb), Fault::projectExpands},
        {"a cut gzip stream", packed(dir, "gzip", kSmallProject).substr(0, 40), Fault::projectArchive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Counting sink;
        auto read = readBytes(c.bytes, sink);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error().fault, c.fault) << read.error().message;
    }
}

TEST(ProjectHostile, RefusedWithTheirFaultAndLine)
{
    const std::string head = "<?xml version=\"1.0\"?>\n";
    struct Case {
        const char* name;
        std::string xml;
        Fault fault;
        long long line;
    } const cases[] = {
        {"broken XML", head + "<EpiData>\n<DataFiles>\n<DataFile id=\"d\"></DataFiles>\n</EpiData>\n",
         Fault::projectXml, 4},
        {"entity expansion",
         head + "<!DOCTYPE EpiData [\n<!ENTITY a \"aaaaaaaaaa\">\n<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">\n]>\n"
                "<EpiData>&b;</EpiData>\n",
         Fault::projectEntity, 2},
        {"an undeclared entity", head + "<EpiData>\n&lol;</EpiData>\n", Fault::projectXml, 3},
        {"encrypted", head + "<EpiData>\n<Crypto salt=\"x\"/>\n<DataFiles/></EpiData>\n", Fault::projectEncrypted, 3},
        {"encrypted records",
         head + "<EpiData><DataFiles><DataFile id=\"d\">\n<Records encryptedSalt=\"q\"/></DataFile></DataFiles></EpiData>",
         Fault::projectEncrypted, 3},
        {"labels only", head + "<EpiData><ValueLabelSets><ValueLabelSet id=\"v\"/></ValueLabelSets></EpiData>",
         Fault::projectNoDataset, 2},
        {"nesting too deep", head + "<EpiData>" + [] {
             std::string s;
             for (int i = 0; i < 100; ++i)
                 s += "<a>";
             return s;
         }(),
         Fault::projectTooDeep, 2},
        {"a record of 100 MB",
         head + "<EpiData><DataFiles><DataFile id=\"d\"><Records>\n<Record>A=\"" + std::string(100 << 20, 'x') +
             "\"</Record></Records></DataFile></DataFiles></EpiData>",
         Fault::projectTextTooLong, 3},
        {"fields without end", head + "<EpiData><DataFiles><DataFile id=\"d\"><Sections><Section>\n" + [] {
             std::string s;
             for (int i = 0; i < 700000; ++i)
                 s += "<Field id=\"f" + std::to_string(i) + "\" type=\"ftInteger\" length=\"3\"/>";
             return s;
         }(),
         Fault::projectTooLarge, 3},
        {"an attribute of 100 MB",
         head + "<EpiData>\n<DataFiles a=\"" + std::string(100 << 20, 'x') + "\"/></EpiData>", Fault::projectTextTooLong,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Counting sink;
        auto read = readBytes(c.xml, sink);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error().fault, c.fault) << read.error().message;
        // For faults found while reading, count carries the line number.
        EXPECT_EQ(read.error().count, c.line);
        // Holds for the 100 MB record too: it is refused while its text is still being collected
        // and never reaches the sink.
        EXPECT_EQ(sink.records, 0);
    }
}

// A comment, an instruction or a CDATA section holding "<" is one piece of markup to its end,
// however the bytes are split into chunks.
TEST(ProjectMarkupMeter, MeasuresEachPieceToItsOwnEnd)
{
    struct Case {
        const char* name;
        std::string xml;
        long long most;
    } const cases[] = {
        {"tags and text", "<a b=\"1\">text</a>", 12},
        {"a comment holding < and --", "<x/><!-- a < b -- c <d> -->tail", 22},
        {"an instruction holding <", "<?pi <<<< ?><x/>", 11},
        {"a CDATA section holding < and ]]", "<![CDATA[ <a> ]] ]]><x/>", 19},
        {"a dash before the end is not the end", "<!-- ->< --->z", 12},
        {"a tag starting with !, not a comment", "<!DOCTYPE x><y/>", 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t chunk : {c.xml.size(), std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
            SCOPED_TRACE(chunk);
            MarkupMeter meter;
            long long most = 0;
            for (std::size_t at = 0; at < c.xml.size(); at += chunk)
                most = meter.feed(c.xml.data() + at, std::min(chunk, c.xml.size() - at));
            EXPECT_EQ(most, c.most);
        }
    }
}

TEST(ProjectHostile, ACommentOrInstructionHoldingALessThanStopsAtTheMarkupLimit)
{
    std::string filler;
    for (int i = 0; i < (20 << 20) / 16; ++i)
        filler += "0123456789 < x y";
    const std::string head = "<?xml version=\"1.0\"?>\n<EpiData>\n";
    for (const std::string& piece : {"<!--" + filler + "-->", "<?note " + filler + "?>"}) {
        Counting sink;
        auto read = readBytes(head + piece + "\n<DataFiles/></EpiData>\n", sink);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error().fault, Fault::projectTextTooLong) << read.error().message;
    }
    // A small one is read past as before.
    std::string small = kSmallProject;
    small.insert(small.find("<DataFiles>"), "<!-- a < b --><?pi <x> ?>");
    Counting sink;
    auto read = readBytes(small, sink);
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(sink.records, 2);
}

// What the sink is given of a project's records, and how the reading ends.
struct Recording final : ProjectSink {
    bool wanted = true;
    std::vector<std::tuple<std::string, std::string, long long>> records;  // text, status, line
    bool wantsRecords(std::size_t) const override { return wanted; }
    Status record(const Project&, const Dataset&, std::size_t, std::string_view text, std::string_view status,
                  long long line) override
    {
        records.emplace_back(std::string(text), std::string(status), line);
        return Done{};
    }
};

struct Reading {
    std::vector<std::tuple<std::string, std::string, long long>> records;
    Fault fault = Fault::none;
    long long line = 0, counted = 0;
    bool operator==(const Reading&) const = default;
};

Reading readWith(const std::string& encoding, const std::string& body, bool wanted = true)
{
    const std::string xml = "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\n<EpiData>\n<DataFiles><DataFile id=\"d\">"
                            "<Sections><Section id=\"s\"><Fields><Field id=\"A\" type=\"ftString\" length=\"9\"/></Fields>"
                            "</Section></Sections>\n" + body + "\n</DataFile></DataFiles></EpiData>\n";
    Recording sink;
    sink.wanted = wanted;
    auto source = ProjectSource::ofBytes(xml);
    Reading r;
    auto read = readProject(*source, sink);
    r.records = sink.records;
    if (!read) {
        r.fault = read.error().fault;
        r.line = read.error().count;
    } else {
        r.counted = read->datasets.at(0).records;
    }
    return r;
}

// The records of a UTF-8 project are read straight from its bytes where they have the plain
// form; read with a declared encoding other than UTF-8 they go through the XML parser. Both
// readings give the same records, lines and refusals.
TEST(ProjectQuickRecords, ReadAsTheXmlParserReadsThem)
{
    std::string big = "<Record status=\"rsNormal\">A=\"";
    for (int i = 0; i < 70000; ++i)
        big += "abc &amp; ";
    big += "\"</Record>";
    struct Case {
        const char* name;
        std::string body;
        Fault fault;  // of the reading
    } const cases[] = {
        {"plain records, entities, line ends, attributes",
         "<Records>\n  <Record status=\"rsNormal\">A=\"x &amp; &lt;y&gt; &#65;&#x42; &quot;q&apos;\"</Record>\r\n"
         "<Record st='rsDeleted' other=\"a&#10;b\">A=1\r\nB=2\rC=3\tD</Record >\n<Record/>\n<Record\nstatus=\"x\"\n/>"
         "<Record status=\"rsNormal\"></Record\n>\n</Records>",
         Fault::none},
        {"a comment and a CDATA section among the records",
         "<Records><Record>A=1</Record><!-- note <x> --><Record>A=2<![CDATA[<z>]]></Record>"
         "<Record>A=3<!-- <b> --></Record><Record>A=4</Record></Records>",
         Fault::none},
        // EpiData writes none: refused where its values are wanted, counted where passed over.
        {"an element inside a record", "<Records><Record>A=1</Record>\n<Record>A=3<b>bold</b></Record></Records>",
         Fault::projectRecordElement},
        {"a record across chunks", "<Records>\n" + big + "\n" + big + "\n<Record>A=end</Record></Records>", Fault::none},
        {"a mismatched end after quick records", "<Records>\n<Record>A=1</Record>\n<Record>A=2</Record>\n</Records>\n</Sections>",
         Fault::projectXml},
        {"]]> in a text", "<Records>\n<Record>A=1</Record>\n<Record>A=]]></Record></Records>", Fault::projectXml},
        {"a control character", "<Records>\n<Record>A=1</Record>\n<Record>A=\x01</Record></Records>", Fault::projectXml},
        {"an unknown entity", "<Records>\n\n<Record>A=&nbsp;</Record></Records>", Fault::projectXml},
        {"a byte that is not UTF-8", "<Records>\n<Record>A=1</Record>\n\n<Record>A=\xff</Record></Records>", Fault::projectXml},
        {"a record left open", "<Records>\n<Record>A=1</Record>\n<Record>A=2", Fault::projectXml},
        {"attribute values read whole or decoded, quotes in a text",
         "<Records>\n<Record status=\"a>b'c\" st='d\"e'>A=\"q \"\"r\"\"\";B='s'</Record>\n<Record status=\"" +
             std::string(80, 'v') + "\">A=1</Record>\n<Record status=\"x\ty&amp;\">A=2</Record>\n</Records>",
         Fault::none},
        {"a < in an attribute value", "<Records>\n<Record>A=1</Record>\n<Record status=\"a<b\">A=1</Record></Records>",
         Fault::projectXml},
        {"an attribute twice", "<Records>\n<Record status=\"a\" status=\"b\">A=1</Record></Records>", Fault::projectXml},
        {"a record over the text limit",
         "<Records>\n<Record>A=" + std::string(static_cast<std::size_t>(kMaxElementText) + 10, 'x') + "</Record></Records>",
         Fault::projectTextTooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Reading quick = readWith("UTF-8", c.body);
        const Reading parsed = readWith("US-ASCII", c.body);
        EXPECT_EQ(quick.fault, c.fault);
        EXPECT_TRUE(quick == parsed) << "quick: " << quick.records.size() << " records, line " << quick.line
                                     << "; parsed: " << parsed.records.size() << " records, line " << parsed.line;
        // Records not wanted are passed over: counted, their lines too, as the parser counts them.
        const Reading passed = readWith("UTF-8", c.body, false);
        const Reading parsedPast = readWith("US-ASCII", c.body, false);
        if (c.fault != Fault::projectXml || c.body.find("</Sections>") != std::string::npos) {
            EXPECT_EQ(passed.fault, parsedPast.fault);
            EXPECT_EQ(passed.line, parsedPast.line);
            EXPECT_EQ(passed.counted, parsedPast.counted);
        }
        if (c.fault == Fault::none) {  // every record counted is given
            EXPECT_EQ(quick.counted, static_cast<long long>(quick.records.size()));
        }
    }
}

// Binary mode keeps the carriage returns, which the expected record file spells out. A file that
// cannot be opened gives an empty string, so the comparison fails.
std::string fileBytes(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Either decimal separator gives the same numeric field, in either record syntax.
TEST(ProjectConversion, BothDecimalSeparatorsGiveThePoint)
{
    const std::string fields = "<Sections><Section id=\"s\"><Fields><Field id=\"W\" type=\"ftFloat\" length=\"6\" "
                               "decimals=\"2\"/></Fields></Section></Sections>";
    // The namespace on the root element selects the record syntax: 1.0 uses commas, 1.3 and 2.1
    // use quotes. The separator comes from an attribute in the newer forms and from a child
    // element in 1.0, where the decimal comma in the record also has to be escaped.
    struct Case {
        const char* name;
        std::string root, settings, record;
    } const cases[] = {
        {"point, quoted syntax", "xmlns=\"http://www.epidata.dk/XML/1.3\"", "<Settings decimalSeparator=\".\"/>", "W=12.50"},
        {"comma, quoted syntax", "xmlns=\"http://www.epidata.dk/XML/2.1\"", "<Settings decimalSeparator=\",\"/>", "W=12,50"},
        {"comma, comma syntax", "xmlns=\"http://www.epidata.dk/XML/1.0\"",
         "<Settings><DecimalSeparator>,</DecimalSeparator></Settings>", "W=12\\,50"},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string xml = "<EpiData " + c.root + ">" + c.settings + "<DataFiles><DataFile id=\"d\">" + fields +
                                "<Records><Record>" + c.record + "</Record></Records></DataFile></DataFiles></EpiData>";
        auto source = ProjectSource::ofBytes(xml);
        ASSERT_TRUE(source);
        // The same path serves each case, so the second and third conversions write over an
        // existing file.
        const std::string rec = dir.path() + "/w.rec";
        auto converted = convertProject(*source, rec, {});
        ASSERT_TRUE(converted) << converted.error().message;
        // All three spellings must give identical bytes. The field is six wide and 12.50 has five
        // characters, so one blank stands in front.
        EXPECT_EQ(fileBytes(rec), "1 1\r\n_w             1   1  30   3   1 102   6 112 W\r\n 12.50!\r\n");
    }
}

TEST(ProjectHostile, AFailedConversionLeavesNoFile)
{
    test::TempDir dir;
    const std::string rec = dir.path() + "/out.rec";
    std::string broken = kSmallProject;
    // The ten characters of the closing Records tag become a closing Record tag that matches
    // nothing. It stands after both records, so the fault lies behind data that could already have
    // been written.
    broken.replace(broken.find("</Records>"), 10, "</Record>");
    auto source = ProjectSource::ofBytes(broken);
    ASSERT_TRUE(source);
    auto converted = convertProject(*source, rec, {});
    ASSERT_FALSE(converted);
    EXPECT_EQ(converted.error().fault, Fault::projectXml);
    EXPECT_FALSE(std::filesystem::exists(rec));
    // The directory held nothing before, so this also catches a temporary file under another name.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() + "/")) << "no temporary left";
}

}  // namespace
}  // namespace selvio::epx
