#pragma once
// The text of one project record taken apart into its ID=value pairs, in either syntax:
//   quoted: ID=value;ID="text";... where a text in double quotes may hold ";", "=" and any
//           character; a doubled quote inside it is one quote, and a quote not followed by
//           ";" or the end is taken as it is;
//   commas: ID=value,ID=value,... with unquoted values and "\," for a comma inside one.
// A piece without "=" is skipped. Values come back as written, unescaped. Each byte of the
// text is looked at a bounded number of times: a record of any length splits in linear time.

#include "Project.h"

#include <string>
#include <string_view>
#include <vector>

namespace selvio::epx {

struct RecordPair {
    std::string_view id;  // into the record's text
    // The value: a view into the record's text, or into `unescaped` when the text holds it
    // with escapes.
    std::string_view value() const { return m_owned ? std::string_view(unescaped) : m_raw; }

    std::string unescaped;
    std::string_view m_raw;
    bool m_owned = false;
};

// Fills `pairs` (its strings are reused from call to call) and returns how many it holds.
// The pairs view `text`, which must outlive them.
std::size_t splitRecordText(std::string_view text, RecordSyntax syntax, std::vector<RecordPair>& pairs);

}  // namespace selvio::epx
