#pragma once
// The field names of an import after the cleaning of each heading (cleanFieldName): equal
// non-empty names get the running count of such names as a suffix, all but the last copy;
// then every name is made one EpiData accepts, unique and not empty.
//
// The cleaning alone can leave a name empty (a heading of signs only, "???") or equal to
// another (headings et1, eta, eta give et1, et1, eta). An empty name becomes "campo" and the
// column number; a name equal to an earlier one gets the first digit suffix that makes it
// unique, within the 10 characters of a name. The names so changed are listed, for the
// import's message.

#include <string>
#include <string_view>
#include <vector>

namespace selvio::import {

inline constexpr std::size_t kFieldNameLength = 10;

struct RenamedField {
    int column = 0;    // 1-based
    std::string name;  // the name it was given
    bool operator==(const RenamedField&) const = default;
};

// `names` are the cleaned names of columns 1 .. n, in order; they are changed in place.
std::vector<RenamedField> finishFieldNames(std::vector<std::string>& names);

}  // namespace selvio::import
