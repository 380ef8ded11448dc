/*
 * Packs three kinds of request and an error into one flat string and unpacks them again. Nothing
 * in the bytes names a field, so the order of the calls is the format: a decoder must read exactly
 * what its encoder wrote, in the same order. Encoders append through a ByteWriter. Decoders pull
 * through a ByteReader, which notes damage in a flag and lets the reading run on, so the values
 * count only once a final check finds the buffer whole and used up.
 */
#include "OutputRequest.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

namespace selvio::outputs {

namespace {

constexpr std::string_view kDamaged = "the request to the Qt output module is damaged";

class ByteWriter {
public:
    // Shifting an unsigned copy puts the low byte first on any host and keeps negative values
    // intact. 258 becomes the bytes 2, 1 and six zeros.
    void number(long long value)
    {
        auto bits = static_cast<std::uint64_t>(value);
        for (int i = 0; i < 8; ++i, bits >>= 8)
            m_bytes.push_back(static_cast<char>(bits & 0xFF));
    }
    void flag(bool value) { number(value ? 1 : 0); }
    // The bit pattern travels, not a rounded decimal, so fractions and negative zero come back
    // exactly.
    void real(double value) { number(static_cast<long long>(std::bit_cast<std::uint64_t>(value))); }
    void text(std::string_view value)
    {
        // The length goes first, so a text may hold any byte, zero included, without a terminator.
        number(static_cast<long long>(value.size()));
        m_bytes.append(value);
    }
    // Empties the writer into the result, so it is the last call on it.
    std::string take() { return std::move(m_bytes); }

private:
    std::string m_bytes;
};

class ByteReader {
public:
    // Only a view is kept: the buffer must outlive the reader. Texts are copied out, so a decoded
    // request doesn't depend on it.
    explicit ByteReader(std::string_view bytes) : m_bytes(bytes) {}

    long long number()
    {
        // m_at never passes the end, so this subtraction can't wrap. On failure the position stays
        // put and the caller gets 0.
        if (m_bytes.size() - m_at < 8) {
            m_damaged = true;
            return 0;
        }
        std::uint64_t bits = 0;
        // Goes from the highest byte down, undoing the writer's order. Without the unsigned char
        // cast a byte above 127 could be sign-extended and set all the higher bits.
        for (int i = 7; i >= 0; --i)
            bits = bits << 8 | static_cast<unsigned char>(m_bytes[m_at + static_cast<std::size_t>(i)]);
        m_at += 8;
        return static_cast<long long>(bits);
    }
    bool flag() { return number() != 0; }
    double real() { return std::bit_cast<double>(static_cast<std::uint64_t>(number())); }
    int integer()
    {
        const long long value = number();
        // Checked before narrowing: 2147483648 marks the buffer as damaged instead of wrapping to
        // a negative int.
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            m_damaged = true;
            return 0;
        }
        return static_cast<int>(value);
    }
    // A count of items that take at least `itemBytes` each: never more than the rest holds.
    std::size_t count(std::size_t itemBytes)
    {
        const long long value = number();
        // Dividing the rest avoids the overflow that multiplying a huge count could cause. With 40
        // bytes left and 16 per item, 2 passes and 3 is refused. This bounds the callers' resize
        // before memory is taken; itemBytes must not be 0.
        if (value < 0 || static_cast<unsigned long long>(value) > (m_bytes.size() - m_at) / itemBytes) {
            m_damaged = true;
            return 0;
        }
        return static_cast<std::size_t>(value);
    }
    std::string text()
    {
        // A refused length arrives here as 0, giving an empty text and no further move.
        const std::size_t size = count(1);
        std::string value(m_bytes.substr(m_at, size));
        m_at += size;
        return value;
    }
    // Whole, and nothing left over.
    bool complete() const { return !m_damaged && m_at == m_bytes.size(); }

private:
    std::string_view m_bytes;
    std::size_t m_at = 0;
    bool m_damaged = false;
};

// Last step of the request decoders: the one place where the reader's damage flag, or bytes left
// over, becomes an error and the half-filled request is dropped.
template <class Request>
Result<Request> finished(const ByteReader& in, Request request)
{
    if (!in.complete())
        return Error::withMessage(std::string(kDamaged));
    return request;
}

void writeFormat(ByteWriter& out, const document::CharFormat& format)
{
    out.flag(format.bold);
    out.flag(format.italic);
    out.flag(format.underline);
    out.flag(format.strike);
    out.number(format.font);
    out.number(format.halfPoints);
    out.number(format.colour);
}

// Mirrors writeFormat field by field. Its seven numbers take 56 bytes, which the minimum size of a
// run in decodeDocumentPdfRequest relies on.
document::CharFormat readFormat(ByteReader& in)
{
    document::CharFormat format;
    format.bold = in.flag();
    format.italic = in.flag();
    format.underline = in.flag();
    format.strike = in.flag();
    format.font = in.integer();
    format.halfPoints = in.integer();
    format.colour = in.integer();
    return format;
}

// These values are written into the bytes, so both sides must agree on them. decodeError also uses
// system as the upper bound of what it accepts.
enum class Category : long long { none = 0, generic = 1, system = 2 };

}  // namespace

std::string encodeRequest(const ChartPictureRequest& request)
{
    ByteWriter out;
    out.text(request.path);
    out.text(request.titleUtf8);
    const office::ChartData& data = request.data;
    out.flag(data.crossTable);
    out.number(static_cast<long long>(data.categories.size()));
    for (const std::string& category : data.categories)
        out.text(category);
    out.number(static_cast<long long>(data.series.size()));
    for (const office::ChartSeries& series : data.series) {
        out.text(series.name);
        // Each series carries its own length, so it may differ from the other series and from the
        // number of categories.
        out.number(static_cast<long long>(series.values.size()));
        for (const double value : series.values)
            out.real(value);
    }
    out.flag(data.legend);
    out.text(data.titleJoin);
    out.text(data.titleTail);
    return out.take();
}

std::string encodeRequest(const TextPdfRequest& request)
{
    ByteWriter out;
    out.text(request.path);
    out.text(request.cp1252);
    return out.take();
}

std::string encodeRequest(const DocumentPdfRequest& request)
{
    ByteWriter out;
    out.text(request.path);
    const document::Document& document = request.document;
    out.number(static_cast<long long>(document.fonts.size()));
    for (const document::Font& font : document.fonts) {
        out.text(font.name);
        out.text(font.family);
        out.number(font.charset);
    }
    out.number(static_cast<long long>(document.colours.size()));
    for (const document::Colour& colour : document.colours) {
        out.flag(colour.automatic);
        out.number(colour.red);
        out.number(colour.green);
        out.number(colour.blue);
    }
    out.number(static_cast<long long>(document.paragraphs.size()));
    for (const document::Paragraph& paragraph : document.paragraphs) {
        out.number(static_cast<long long>(paragraph.runs.size()));
        for (const document::TextRun& run : paragraph.runs) {
            writeFormat(out, run.format);
            out.text(run.text);
        }
    }
    return out.take();
}

Result<ChartPictureRequest> decodeChartPictureRequest(std::string_view bytes)
{
    ByteReader in(bytes);
    ChartPictureRequest request;
    request.path = in.text();
    request.titleUtf8 = in.text();
    office::ChartData& data = request.data;
    data.crossTable = in.flag();
    // Even an empty text takes the 8 bytes of its length, hence the minimum here.
    data.categories.resize(in.count(8));
    for (std::string& category : data.categories)
        category = in.text();
    // At least 16 bytes: the length of the name and the count of values.
    data.series.resize(in.count(16));
    for (office::ChartSeries& series : data.series) {
        series.name = in.text();
        series.values.resize(in.count(8));
        for (double& value : series.values)
            value = in.real();
    }
    data.legend = in.flag();
    data.titleJoin = in.text();
    data.titleTail = in.text();
    return finished(in, std::move(request));
}

Result<TextPdfRequest> decodeTextPdfRequest(std::string_view bytes)
{
    ByteReader in(bytes);
    TextPdfRequest request;
    request.path = in.text();
    request.cp1252 = in.text();
    return finished(in, std::move(request));
}

Result<DocumentPdfRequest> decodeDocumentPdfRequest(std::string_view bytes)
{
    ByteReader in(bytes);
    DocumentPdfRequest request;
    request.path = in.text();
    document::Document& document = request.document;
    // At least 24 bytes: two text lengths and the charset. A field added to a font raises this
    // minimum.
    document.fonts.resize(in.count(24));
    for (document::Font& font : document.fonts) {
        font.name = in.text();
        font.family = in.text();
        font.charset = in.integer();
    }
    // Four numbers of 8 bytes; the flag takes a full number too.
    document.colours.resize(in.count(32));
    for (document::Colour& colour : document.colours) {
        colour.automatic = in.flag();
        colour.red = static_cast<std::uint8_t>(in.number());
        colour.green = static_cast<std::uint8_t>(in.number());
        colour.blue = static_cast<std::uint8_t>(in.number());
    }
    document.paragraphs.resize(in.count(8));
    for (document::Paragraph& paragraph : document.paragraphs) {
        // 56 bytes of format plus the 8 of the text's length. Too high a figure here would refuse
        // valid documents with short runs.
        paragraph.runs.resize(in.count(64));
        for (document::TextRun& run : paragraph.runs) {
            run.format = readFormat(in);
            run.text = in.text();
        }
    }
    return finished(in, std::move(request));
}

std::string encodeError(const Error& error)
{
    ByteWriter out;
    Category category = Category::none;
    std::string message = error.message;
    // A code's number means something only within its category, so just the two standard ones,
    // which the other side can name again, are sent as numbers. A code of 0 is no error and stays
    // none.
    if (error.code && error.code.category() == std::generic_category())
        category = Category::generic;
    else if (error.code && error.code.category() == std::system_category())
        category = Category::system;
    else if (error.code && message.empty())
        message = error.code.message();
    out.number(static_cast<long long>(category));
    // The number of a code from another category is dropped, since the reader could not tell what
    // it belongs to. Its text replaces the message only when that was empty.
    out.number(category == Category::none ? 0 : error.code.value());
    out.text(message);
    out.number(static_cast<long long>(error.fault));
    out.text(error.subject);
    out.number(error.count);
    out.number(error.limit);
    out.number(error.row);
    out.number(error.column);
    return out.take();
}

// Damage comes back as an ordinary Error too, so a caller can tell it from a transported one only
// by its message.
Error decodeError(std::string_view bytes)
{
    ByteReader in(bytes);
    Error error;
    const long long category = in.number();
    const int value = in.integer();
    // Category none leaves the code unset, and value is ignored.
    if (category == static_cast<long long>(Category::generic))
        error.code = std::error_code(value, std::generic_category());
    else if (category == static_cast<long long>(Category::system))
        error.code = std::error_code(value, std::system_category());
    error.message = in.text();
    const long long fault = in.number();
    // The cast would turn 256 into 0, so the wide number is kept and its range checked below.
    error.fault = static_cast<Fault>(static_cast<unsigned char>(fault));
    error.subject = in.text();
    error.count = in.number();
    error.limit = in.number();
    error.row = in.number();
    error.column = in.number();
    // Tested after all the reads, because an unknown category passes the branches above unnoticed.
    if (!in.complete() || fault < 0 || fault > std::numeric_limits<unsigned char>::max() || category < 0 ||
        category > static_cast<long long>(Category::system))
        return Error::withMessage("the Qt output module's failure report is damaged");
    return error;
}

}  // namespace selvio::outputs
