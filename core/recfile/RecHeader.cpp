#include "RecHeader.h"

#include "RecordLayout.h"

#include <string>

namespace selvio::recfile {

namespace {

// Header lines are scanned no further than their longest allowed length and a CR LF.
constexpr long long kHeaderScanLimit = kMaxHeaderLineBytes + 2;

// Both tests are needed: 65537 characters and an LF fit within the scan limit and are not cut, yet
// are one character too long. Exactly 65536 characters with CR LF pass.
bool tooLong(const LineRead& read)
{
    return read.cut || read.bytes - read.lineEndBytes > kMaxHeaderLineBytes;
}

Error tooLongError(long long lineNumber)
{
    return Error::found(Fault::headerLineTooLong,
                        "la riga " + std::to_string(lineNumber) + " dell'intestazione supera i " +
                            std::to_string(kMaxHeaderLineBytes) + " caratteri",
                        {}, lineNumber, static_cast<long long>(kMaxHeaderLineBytes));
}

}  // namespace

Result<HeaderLine1> readHeaderLine1(RecordFile& file, long long& next)
{
    std::string line;
    // Line 1 is short in every real file; keep enough for any plausible one.
    auto read = file.readLine(0, 4096, line, kHeaderScanLimit);
    if (!read)
        return read.error();
    // Zero bytes means the end of the file. An empty first line still consumes its line end and is
    // refused later by parseHeaderLine1 for lacking a blank.
    if (read->bytes == 0)
        return Error::found(Fault::emptyFile, "il file è vuoto");
    if (tooLong(*read))
        return tooLongError(1);
    next = read->bytes;
    return parseHeaderLine1(line);
}

std::optional<FirstRecord> measureFirstRecord(RecordFile& file, long long offset, long long lines)
{
    if (lines <= 0)
        return std::nullopt;
    RecordRead first;
    // A failed read and a record with too few lines are treated alike: there is nothing to
    // measure.
    if (!file.readRecord(offset, lines, false, first, kNoScanLimit) || first.lines != lines)
        return std::nullopt;
    FirstRecord measured{first.bytes, first.lastLineEndBytes};
    // No line end means the file stops right after record 1: 80 bytes read are then measured as
    // 82.
    if (measured.lineEndBytes == 0) {
        measured.lineEndBytes = 2;
        measured.bytesPerRecord += 2;
    }
    return measured;
}

Result<RecHeader> readFieldDefinitions(RecordFile& file, const HeaderLine1& line1, long long offset)
{
    RecHeader header;
    header.line1 = line1;
    std::string line;
    for (long long i = 0; i < line1.fieldCount; ++i) {
        // Past kMaxFields the width alone is needed; it ends at column 40, so 64 characters are
        // enough.
        const std::size_t keep = header.fields.size() < kMaxFields ? 1 << 16 : 64;
        auto read = file.readLine(offset, keep, line, kHeaderScanLimit);
        if (!read || read->bytes == 0)
            break;
        if (tooLong(*read))
            return tooLongError(i + 2);
        offset += read->bytes;
        FieldDefinition def = parseFieldDefinition(line);
        header.recordLength += fieldWidth(def.lungCampo);
        ++header.definedFields;
        if (header.fields.size() < kMaxFields)
            header.fields.push_back(std::move(def));
    }
    // offset is 0-based and dataStart 1-based: definitions ending at offset 120 give 121.
    header.dataStart = offset + 1;
    header.recordLines = linesForLength(header.recordLength);
    // Without a measurable record 1, bytesPerRecord stays 0 and lineEndBytes stays 2.
    if (const auto first = measureFirstRecord(file, offset, header.recordLines)) {
        header.bytesPerRecord = first->bytesPerRecord;
        header.lineEndBytes = first->lineEndBytes;
    }
    return header;
}

Result<RecHeader> readHeader(RecordFile& file)
{
    long long next = 0;
    auto line1 = readHeaderLine1(file, next);
    if (!line1)
        return line1.error();
    return readFieldDefinitions(file, *line1, next);
}

Result<long long> countRecords(RecordFile& file, long long dataStart, long long bytesPerRecord,
                               long long lineEndBytes)
{
    auto extent = file.extent();
    if (!extent)
        return extent.error();
    // A last record without its line end is short by these bytes; they are passed on so that the
    // count can allow for them.
    const long long missing = extent->endsWithLineEnd ? 0 : lineEndBytes;
    return recordCount(extent->size, dataStart, bytesPerRecord, missing);
}

Result<long long> countRecords(RecordFile& file, const RecHeader& header)
{
    return countRecords(file, header.dataStart, header.bytesPerRecord, header.lineEndBytes);
}

}  // namespace selvio::recfile
