#pragma once
// A quick reading of the records of a project's <Records> element straight from the XML's
// bytes, for the plain form EpiData writes: <Record status="...">text</Record>, blanks
// between them. It decodes the five named entities and character references and ends lines
// as XML does, and checks what an XML parser would check of them (UTF-8, the characters XML
// allows, no "]]>"). Anything else (a comment, a CDATA section, another element, an unknown
// entity, a record over the size limit) it leaves, at the start of that record, to the XML
// parser, which then reads or refuses it as it does any XML.

#include <cstddef>
#include <string>
#include <string_view>

namespace selvio::epx {

struct ScannedRecord {
    std::string_view text;  // decoded: into the bytes scanned, or into `copied`
    std::string copied;
    std::string status;  // the status (or st) attribute, decoded; empty when none
    long long linesBefore = 0;  // line ends from where the scan began to the record's "<"
    long long lines = 0;        // line ends within the record
    std::size_t end = 0;        // where the record ends in the bytes
};

enum class Scanned {
    record,    // one record read into the ScannedRecord
    closing,   // "</Records" follows (after blanks): the XML parser takes it from `end`
    more,      // the bytes end within the record: give more
    other,     // something else: the XML parser takes it from `end`
};

// Reads the record that starts at bytes[at] (blanks first allowed). `maxText` bounds the
// decoded text. A record not `wanted` is only passed over: its text is not decoded nor
// checked (the records of a dataset read twice are checked on the reading that keeps them).
// On `closing` and `other`, `end` is where the parser resumes, past the blanks.
Scanned scanRecord(std::string_view bytes, std::size_t at, std::size_t maxText, bool wanted, ScannedRecord& out);

}  // namespace selvio::epx
