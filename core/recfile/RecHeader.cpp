#include "RecHeader.h"

#include "RecordLayout.h"

#include <string>

namespace selvio::recfile {

Result<HeaderLine1> readHeaderLine1(RecordFile& file, long long& next)
{
    std::string line;
    // Line 1 is short in every real file; keep enough for any plausible one.
    auto read = file.readLine(0, 4096, line);
    if (!read)
        return read.error();
    if (read->bytes == 0)
        return Error::withMessage("il file è vuoto");
    next = read->bytes;
    return parseHeaderLine1(line);
}

RecHeader readFieldDefinitions(RecordFile& file, const HeaderLine1& line1, long long offset)
{
    RecHeader header;
    header.line1 = line1;
    std::string line;
    for (long long i = 0; i < line1.fieldCount; ++i) {
        const std::size_t keep = header.fields.size() < kMaxFields ? 1 << 16 : 64;
        auto read = file.readLine(offset, keep, line);
        if (!read || read->bytes == 0)
            break;
        offset += read->bytes;
        FieldDefinition def = parseFieldDefinition(line);
        header.recordLength += fieldWidth(def.lungCampo);
        ++header.definedFields;
        if (header.fields.size() < kMaxFields)
            header.fields.push_back(std::move(def));
    }
    header.dataStart = offset + 1;
    header.recordLines = linesForLength(header.recordLength);

    RecordRead first;
    if (file.readRecord(offset, header.recordLines, false, first) && first.lines == header.recordLines) {
        header.bytesPerRecord = first.bytes;
        header.lineEndBytes = first.lastLineEndBytes;
        if (header.lineEndBytes == 0 && header.recordLines > 0) {
            // Record 1 is the last one and lacks its line end: measure it as if the CR LF
            // were there, so that records EpiData appends later are located correctly.
            header.lineEndBytes = 2;
            header.bytesPerRecord += 2;
        }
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
    const long long missing = extent->endsWithLineEnd ? 0 : lineEndBytes;
    return recordCount(extent->size, dataStart, bytesPerRecord, missing);
}

Result<long long> countRecords(RecordFile& file, const RecHeader& header)
{
    return countRecords(file, header.dataStart, header.bytesPerRecord, header.lineEndBytes);
}

}  // namespace selvio::recfile
