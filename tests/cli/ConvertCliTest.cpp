// selvio-cli convert and info on EpiData 4 projects: the converted .rec read back with
// record, labels and info, the datasets and languages chosen, the characters Windows-1252
// lacks, the compressed forms and the projects refused.

#include "CliRunner.h"
#include "ProcessRunner.h"
#include "RecFixture.h"
#include "Unprivileged.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace selvio {
namespace {

using test::runCli;

// Converts project files into .rec files in a temporary folder and reads the results back with the
// program's own record, labels, info, freq and export commands, so a failure may lie in the
// writing or in the reading side. Expected texts include the blanks that pad values to their field
// width. Exit code 0 may come with warnings on standard error, 1 stands for a project or target
// that is refused, and 2 for wrong arguments. Several tests convert to the same target repeatedly,
// so the order of their runs matters. The project fixtures lie in a folder the build supplies as a
// string literal.
const std::string kFixtures = SELVIO_FIXTURES_DIR "/epx/";

TEST(ConvertCli, EveryFieldKindReadsBackAsTheProjectHasIt)
{
    test::TempDir dir;
    const std::string rec = dir.path() + "/v.rec";
    const test::CliRun run = runCli({"convert", kFixtures + "visits.epx", "-o", rec});
    // Stops here on failure, because the checks below read the .rec.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "records: 3\n");
    // These losses are warnings and leave the exit code at 0. The cut width shows again in record
    // 1, where "a.png" and 245 blanks make 250 characters.
    EXPECT_EQ(run.err, "selvio-cli convert: field photo: unknown type 'ftPicture' written as text\n"
                       "selvio-cli convert: field photo: width 300 cut to 250\n"
                       "selvio-cli convert: 1 records of unknown status 'rsFrozen' read as not deleted\n");
    // Decimal comma, dates of the three orders with another separator, time, boolean, a text
    // holding ; = and quotes.
    EXPECT_EQ(runCli({"record", rec, "1"}).out,
              "2\tid\t   1\n3\tsex\t1\n4\tweight\t 72.50\n5\tname\tRossi; \"Mario\" =1   \n6\tcity\tROMA    \n"
              "8\tborn\t25/03/1970\n9\tvisitmdy\t03/25/2020\n10\tymd\t2020/03/05\n11\tat\t10:30:00\n12\tsmoker\tY\n"
              "13\tphoto\ta.png" + std::string(245, ' ') + "\ndeleted: no\n");
    // A deleted record with fields left out; fields in any order, a non-ASCII text.
    const std::string second = runCli({"record", rec, "2"}).out;
    // The weight left out is written as six blanks, the full width of the field, as in " 72.50".
    EXPECT_NE(second.find("2\tid\t   2\n3\tsex\t9\n4\tweight\t      \n5\tname\tBianchi "), std::string::npos);
    EXPECT_TRUE(second.ends_with("deleted: yes\n"));
    const std::string third = runCli({"record", rec, "3"}).out;
    // The name is expected as UTF-8 although a .rec holds Windows-1252, so the text must survive
    // the conversion in both directions.
    EXPECT_NE(third.find("4\tweight\t   0.5\n5\tname\t\xC3\x86r\xC3\xB8 "), std::string::npos);
    EXPECT_NE(third.find("12\tsmoker\tN\n"), std::string::npos);
    // One field a line, the section caption first, the heading before the field below it.
    const std::string info = runCli({"info", rec}).out;
    // Captions become fields of width 0 that take a number of their own. Here they are 1 and 7,
    // which is why the record output above starts at 2 and goes from 6 to 8.
    EXPECT_NE(info.find("1\ttesto1\t0\t0\tPatient\n2\tid\t4\t0\tNumber\n"), std::string::npos);
    EXPECT_NE(info.find("6\tcity\t8\t31\tcity\n7\ttesto2\t0\t39\tDates\n8\tborn\t10\t39\tborn\n"), std::string::npos);
    // The labels through the check file, the missing value and a float label's decimal point.
    EXPECT_EQ(runCli({"labels", rec}).out,
              "sex\t1\tMale\nsex\t2\tFemale\nsex\t9\tUnknown\tmissing\nweight\t0.5\thalf\n");
}

TEST(ConvertCli, TheLanguageChosenGivesQuestionsAndLabels)
{
    test::TempDir dir;
    const std::string rec = dir.path() + "/v.rec";
    ASSERT_EQ(runCli({"convert", kFixtures + "visits.epx", "-o", rec, "--lang", "it"}).exitCode, 0);
    // The codes 1, 2, 9 and 0.5 and the missing mark are those of the run without --lang; only the
    // texts change.
    EXPECT_EQ(runCli({"labels", rec}).out,
              "sex\t1\tMaschio\nsex\t2\tFemmina\nsex\t9\tIgnoto\tmissing\nweight\t0.5\tmezzo\n");
    const std::string info = runCli({"info", rec}).out;
    // The section caption turns from Patient to Paziente, while id reads Number in both runs.
    EXPECT_NE(info.find("1\ttesto1\t0\t0\tPaziente\n2\tid\t4\t0\tNumber\n3\tsex\t1\t4\tSesso\n"), std::string::npos);
}

TEST(ConvertCli, TheOldestFormAndItsDatasets)
{
    test::TempDir dir;
    const std::string rec = dir.path() + "/o.rec";
    // Without --dataset the first dataset is taken: it gives 2 records, while the second, asked
    // for below, gives 3.
    ASSERT_EQ(runCli({"convert", kFixtures + "oldest.epx", "-o", rec}).out, "records: 2\n");
    // Names from the name element made unique, "\," in values, a field left out.
    EXPECT_EQ(runCli({"record", rec, "1"}).out,
              "1\tag1\t 42\n2\theight\t172.5\n3\tnote\ta, b      \n4\tage\t1\n5\tday\t01/02/2003\ndeleted: no\n");
    // Values left out come back as blanks of the field's width, whereas age holds a real 0 and
    // must not be blank.
    EXPECT_EQ(runCli({"record", rec, "2"}).out,
              "1\tag1\t  7\n2\theight\t     \n3\tnote\t          \n4\tage\t0\n5\tday\t          \ndeleted: no\n");
    // The labels are listed with 1 before 0, so they are not sorted by value.
    EXPECT_EQ(runCli({"labels", rec}).out, "age\t1\tYes\nage\t0\tNo\n");
    // A dataset can be asked for by its position or by its id, and both must reach the same one.
    for (const std::string asked : {"2", "df2"}) {
        SCOPED_TRACE(asked);
        EXPECT_EQ(runCli({"convert", kFixtures + "oldest.epx", "-o", rec, "--dataset", asked}).out, "records: 3\n");
        // The target already held the first dataset, which has only 2 records, so reading record 3
        // also proves that the old .rec was replaced.
        EXPECT_EQ(runCli({"record", rec, "3"}).out, "1\tkey\tz  \ndeleted: no\n");
    }
    const test::CliRun missing = runCli({"convert", kFixtures + "oldest.epx", "-o", rec, "--dataset", "3"});
    // A dataset that does not exist counts as a wrong argument, hence 2 and not the 1 of a project
    // that cannot be converted.
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(missing.err, "selvio-cli: " + kFixtures + "oldest.epx: the project has no dataset '3' (it holds 2)\n");
    const test::CliRun info = runCli({"info", kFixtures + "oldest.epx"});
    EXPECT_EQ(info.exitCode, 0);
    EXPECT_NE(info.out.find("datasets: 2\n"), std::string::npos);
    // info on a project describes its datasets without converting. The field is still "Key" here,
    // while the .rec above has it as "key".
    EXPECT_NE(info.out.find("dataset 2: df2\n  fields: 1\n  records: 3\n  Key\t12\t3\t\n"), std::string::npos);
}

TEST(ConvertCli, ACharacterWindows1252LacksStopsOrIsReplacedWhenAsked)
{
    test::TempDir dir;
    const std::string rec = dir.path() + "/c.rec";
    const std::string project = kFixtures + "chinese.epx";
    // An old check file beside the target: a project without labels leaves none of it.
    dir.write("c.chk", "city\r\n  COMMENT LEGAL\r\n    1 uno\r\n  END\r\nEND\r\n");
    // The arguments are added after "convert PROJECT -o REC". The cases share one target, so the
    // two that stop must come before the one that writes: the check that no .rec exists depends on
    // it.
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string out, err;
    } const cases[] = {
        {{}, 1, "",
         "selvio-cli: " + project + ": the question or caption of city: the character \xE5\x9F\x8E is not in Windows-1252, "
                                    "the character set of .rec files (--replace-unmappable writes ?)\n"},
        {{"--lang", "en"}, 1, "",
         "selvio-cli: " + project + ": record 2, field city: the character \xE5\x8C\x97 is not in Windows-1252, the "
                                    "character set of .rec files (--replace-unmappable writes ?)\n"},
        {{"--lang", "en", "--replace-unmappable"}, 0, "records: 2\nreplaced: 2 characters Windows-1252 lacks written as ?\n", ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"convert", project, "-o", rec};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // Without --lang the run already stops at the question of city. With English that text
        // passes, and the first character that cannot be written is in record 2.
        const test::CliRun run = runCli(args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(std::filesystem::exists(rec), c.exitCode == 0) << "a stopped conversion writes nothing";
    }
    // The count is in characters, not bytes: the two replaced ones take three bytes each in UTF-8
    // but leave two question marks.
    EXPECT_EQ(runCli({"record", rec, "2"}).out, "1\tcity\t?? x      \ndeleted: no\n");
    // Left in place, the old check file would give its labels to the new data, since both share
    // the name c and the field city.
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/c.chk")) << "the old labels are gone";
}

TEST(ConvertCli, CompressedProjectsAndRefusals)
{
    test::TempDir dir;
    const std::string rec = dir.path() + "/v.rec";
    // Python writes the same project twice: as plain gzip data, and as a ZIP archive whose only
    // member lies in a subfolder. After -c the arguments start at sys.argv[1]: source, gzip
    // target, ZIP target.
    const std::string script =
        "import gzip,zipfile,sys\nsrc=open(sys.argv[1],'rb').read()\n"
        "open(sys.argv[2],'wb').write(gzip.compress(src))\n"
        "z=zipfile.ZipFile(sys.argv[3],'w',zipfile.ZIP_DEFLATED)\nz.writestr('inner/visits.epx',src)\nz.close()\n";
    // Both names end in .epz, so the extension cannot tell the two forms apart; the content has
    // to.
    const std::string gz = dir.path() + "/g.epz", zip = dir.path() + "/z.epz";
    ASSERT_EQ(test::runProgram(SELVIO_PYTHON, {"-c", script, kFixtures + "visits.epx", gz, zip}).exitCode, 0);
    for (const std::string& project : {gz, zip}) {
        SCOPED_TRACE(project);
        const test::CliRun run = runCli({"convert", project, "-o", rec});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, "records: 3\n");
        EXPECT_TRUE(runCli({"info", project}).out.starts_with("datasets: 1\nlanguages: en it\n"));
    }
    const std::string broken = dir.write("broken.epx", "<?xml version=\"1.0\"?>\n<EpiData>\n<DataFiles>\n</EpiData>\n");
    const test::CliRun bad = runCli({"convert", broken, "-o", rec});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.err, "selvio-cli: " + broken +
                           ": line 4, column 3 (in element DataFiles): the XML is not well formed: mismatched tag\n");
    // Without -o the arguments are incomplete, which gives 2; the broken project below is an error
    // of the file and gives 1.
    EXPECT_EQ(runCli({"convert", kFixtures + "visits.epx"}).exitCode, 2);
    EXPECT_EQ(runCli({"info", broken}).exitCode, 1);
}

// The check file goes with a name ending in .rec only, on the reading side as on the writing
// side; the .rec and its check file are never the project, nor each other, by any name.
TEST(ConvertCli, TheCheckFileFollowsTheRecNameAndNeverReplacesTheProject)
{
    namespace fs = std::filesystem;
    // The bytes are written anew into the folder of each case, so the conversion works on a copy
    // and the fixture stays out of reach.
    const std::string project = test::readFile(kFixtures + "visits.epx");
    const std::string oldLabels = "city\r\n  COMMENT LEGAL\r\n    1 uno\r\n  END\r\nEND\r\n";
    struct Case {
        const char* name;
        // Makes the links a case needs; it is empty for the others and is therefore tested before
        // the call.
        std::function<void(const std::string& dir)> setUp;
        // Both are relative to the case's folder.
        std::string projectName, output;
        int exitCode;
        std::string err;  // which file, why (% for the folder); empty for a conversion done
    } const cases[] = {
        {"no extension: survey.chk is another file's", {}, "P.epx", "survey2024", 0, ""},
        {"a .chk name is the data file, with no check file", {}, "P.epx", "Q.chk", 0, ""},
        {"the project under another spelling", {}, "P.epx", "sub/../P.epx", 1,
         "sub/../P.epx: is the file the output is made from: it is never replaced"},
        {"the check file would be the project", {}, "X.chk", "X.rec", 1,
         "X.rec: its check file %/X.chk would replace the data file or one of its files"},
        {"the check file links to the project", [](const std::string& d) { fs::create_symlink("P.epx", d + "/L.chk"); },
         "P.epx", "L.rec", 1, "L.rec: its check file %/L.chk would replace the data file or one of its files"},
        {"the check file links to the new .rec", [](const std::string& d) { fs::create_symlink("R.rec", d + "/R.chk"); },
         "P.epx", "R.rec", 1, "R.rec: its check file %/R.chk is the output itself, through a link"},
        {"the check file is a hard link of the old .rec",
         [](const std::string& d) {
             // The two names share one file, so writing labels to H.chk would overwrite the data
             // just written to H.rec. The refusal must leave "kept" under both names.
             std::ofstream(d + "/H.rec") << "kept";
             fs::create_hard_link(d + "/H.rec", d + "/H.chk");
         },
         "P.epx", "H.rec", 1, "H.rec: its check file %/H.chk is the output itself, through a link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        // Must exist for the output "sub/../P.epx" to lead back to the project.
        fs::create_directory(dir.path() + "/sub");
        const std::string projectPath = dir.write(c.projectName, project);
        // Bait for the first case: "survey2024" less its last four characters is "survey", so a
        // rule that swaps the last four without looking for .rec would hit this file.
        dir.write("survey.chk", oldLabels);
        if (c.setUp)
            c.setUp(dir.path());
        // Takes the folder's state as file names with their bytes. Links are recorded by their
        // target and not followed: R.chk points to an R.rec that does not exist yet, and a link
        // replaced by a file of equal content would go unnoticed.
        const auto files = [&dir] {
            std::map<std::string, std::string> bytes;  // a link by what it names
            for (const auto& entry : fs::directory_iterator(dir.path()))
                if (!entry.is_directory())
                    bytes[entry.path().filename().string()] =
                        entry.is_symlink() ? "-> " + fs::read_symlink(entry.path()).string()
                                           : test::readFile(entry.path().string());
            return bytes;
        };
        // Taken after setUp and before the conversion, so the links count as part of the state to
        // be kept.
        std::map<std::string, std::string> expected = files();
        const std::string output = dir.path() + "/" + c.output;
        const test::CliRun run = runCli({"convert", projectPath, "-o", output});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        if (c.exitCode != 0) {
            std::string err = "selvio-cli: %/" + c.err + "\n";
            // Fills in the folder wherever % stands, in the X.rec case both before the output name
            // and before the check file. The search resumes at the text just inserted, so the
            // folder's path must not contain a % itself.
            for (std::size_t at = err.find('%'); at != std::string::npos; at = err.find('%', at))
                err.replace(at, 1, dir.path());
            EXPECT_EQ(run.err, err);
            EXPECT_EQ(run.out, "");
        } else {
            EXPECT_EQ(run.out, "records: 3\n");
            // Neither accepted name ends in .rec, so the project's labels are not kept and none
            // are found.
            EXPECT_EQ(runCli({"labels", output}).out, "no check file\n");
            EXPECT_TRUE(runCli({"record", output, "1"}).out.starts_with("2\tid\t   1\n")) << "the data are in it";
            // The new file's own bytes are taken as expected, so the comparison below judges only
            // the other files. For a refused case the snapshot stays as it was.
            expected[c.output] = test::readFile(output);
        }
        // Every file that was there is as it was, and none was added but the new .rec.
        EXPECT_EQ(files(), expected);
    }
}

// A data file whose name does not end in .rec has no check file, whatever lies beside it.
TEST(ConvertCli, ADataFileNotEndingInRecHasNoCheckFile)
{
    test::TempDir dir;
    const std::string rec = dir.path() + "/e.rec";
    ASSERT_EQ(runCli({"convert", kFixtures + "visits.epx", "-o", rec}).exitCode, 0);
    // Lets "e/abc" exist, a name whose last four characters include the folder separator.
    std::filesystem::create_directory(dir.path() + "/e");
    for (const std::string other : {"e/abc", "survey2024"}) {
        SCOPED_TRACE(other);
        std::filesystem::copy_file(rec, dir.path() + "/" + other);
        // Puts a check file where cutting four characters would look: "e/abc" gives "e.chk", which
        // is rewritten with its own bytes, and "survey2024" gives "survey.chk". The test means
        // something only because that file exists and holds real labels.
        dir.write(other.substr(0, other.size() - 4) + ".chk", test::readFile(dir.path() + "/e.chk"));
        EXPECT_EQ(runCli({"labels", dir.path() + "/" + other}).out, "no check file\n");
        // Asking for labels where there is no check file must not even bring a warning.
        EXPECT_EQ(runCli({"freq", dir.path() + "/" + other, "--y", "sex", "--labels"}).err, "");
    }
    EXPECT_NE(runCli({"labels", rec}).out, "no check file\n") << "the .rec itself keeps its labels";
}

// A target that cannot be written is named, as every other command names its output.
TEST(ConvertCli, ATargetThatCannotBeWrittenIsNamed)
{
    test::TempDir dir;
    const std::string project = kFixtures + "visits.epx";
    const std::string kept = dir.write("kept.rec", "kept");
    ::chmod(kept.c_str(), 0444);
    const std::string folder = dir.path() + "/ro";
    std::filesystem::create_directory(folder);
    ::chmod(folder.c_str(), 0555);
    ::chmod(dir.path().c_str(), 0777);
    const struct {
        std::string target, reason;
        // Root may write into a folder without write permission, so the last case has to run with
        // lesser rights. The read-only file is expected to be refused with the test's own rights.
        bool unprivileged;
    } cases[] = {
        {kept, "Permission denied", false},
        {"/dev/full", "Invalid argument", false},
        {folder + "/new.rec", "Permission denied", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        // Returns one bool and uses no expectations inside, so the same check can be called
        // directly or handed to passesUnprivileged.
        const auto named = [&] {
            const test::CliRun run = runCli({"convert", project, "-o", c.target});
            // Only the end is compared, because the warnings about the photo field may come before
            // the error.
            return run.exitCode == 1 && run.err.ends_with("selvio-cli: " + c.target + ": " + c.reason + "\n");
        };
        EXPECT_TRUE(c.unprivileged ? test::passesUnprivileged(named) : named());
    }
    // The refusal must come before the target is emptied or changed.
    EXPECT_EQ(test::readFile(kept), "kept");
}

// A project shaped as EpiData 4.0 writes it (records before sections, commas between values):
// every field and value reaches the .rec with EpiData's codes, and the export keeps them.
TEST(ConvertCli, AProjectAsEpiDataWritesItConvertsAndExportsEveryValue)
{
    test::TempDir dir;
    const std::string rec = dir.path() + "/rf.rec";
    const std::string project = kFixtures + "records-first.epx";
    const test::CliRun stopped = runCli({"convert", project, "-o", rec});
    EXPECT_EQ(stopped.exitCode, 1);
    // The project has such characters, so the first run shows that they stop the conversion unless
    // replacement is asked for.
    EXPECT_NE(stopped.err.find("record 2, field S1: the character \xCE\x95 is not in Windows-1252"), std::string::npos)
        << stopped.err;
    const test::CliRun run = runCli({"convert", project, "-o", rec, "--replace-unmappable"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The 8 replaced characters are the eight question marks in the s1 column of record 2 in the
    // CSV below.
    EXPECT_EQ(run.out, "records: 3\nreplaced: 8 characters Windows-1252 lacks written as ?\n");
    // An invalid date is carried into the .rec with a warning. The export below cannot write it as
    // a date, warns in turn and leaves d1 of record 3 empty.
    EXPECT_EQ(run.err, "selvio-cli convert: field D1: 1 values that are not a valid date kept as they are (the first "
                       "in record 3)\n");
    const std::string csv = dir.path() + "/rf.csv";
    const test::CliRun exported = runCli({"export", rec, "--format", "csv", "-o", csv});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_EQ(exported.err, "selvio-cli export: field d1: 1 values are not dates and were written as missing (the "
                            "first in record 3)\n");
    // The CSV is UTF-8 with CRLF line ends. Codes marked missing, 99 and 9.99, are exported as
    // values, while fields without a value stay empty between their commas. The literal is split
    // before "ais" because the a would otherwise be read as part of the hexadecimal escape.
    EXPECT_EQ(test::readFile(csv),
              "a1,i1,f1,vl1,vl2,d1,d2,d3,t1,a2,s1,s3\r\n"
              "100,12345678,1234.5678,10,1.11,2010-09-12,2010-09-12,1912-09-10,12:00:00,2011-01-05,English,THIS IS A TEXT\r\n"
              "101,23456789,2345.6789,99,9.99,2011-09-11,2011-09-11,2011-09-11,11:00:00,2011-01-05,????????,"
              "DETTE ER EN PR\xC3\x98VE\r\n"
              "102,42,42,,,,,,23:59:59,,Fran\xC3\xA7" "ais,\r\n");
    // The labelled codes are the values seen in the vl1 and vl2 columns, so labels and data still
    // match after the conversion.
    EXPECT_EQ(runCli({"labels", rec}).out, "vl1\t10\tValue A\nvl1\t99\tA missing\tmissing\n"
                                            "vl2\t1.11\tFloat value A\nvl2\t9.99\tFloat missing\tmissing\n");
    // A dataset without fields is refused, nothing written.
    const std::string empty = dir.write(
        "empty.epx", "<?xml version=\"1.0\"?>\n<EpiData><DataFiles><DataFile id=\"datafile_id_0\"><Records>\n"
                     "</Records><Sections><Section id=\"m\"><Fields/></Section></Sections></DataFile></DataFiles></EpiData>\n");
    const test::CliRun refused = runCli({"convert", empty, "-o", dir.path() + "/e.rec"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, "selvio-cli: " + empty + ": dataset 'datafile_id_0' has no fields: there is nothing to convert\n");
    // The refusal must not leave an empty .rec behind.
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/e.rec"));
}

}  // namespace
}  // namespace selvio
