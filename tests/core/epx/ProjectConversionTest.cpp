// The EpiData 4 conversion on projects shaped as EpiData writes them: the records before the
// sections, an empty salt, the old child-element form, the type codes the .rec gets, values
// that are not of their type, a dataset without fields, and texts the header and the check
// file cannot hold as they are.

#include "core/epx/ProjectConversion.h"
#include "core/export/TypeCodes.h"
#include "core/labels/CheckFileReader.h"
#include "core/recfile/RecHeader.h"
#include "ProcessRunner.h"
#include "RecFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace selvio::epx {
namespace {

std::string fileBytes(const std::string& path)
{
    // Binary mode keeps the CR LF pairs that the expected texts spell out. A file that cannot be
    // opened gives an empty string, so a missing output shows up as a failed comparison.
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Converts a project held in memory, writing to the path in rec. A failure to open the source
// comes back through the same Result as a failed conversion, so a test checks one error only.
Result<ConversionReport> convertBytes(const std::string& xml, const std::string& rec, ConversionOptions options = {})
{
    auto source = ProjectSource::ofBytes(xml);
    if (!source)
        return source.error();
    return convertProject(*source, rec, options);
}

// The header's definition lines and the records' text, as the reader of .rec files reads them.
struct ReadBack {
    std::vector<recfile::FieldDefinition> fields;
    std::string records;
};

// Reads the header in the order the reader needs: the first line moves next on to the definitions,
// which are then read from there. Checks here are EXPECT, because ASSERT cannot be used in a
// function that returns a value. After a failure the fields stay empty, and the callers' ASSERT on
// their number stops the test.
ReadBack readBack(const std::string& rec)
{
    ReadBack back;
    auto file = recfile::RecordFile::open(rec);
    EXPECT_TRUE(file);
    if (!file)
        return back;
    long long next = 0;
    auto line1 = recfile::readHeaderLine1(*file, next);
    EXPECT_TRUE(line1);
    auto header = recfile::readFieldDefinitions(*file, *line1, next);
    EXPECT_TRUE(header) << (header ? "" : header.error().message);
    if (header) {
        back.fields = header->fields;
        // dataStart counts bytes from 1 and substr from 0, hence the subtraction. What is left is
        // the records alone, with their line ends and status marks.
        back.records = fileBytes(rec).substr(static_cast<std::size_t>(header->dataStart - 1));
    }
    return back;
}

// A namespace 1.0 project as EpiData 4.0 writes it: the records first, then the sections,
// commas between the values, a set used by a field.
const std::string kRecordsFirst =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<EpiData xmlns=\"http://www.epidata.dk/XML/1.0\" version=\"2\" xml:lang=\"en\">\n"
    " <Settings dateSeparator=\"/\" timeSeparator=\".\" decimalSeparator=\",\"/>\n"
    " <ValueLabelSets><ValueLabelSet id=\"Yes\" type=\"ftInteger\"><Internal>\n"
    "  <ValueLabel order=\"1\" value=\"1\"><Label xml:lang=\"en\">yes</Label></ValueLabel>\n"
    "  <ValueLabel order=\"2\" value=\"9\" missing=\"true\"><Label xml:lang=\"en\">unknown</Label></ValueLabel>\n"
    " </Internal></ValueLabelSet></ValueLabelSets>\n"
    " <DataFiles><DataFile id=\"datafile_id_0\">\n"
    "  <Records>\n"
    "   <Record status=\"rsNormal\">N=12,W=1\\,5,S=a\\, b,Y=1</Record>\n"
    "   <Record status=\"rsDeleted\">N=7,S=z,Y=9</Record>\n"
    "  </Records>\n"
    "  <Sections>\n"
    "   <Section id=\"MAIN\"><Fields>\n"
    "    <Field id=\"N\" type=\"ftInteger\" length=\"3\" decimals=\"0\"><Question><Text xml:lang=\"en\">Number</Text></Question></Field>\n"
    "   </Fields></Section>\n"
    "   <Section id=\"S2\"><Caption><Text xml:lang=\"en\">More</Text></Caption><Fields>\n"
    "    <Field id=\"W\" type=\"ftFloat\" length=\"4\" decimals=\"1\"/>\n"
    "    <Field id=\"S\" type=\"ftString\" length=\"5\"/>\n"
    "    <Field id=\"Y\" type=\"ftInteger\" length=\"1\" valueLabelRef=\"Yes\"/>\n"
    "   </Fields></Section>\n"
    "  </Sections>\n"
    " </DataFile></DataFiles>\n"
    "</EpiData>\n";

// Five definitions for four fields, because the caption More takes a line of its own, _testo1,
// with length 0. The field's column is the question's length plus two: 8 after Number, 3 after W.
// A field without a question shows its own name. The type of W is 101, that is 100 plus its one
// decimal.
const std::string kRecordsFirstRec =
    "5 1\r\n"
    "_n             1   1  30   8   1   0   3 112 Number\r\n"
    "_testo1        1   2  30   6   2   0   0 112 More\r\n"
    "_w             1   3  30   3   3 101   4 112 W\r\n"
    "_s             1   4  30   3   4   1   5 112 S\r\n"
    "_y             1   5  30   3   5   0   1 112 Y\r\n";

TEST(ProjectElementOrder, RecordsBeforeSectionsGiveEveryFieldAndRecord)
{
    test::TempDir dir;
    // The record lines are the fields side by side in widths 3, 4, 5 and 1, numbers to the right
    // and text to the left. The escaped comma in W=1\,5 is the decimal one and becomes a point,
    // while the one in S stays in the text. The deleted record has no W, so four blanks stand
    // there. A normal record ends in ! and a deleted one in ?.
    const std::string expected = kRecordsFirstRec + " 12 1.5a, b 1!\r\n  7    z    9?\r\n";
    // In memory, from a file, and from a zip archive: each is read twice.
    const std::string plain = dir.write("first.epx", kRecordsFirst);
    const std::string zipped = dir.path() + "/first.epz";
    // The archive is made by Python's zipfile, so the reader is tried on a zip that this code base
    // did not write. With -c the script's arguments start at argv[1], here the plain file,
    // followed by the archive.
    const auto zip = test::runProgram(SELVIO_PYTHON, {"-c",
                                                      "import zipfile,sys\nz=zipfile.ZipFile(sys.argv[2],'w',zipfile.ZIP_DEFLATED)\n"
                                                      "z.write(sys.argv[1],'p.epx')\nz.close()\n",
                                                      plain, zipped});
    ASSERT_EQ(zip.exitCode, 0) << zip.err;
    for (const std::string& from : {std::string("bytes"), plain, zipped}) {
        SCOPED_TRACE(from);
        const std::string rec = dir.path() + "/first.rec";
        // The word bytes stands for the in-memory source, and the other two values are paths. All
        // three rounds write the same .rec and .chk, so each later one also has to replace the
        // files already there.
        auto converted = from == "bytes" ? convertBytes(kRecordsFirst, rec) : convertProject(from, rec, {});
        ASSERT_TRUE(converted) << converted.error().message;
        // The count takes in the deleted record, which is reported again on its own in deleted.
        EXPECT_EQ(converted->records, 2);
        EXPECT_EQ(converted->deleted, 1);
        EXPECT_EQ(converted->fields, 4);
        EXPECT_EQ(fileBytes(rec), expected);
        // Only y is listed, being the one field with a label set. Its MISSINGVALUE comes from the
        // label marked missing in the project, which also stays in the set as an ordinary label.
        EXPECT_EQ(fileBytes(dir.path() + "/first.chk"),
                  "LABELBLOCK\r\n  LABEL Yes\r\n    1  \"yes\"\r\n    9  \"unknown\"\r\n  END\r\nEND\r\n\r\n"
                  "y\r\n  COMMENT LEGAL USE Yes\r\n  MISSINGVALUE 9\r\nEND\r\n");
    }
}

// Listing the datasets of such a project reads it once, with the fields and the record count.
TEST(ProjectElementOrder, AListingReadsTheProjectOnce)
{
    struct Listing final : ProjectSink {
        // Turning the records down is what makes this a listing. The sink leaves out any handling
        // of records and counts only where a dataset begins and ends.
        bool wantsRecords(std::size_t) const override { return false; }
        int begun = 0, ended = 0;
        Status datasetBegins(const Project&, const Dataset& d, std::size_t) override
        {
            ++begun;
            // The fields have to be complete when the dataset is announced, although in this
            // project they come after the records. The caption More is not counted among them,
            // unlike in the .rec header.
            EXPECT_EQ(d.fields.size(), 4U);
            return Done{};
        }
        Status datasetEnds(const Project&, const Dataset&, std::size_t) override
        {
            ++ended;
            return Done{};
        }
    } listing;
    auto source = ProjectSource::ofBytes(kRecordsFirst);
    ASSERT_TRUE(source);
    auto read = readProject(*source, listing);
    ASSERT_TRUE(read);
    EXPECT_EQ(listing.begun, 1);
    EXPECT_EQ(listing.ended, 1);
    // The count is filled in even though the sink refused the records, and it includes the deleted
    // one.
    EXPECT_EQ(read->datasets[0].records, 2);
}

// Builds a namespace 2.1 project with one dataset, d, whose sections come before its records. The
// arguments are put in as they stand: recordsAttributes needs a leading blank to part it from the
// element's name, and the texts must already be escaped for XML. Records in this form separate
// values with semicolons, so a decimal comma needs no escape.
std::string quotedProject(const std::string& recordsAttributes, const std::string& fields, const std::string& records,
                          const std::string& sets = {})
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<EpiData xmlns=\"http://www.epidata.dk/XML/2.1\" version=\"4\" xml:lang=\"en\" dateSeparator=\"/\" "
           "decimalSeparator=\",\" timeSeparator=\".\">\n"
           "<ValueLabelSets>" + sets + "</ValueLabelSets>\n"
           "<DataFiles><DataFile id=\"d\"><Sections><Section id=\"MAIN\"><Fields>\n" + fields +
           "</Fields></Section></Sections>\n<Records" + recordsAttributes + ">\n" + records +
           "</Records></DataFile></DataFiles></EpiData>\n";
}

TEST(ProjectEncryption, AnEmptySaltIsNoEncryption)
{
    test::TempDir dir;
    const std::string field = "<Field id=\"A\" type=\"ftInteger\" length=\"2\"/>";
    const std::string record = "<Record status=\"rsNormal\">A=4</Record>\n";
    const std::string rec = dir.path() + "/s.rec";
    for (const std::string salt : {"", " "}) {
        auto converted = convertBytes(quotedProject(" modified=\"x\" encryptedSalt=\"" + salt + "\"", field, record), rec);
        ASSERT_TRUE(converted) << converted.error().message;
        EXPECT_EQ(converted->records, 1);
    }
    // The field and the record are the ones accepted above, so the salt alone causes the refusal.
    auto refused = convertBytes(quotedProject(" encryptedSalt=\"c2FsdA==\"", field, record), rec);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().fault, Fault::projectEncrypted);
}

// Each project type gets EpiData's own code, and the export reads that code as the type's kind.
TEST(ProjectTypeCodes, EachTypeGetsTheCodeItsKindIsReadFrom)
{
    using packageexport::CodeKind;
    using packageexport::DateOrder;
    using packageexport::Kind;
    struct Case {
        const char* type;
        int decimals;
        // A float carries its decimals in the code as 100 plus their number, so two decimals give
        // 102. Without decimals it gets 0, the same code as an integer.
        int code;
        std::optional<CodeKind> kind;  // nullopt: the values decide
    } const cases[] = {
        {"ftInteger", 0, 0, CodeKind{Kind::number}},
        {"ftAutoInc", 0, 0, CodeKind{Kind::number}},
        {"ftFloat", 2, 102, CodeKind{Kind::number}},
        {"ftFloat", 0, 0, CodeKind{Kind::number}},
        {"ftString", 0, 1, std::nullopt},
        {"ftUpperString", 0, 3, CodeKind{Kind::text}},
        {"ftDMYDate", 0, 11, CodeKind{Kind::date, DateOrder::dayMonthYear}},
        {"ftDMYAuto", 0, 11, CodeKind{Kind::date, DateOrder::dayMonthYear}},
        {"ftMDYDate", 0, 2, CodeKind{Kind::date, DateOrder::monthDayYear}},
        {"ftMDYAuto", 0, 2, CodeKind{Kind::date, DateOrder::monthDayYear}},
        {"ftYMDDate", 0, 19, CodeKind{Kind::date, DateOrder::yearMonthDay}},
        {"ftYMDAuto", 0, 19, CodeKind{Kind::date, DateOrder::yearMonthDay}},
        {"ftTime", 0, 1, std::nullopt},
        {"ftTimeAuto", 0, 1, std::nullopt},
        {"ftBoolean", 0, 5, CodeKind{Kind::text}},
        {"12", 0, 1, std::nullopt},  // the oldest form's number of a string
    };
    test::TempDir dir;
    const std::string rec = dir.path() + "/t.rec";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The length is 8 for every type, so only the type and the decimals vary between cases.
        const std::string field = "<Field id=\"F\" type=\"" + std::string(c.type) + "\" length=\"8\" decimals=\"" +
                                  std::to_string(c.decimals) + "\"/>";
        // No records are given: the header alone settles the type code.
        auto converted = convertBytes(quotedProject("", field, ""), rec);
        ASSERT_TRUE(converted) << converted.error().message;
        const ReadBack back = readBack(rec);
        ASSERT_EQ(back.fields.size(), 1U);
        // The code is read back as header text, so it is compared as a number to leave its padding
        // out of account.
        EXPECT_EQ(std::stoi(back.fields[0].tipoCampo), c.code);
        const auto kind = packageexport::kindOfTypeCode(back.fields[0].tipoCampo,
                                                        recfile::fieldWidth(back.fields[0].lungCampo));
        // Both sides must agree on having a kind before either is dereferenced. No kind is the
        // expected answer for code 1, where the values decide.
        ASSERT_EQ(kind.has_value(), c.kind.has_value());
        if (kind) {
            EXPECT_EQ(kind->kind, c.kind->kind);
            EXPECT_EQ(kind->order, c.kind->order);
        }
    }
}

// The no-namespace form: a field's parts as child elements, its set by ValueLabelId.
TEST(ProjectOldestForm, AValueLabelIdLinksTheFieldsSet)
{
    // The record refers to the field by its id, f23, while the .rec and the check file use its
    // Name in lower case, v23. The third label has a value but no Label element.
    const std::string xml =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<EpiData>\n"
        " <Settings><DecimalSeparator>,</DecimalSeparator></Settings>\n"
        " <ValueLabelSets><ValueLabelSet id=\"valuelabelset_id_0\"><Type>1</Type><Name>interviewed</Name><Internal>\n"
        "  <ValueLabel order=\"1\" value=\"1\"><Label xml:lang=\"\">patient</Label></ValueLabel>\n"
        "  <ValueLabel order=\"2\" value=\"2\"><Label xml:lang=\"\">parent</Label></ValueLabel>\n"
        "  <ValueLabel order=\"3\" value=\"3\"></ValueLabel>\n"
        " </Internal></ValueLabelSet></ValueLabelSets>\n"
        " <DataFiles><DataFile id=\"datafile_id_0\"><Records>\n"
        "  <Record>f23=2</Record>\n"
        " </Records><Sections><Section id=\"section_id_main\"><Fields>\n"
        "  <Field id=\"f23\"><Name>V23</Name><Type>1</Type><Length>1</Length><Decimals>0</Decimals>"
        "<ShowValueLabel>true</ShowValueLabel><ValueLabelId>valuelabelset_id_0</ValueLabelId>"
        "<Question xml:lang=\"en\">Who was interview</Question></Field>\n"
        " </Fields></Section></Sections></DataFile></DataFiles>\n</EpiData>\n";
    test::TempDir dir;
    const std::string rec = dir.path() + "/old.rec";
    auto converted = convertBytes(xml, rec);
    ASSERT_TRUE(converted) << converted.error().message;
    EXPECT_TRUE(converted->labelsWritten);
    // The field's column is 19, the 17 characters of the question plus two. The record is the
    // single digit 2 and its mark.
    EXPECT_EQ(fileBytes(rec), "1 1\r\n_v23           1   1  30  19   1   0   1 112 Who was interview\r\n2!\r\n");
    const labels::CheckFileReading chk = labels::readCheckFile(fileBytes(dir.path() + "/old.chk"));
    ASSERT_TRUE(chk.understood()) << chk.problem;
    ASSERT_NE(chk.labels.labelOf("v23", "1"), nullptr);
    EXPECT_EQ(*chk.labels.labelOf("v23", "2"), "parent");
    // The value without a label text still counts as an entry of the set, which makes three.
    EXPECT_EQ(chk.labels.labelsOf(*chk.labels.field("v23")).size(), 3U);
}

// A value is reformatted only where it keeps its value; one not of its type stays as it is,
// counted with its first record.
TEST(ProjectValues, AValueNotOfItsTypeIsKeptAndCounted)
{
    const std::string fields = "<Field id=\"D\" type=\"ftDMYDate\" length=\"10\"/>"
                               "<Field id=\"Y\" type=\"ftYMDDate\" length=\"10\"/>"
                               "<Field id=\"I\" type=\"ftInteger\" length=\"4\"/>"
                               "<Field id=\"F\" type=\"ftFloat\" length=\"6\" decimals=\"2\"/>"
                               "<Field id=\"T\" type=\"ftTime\" length=\"8\"/>";
    // The first record is valid throughout. The second has each date in the other field's order, a
    // fraction for an integer and words for the number and the time. The third has a 31 February,
    // a month 13 and an hour 25, but its ,5 is a good number.
    const std::string records = "<Record>D=1/2/2010;Y=2010/2/1;I=-12;F=3,25;T=9.05.00</Record>\n"
                                "<Record>D=2011/01/01;Y=01/01/2011;I=1,5;F=x;T=later</Record>\n"
                                "<Record>D=31/02/2011;Y=2011/13/01;I=7;F=,5;T=25.5</Record>\n";
    test::TempDir dir;
    const std::string rec = dir.path() + "/v.rec";
    auto converted = convertBytes(quotedProject("", fields, records), rec);
    ASSERT_TRUE(converted) << converted.error().message;
    EXPECT_EQ(readBack(rec).records, "01/02/20102010/02/01 -12  3.2509:05:00!\r\n"
                                     "2011/01/0101/01/2011 1,5     xlater   !\r\n"
                                     "31/02/20112011/13/01   7    .525.5    !\r\n");
    using Kind = ConversionNote::Kind;
    // Copied into tuples so that one comparison covers every note, with its contents and its place
    // in the order of the fields. For notOfType, count is the number of wrong values and limit the
    // number of the first record holding one: D is wrong in records 2 and 3, giving 2 and 2.
    std::vector<std::tuple<Kind, std::string, std::string, long long, long long>> notes;
    for (const ConversionNote& n : converted->notes)
        notes.emplace_back(n.kind, n.name, n.text, n.count, n.limit);
    EXPECT_EQ(notes, (decltype(notes){{Kind::notOfType, "D", "date", 2, 2},
                                      {Kind::notOfType, "Y", "date", 2, 2},
                                      {Kind::notOfType, "I", "integer", 1, 2},
                                      {Kind::notOfType, "F", "number", 1, 2},
                                      {Kind::notOfType, "T", "time", 2, 2}}));
}

TEST(ProjectValues, ADatasetWithoutFieldsIsRefusedAndNothingWritten)
{
    test::TempDir dir;
    const std::string rec = dir.path() + "/e.rec";
    const std::string xml = "<?xml version=\"1.0\"?>\n<EpiData><DataFiles><DataFile id=\"datafile_id_0\"><Records>\n"
                            "</Records><Sections><Section id=\"m\"><Fields/><Headings/></Section></Sections>"
                            "</DataFile></DataFiles></EpiData>\n";
    auto converted = convertBytes(xml, rec);
    ASSERT_FALSE(converted);
    EXPECT_EQ(converted.error().fault, Fault::projectNoFields);
    // The error names the dataset by its id, so a caller can tell which one was refused.
    EXPECT_EQ(converted.error().subject, "datafile_id_0");
    // The whole directory is checked, so neither a .rec, a .chk nor a temporary file may be left
    // behind.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() + "/"));
}

// A record holding an element is in no form EpiData writes: the conversion is refused, naming
// the record, rather than counting it and writing nothing of it.
TEST(ProjectValues, ARecordHoldingAnElementIsRefusedByNumberAndNothingWritten)
{
    test::TempDir dir;
    const std::string rec = dir.path() + "/e.rec";
    const std::string xml = "<?xml version=\"1.0\"?>\n<EpiData><DataFiles><DataFile id=\"visite\"><Sections>"
                            "<Section id=\"m\"><Fields><Field id=\"A\" type=\"ftInteger\" length=\"2\"/></Fields>"
                            "</Section></Sections><Records>\n<Record>A=1</Record>\n<Record>A=2</Record>\n"
                            "<Record>A=<i>3</i></Record>\n</Records></DataFile></DataFiles></EpiData>\n";
    auto converted = convertBytes(xml, rec);
    ASSERT_FALSE(converted);
    EXPECT_EQ(converted.error().fault, Fault::projectRecordElement);
    // The full wording is compared, so a change to the message has to be made here as well.
    EXPECT_EQ(converted.error().message,
              "il rekord 3 dell'insieme di dati visite (riga 5) contiene l'elemento <i>, che un rekord di EpiData "
              "non ha: nulla è convertito");
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() + "/"));
}

// A question longer than a header line holds is cut to it, with a note; the .rec reads back.
TEST(ProjectTexts, AQuestionLongerThanAHeaderLineIsCut)
{
    test::TempDir dir;
    const std::string rec = dir.path() + "/q.rec";
    const std::string question(70000, 'q');
    const std::string fields = "<Field id=\"A\" type=\"ftInteger\" length=\"2\"><Question><Text xml:lang=\"en\">" +
                               question + "</Text></Question></Field><Field id=\"B\" type=\"ftInteger\" length=\"2\"/>";
    auto converted = convertBytes(quotedProject("", fields, "<Record>A=1;B=2</Record>"), rec);
    ASSERT_TRUE(converted) << converted.error().message;
    const ReadBack back = readBack(rec);
    ASSERT_EQ(back.fields.size(), 2U);
    // A definition line has 45 bytes before its question: the mark, the ten characters of the name
    // and the columns of numbers up to 112 with the blank after it. The question gets what remains
    // of the longest line allowed.
    const std::size_t kept = static_cast<std::size_t>(recfile::kMaxHeaderLineBytes) - 45;
    EXPECT_EQ(back.fields[0].testoDomanda, question.substr(0, kept));
    // The column would be the question's length plus two, but it stops at 999.
    EXPECT_EQ(back.fields[0].campoX, "999");
    // The field after the cut question is read back whole, so the long line has not run into the
    // next. Names fill ten characters, in lower case and padded with blanks.
    EXPECT_EQ(back.fields[1].nomeCampo10, "b         ");
    EXPECT_EQ(back.records, " 1 2!\r\n");
    ASSERT_EQ(converted->notes.size(), 1U);
    EXPECT_EQ(converted->notes[0].kind, ConversionNote::Kind::questionCut);
    EXPECT_EQ(converted->notes[0].name, "A");
    // count holds the question's full length and limit the length kept.
    EXPECT_EQ(converted->notes[0].count, 70000);
    EXPECT_EQ(converted->notes[0].limit, static_cast<long long>(kept));
}

// Line breaks in a label, a code or a set's id become blanks in the check file, which reads back.
TEST(ProjectTexts, LineBreaksInLabelsReachTheCheckFileAsBlanks)
{
    // The breaks are written as character references because an XML parser turns a plain line
    // break in an attribute into a blank, and a plain CR LF in text into one LF. As references
    // they reach the converter unchanged.
    const std::string sets = "<ValueLabelSet id=\"two&#10;lines\" type=\"ftString\">"
                             "<ValueLabel order=\"1\" value=\"a&#13;b\"><Label xml:lang=\"en\">first&#13;&#10;line</Label></ValueLabel>"
                             "<ValueLabel order=\"2\" value=\"c\"><Label xml:lang=\"en\">plain</Label></ValueLabel>"
                             "</ValueLabelSet>";
    // The reference repeats the break in the set's id, since the two must match before any
    // replacing is done.
    const std::string fields = "<Field id=\"S\" type=\"ftString\" length=\"3\" valueLabelRef=\"two&#10;lines\"/>"
                               "<Field id=\"N\" type=\"ftInteger\" length=\"1\"/>";
    test::TempDir dir;
    const std::string rec = dir.path() + "/l.rec";
    auto converted = convertBytes(quotedProject("", fields, "<Record>S=\"c\";N=1</Record>", sets), rec);
    ASSERT_TRUE(converted) << converted.error().message;
    const labels::CheckFileReading chk = labels::readCheckFile(fileBytes(dir.path() + "/l.chk"));
    ASSERT_TRUE(chk.understood()) << chk.problemLine << ": " << chk.problem;
    ASSERT_NE(chk.labels.labelOf("s", "a b"), nullptr);
    // Each character of the break becomes a blank of its own, so CR LF leaves two.
    EXPECT_EQ(*chk.labels.labelOf("s", "a b"), "first  line");
    EXPECT_EQ(*chk.labels.labelOf("s", "c"), "plain");
    // In the set's name the break ends up as an underscore, keeping the name a single word.
    EXPECT_EQ(chk.labels.sets.at(0).name, "two_lines");
    ASSERT_EQ(converted->notes.size(), 1U);
    EXPECT_EQ(converted->notes[0].kind, ConversionNote::Kind::labelLineBreaks);
    // One for the set's id, one for the code and one for the label, whose CR LF counts once.
    EXPECT_EQ(converted->notes[0].count, 3);
}

}  // namespace
}  // namespace selvio::epx
