// The bytes that carry selvio-cli's outputs to the Qt output module and its failures back:
// every field survives the trip, and a buffer that is short, long or damaged is refused
// instead of being read past.

#include "core/outputs/OutputRequest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace selvio::outputs {
namespace {

// The sample holds values that a careless encoding would lose: an empty category, a series without
// a name, two-byte UTF-8 letters, a title with a trailing blank and the largest finite double.
ChartPictureRequest chartRequest()
{
    office::ChartData data;
    data.crossTable = true;
    data.categories = {"Maschi", "", "Citt\xC3\xA0"};
    // Negative zero compares equal to 0, so comparing the vectors cannot show that its sign was
    // lost. The test checks that sign bit separately.
    data.series = {{"Roma", {1, 2.5, -0.0}}, {"", {std::numeric_limits<double>::max(), 0, 3}}};
    data.legend = true;
    data.titleJoin = " - ";
    data.titleTail = "per citt\xC3\xA0";
    return {"/tmp/grafico.png", "Indagine ", data};
}

// Fonts, colours, paragraphs and runs are all present, and the character formats differ from the
// default, so that dropping one of these fields makes the document comparison fail.
DocumentPdfRequest documentRequest()
{
    document::Document document;
    document.fonts = {{"Arial", "fswiss", 0}, {"Times New Roman", "froman", 238}};
    document.colours = {document::Colour{}, document::Colour::rgb(255, 0, 128)};
    document::CharFormat bold;
    bold.bold = bold.underline = true;
    bold.font = 1;
    bold.halfPoints = 36;
    bold.colour = 1;
    // Three paragraphs: one of two runs, the second ending in a line separator, one with no runs
    // at all, and one with a single run. The empty one makes a zero count travel between two
    // filled ones.
    document.paragraphs = {{{{bold, "Gentile\tsig."}, {{}, std::string("riga") + std::string(document::kLineSeparator)}}},
                           {},
                           {{{{.italic = true, .strike = true}, "fine"}}}};
    return {"documento.pdf", document};
}

TEST(OutputRequestTest, everyFieldOfARequestArrives)
{
    const ChartPictureRequest chart = chartRequest();
    const auto decodedChart = decodeChartPictureRequest(encodeRequest(chart));
    // The decoded value is dereferenced below, so a refusal has to end the test here and show its
    // reason.
    ASSERT_TRUE(decodedChart) << decodedChart.error().message;
    EXPECT_EQ(decodedChart->path, chart.path);
    EXPECT_EQ(decodedChart->titleUtf8, chart.titleUtf8);
    const office::ChartData& data = decodedChart->data;
    EXPECT_TRUE(data.crossTable);
    EXPECT_TRUE(data.legend);
    EXPECT_EQ(data.categories, chart.data.categories);
    ASSERT_EQ(data.series.size(), 2u);
    EXPECT_EQ(data.series[0].name, "Roma");
    EXPECT_EQ(data.series[0].values, chart.data.series[0].values);
    EXPECT_TRUE(std::signbit(data.series[0].values[2])) << "the bits of each number, not a rounded text";
    EXPECT_EQ(data.series[1].values, chart.data.series[1].values);
    EXPECT_EQ(data.titleJoin, chart.data.titleJoin);
    EXPECT_EQ(data.titleTail, chart.data.titleTail);

    const DocumentPdfRequest document = documentRequest();
    const auto decodedDocument = decodeDocumentPdfRequest(encodeRequest(document));
    ASSERT_TRUE(decodedDocument) << decodedDocument.error().message;
    EXPECT_EQ(decodedDocument->path, document.path);
    EXPECT_EQ(decodedDocument->document, document.document);

    // The length 16 is given by hand because a string built from the bare literal would stop at
    // the NUL, after "Nome". The bytes are 4 + 1 + 7 + 2 + 2, the last two being single-byte
    // letters that are not valid UTF-8.
    const TextPdfRequest text{"stampa.pdf", std::string("Nome\0Cognome\r\n\xE0\xE8", 16)};
    const auto decodedText = decodeTextPdfRequest(encodeRequest(text));
    ASSERT_TRUE(decodedText) << decodedText.error().message;
    EXPECT_EQ(decodedText->path, text.path);
    EXPECT_EQ(decodedText->cp1252, text.cp1252) << "bytes whatever they are, a NUL too";
}

// Every prefix of a request, and the request with a byte more, is refused.
TEST(OutputRequestTest, aShortOrLongBufferIsRefused)
{
    const std::string chart = encodeRequest(chartRequest());
    const std::string document = encodeRequest(documentRequest());
    // Size 0 is the empty buffer and the last size is one byte short of the whole, so the cut
    // falls inside each length, count and text in turn.
    for (std::size_t size = 0; size < chart.size(); ++size)
        EXPECT_FALSE(decodeChartPictureRequest(std::string_view(chart).substr(0, size))) << size << " bytes";
    for (std::size_t size = 0; size < document.size(); ++size)
        EXPECT_FALSE(decodeDocumentPdfRequest(std::string_view(document).substr(0, size))) << size << " bytes";
    EXPECT_FALSE(decodeChartPictureRequest(chart + 'x'));
    EXPECT_FALSE(decodeTextPdfRequest(encodeRequest(TextPdfRequest{"a.pdf", "testo"}) + 'x'));
}

// A damaged length must be compared with the bytes that are left before memory is reserved for it.
// Otherwise one changed byte would ask for more memory than any machine has.
TEST(OutputRequestTest, aHugeCountIsRefusedWithoutBeingAllocated)
{
    std::string text = encodeRequest(TextPdfRequest{"a.pdf", "testo"});
    // Index 20 comes after an 8-byte length and the 5 bytes of "a.pdf", at the last and highest
    // byte of the next length. The low byte still says 5, so the length becomes
    // 0x7F00000000000005.
    text[8 + 5 + 7] = '\x7F';  // the text's length: about 9e18 bytes
    EXPECT_FALSE(decodeTextPdfRequest(text));
    std::string document = encodeRequest(documentRequest());
    // The path "documento.pdf" has 13 bytes, so this is the high byte of the count that follows
    // it, which grows by 2^62. Such a count times an element size of 4 is 2^64, which wraps to 0
    // in 64 bits, so a check by multiplication could be fooled.
    document[8 + 13 + 7] = '\x40';  // the number of fonts
    EXPECT_FALSE(decodeDocumentPdfRequest(document));
}

TEST(OutputRequestTest, aFailureArrivesWhole)
{
    Error fault = Error::found(Fault::tooManyChartValues, "Troppi valori", "Y", 250, 200);
    fault.row = 3;
    fault.column = 4;
    const Error system = Error::fromErrno(ENOSPC);
    // This error has a code of the iostream category and no message of its own.
    const Error other{std::make_error_code(std::io_errc::stream), {}};
    const struct {
        Error sent;
        // The message expected after the trip. It differs from the one sent just in the last case,
        // where the empty message is replaced by the text of the code.
        std::string reason;
    } cases[] = {{fault, "Troppi valori"}, {system, system.message}, {other, other.code.message()}};
    for (const auto& [sent, message] : cases) {
        const Error received = decodeError(encodeError(sent));
        EXPECT_EQ(received.message, message);
        EXPECT_EQ(received.fault, sent.fault);
        EXPECT_EQ(received.subject, sent.subject);
        EXPECT_EQ(received.count, sent.count);
        EXPECT_EQ(received.limit, sent.limit);
        EXPECT_EQ(received.row, sent.row);
        EXPECT_EQ(received.column, sent.column);
    }
    // A code made from errno comes back equal, so the receiver can still test it against std::errc
    // conditions, as the next line does.
    EXPECT_EQ(decodeError(encodeError(system)).code, system.code);
    EXPECT_EQ(decodeError(encodeError(Error::fromErrno(EACCES))).code, std::errc::permission_denied);
    EXPECT_FALSE(decodeError(encodeError(other)).code) << "a category of its own travels as its message";

    const std::string bytes = encodeError(fault);
    // decodeError returns an Error and not a result that may fail, so damage is itself reported as
    // an error: no fault, and a message that says so. One missing byte is enough, and an empty
    // buffer gets the same answer.
    const Error damaged = decodeError(bytes.substr(0, bytes.size() - 1));
    EXPECT_EQ(damaged.fault, Fault::none);
    EXPECT_NE(damaged.message.find("damaged"), std::string::npos) << damaged.message;
    EXPECT_NE(decodeError({}).message.find("damaged"), std::string::npos);
}

}  // namespace
}  // namespace selvio::outputs
