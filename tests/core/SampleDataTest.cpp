// The bundled sample data/indagine.rec: it opens as a real survey file should, holds the
// cases the window must cope with, and is exactly what the generator makes of its seed.

#include "RecFixture.h"

#include "SurveyGenerator.h"
#include "SurveyMask.h"
#include "SurveyOutput.h"
#include "core/recfile/FieldDefinition.h"
#include "core/text/NumericValue.h"
#include "core/workspace/DataFile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace selvio {
namespace {

const std::string kSamplePath = std::string(SELVIO_DATA_DIR) + "/indagine.rec";

int fieldNumber(const Workspace& ws, std::string_view name)
{
    for (int i = 1; i <= ws.numCampi; ++i)
        if (ws.campi[i].nomeCampo10.starts_with(name) && ws.campi[i].nomeCampo10.find_first_not_of(' ', name.size()) == std::string::npos)
            return i;
    return 0;
}

TEST(SampleData, OpensWithTheSurveyLayout)
{
    Workspace ws;
    auto file = openDataFile(ws, kSamplePath);
    ASSERT_TRUE(file.ok()) << file.error().message;
    EXPECT_EQ(ws.numCampi, 30);
    EXPECT_EQ(ws.coloreSfondo, 1);
    EXPECT_EQ(ws.numRekord, data::kSampleRecords);
    EXPECT_EQ(ws.lungRekord, 303);
    EXPECT_EQ(ws.righeRekord, 4);
    EXPECT_EQ(ws.lungRekordByte, 3 * 81 + (303 - 3 * 78) + 3);
    EXPECT_EQ(ws.posPrimoRekord, static_cast<long long>(data::surveyHeaderText().size()) + 1);
    EXPECT_EQ(std::filesystem::file_size(kSamplePath),
              static_cast<std::uintmax_t>(ws.posPrimoRekord - 1 + ws.numRekord * ws.lungRekordByte));

    // The mask fits the window: questions and boxes inside 128 columns and 25 lines.
    for (int i = 1; i <= ws.numCampi; ++i) {
        SCOPED_TRACE(ws.campi[i].nomeCampo10);
        EXPECT_LE(text::numericValue(ws.campi[i].campoX) + ws.campi[i].width + 1, 128);
        EXPECT_LE(text::numericValue(ws.campi[i].domandaY), 25);
        EXPECT_GE(text::numericValue(ws.campi[i].domandaY), 1);
    }
}

TEST(SampleData, HoldsTheCasesTheWindowMustShow)
{
    Workspace ws;
    auto file = openDataFile(ws, kSamplePath);
    ASSERT_TRUE(file.ok()) << file.error().message;

    int headings = 0, wide = 0;
    for (int i = 1; i <= ws.numCampi; ++i) {
        const long long width = ws.campi[i].width;
        headings += width == 0 && !ws.campi[i].testoDomanda.empty();
        wide += width > 78;
    }
    EXPECT_GE(headings, 1);
    EXPECT_GE(wide, 1);

    // Every record is located where the layout says: its ID is its own number.
    const int id = fieldNumber(ws, "ID");
    const int comune = fieldNumber(ws, "COMUNE");
    ASSERT_GT(id, 0);
    ASSERT_GT(comune, 0);
    long long deleted = 0;
    bool accented = false, forli = false;
    recfile::RecordRead record;
    for (long long k = 1; k <= ws.numRekord; ++k) {
        ASSERT_TRUE(readRecordAt(ws, *file, k, false, record).ok());
        ASSERT_EQ(record.lines, 4);
        ASSERT_TRUE(record.status == '!' || record.status == '?') << "record " << k << " ends in " << record.status;
        EXPECT_EQ(text::numericValue(ws.fieldValue(record.text, id)), static_cast<double>(k));
        deleted += record.deleted();
        accented = accented || record.text.find_first_of("\xE0\xE8\xEC\xF2\xF9") != std::string::npos;
        forli = forli || ws.fieldValue(record.text, comune).starts_with("Forl\xEC ");
    }
    EXPECT_GT(deleted, 0);
    EXPECT_LT(deleted, ws.numRekord / 10);
    EXPECT_TRUE(accented);
    EXPECT_TRUE(forli);
}

TEST(SampleData, IsWhatTheGeneratorMakesOfItsSeed)
{
    const std::string committed = test::readFile(kSamplePath);
    // Byte for byte, CR LF included: a checkout that rewrote the line ends fails here.
    EXPECT_EQ(test::byteDifference(committed, data::surveyFileBytes(data::kSampleRecords, data::kSampleSeed)), "")
        << "regenerate with: selvio-gen --output data/indagine.rec";
    EXPECT_NE(data::surveyFileBytes(20, 1), data::surveyFileBytes(20, 2));
}

TEST(SurveyOutput, NamedFileIsWrittenWholeThenRenamed)
{
    test::TempDir dir;
    const std::string path = dir.write("grande.rec", "vecchio contenuto");
    // More than one write chunk, so the chunked path is compared with the in-memory bytes.
    const data::SurveyRequest request{5000, 99};
    ASSERT_TRUE(data::writeSurveyFile(path, request).ok());
    EXPECT_EQ(test::byteDifference(test::readFile(path), data::surveyFileBytes(request.records, request.seed)), "");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "temporary left behind";

    const auto failed = data::writeSurveyFile(dir.path() + "/manca/x.rec", request);
    ASSERT_FALSE(failed.ok());
    EXPECT_FALSE(failed.error().message.empty());
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/manca"));
}

}  // namespace
}  // namespace selvio
