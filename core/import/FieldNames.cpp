/*
 * Makes a list of column names unique and non-empty in three passes over the same vector. The
 * first numbers repeated names, the second fills the empty ones, and the third settles what still
 * collides. The third has to come last, because both earlier passes can produce a name that
 * another column already has. Only the last two passes record their changes in the list returned.
 */
#include "FieldNames.h"

#include "core/text/NumberText.h"

#include <algorithm>

namespace selvio::import {
namespace {

bool taken(const std::vector<std::string>& names, std::string_view name, std::size_t except)
{
    for (std::size_t i = 0; i < names.size(); ++i)
        if (i != except && names[i] == name)
            return true;
    return false;
}

void noteRenamed(std::vector<RenamedField>& renamed, std::size_t index, const std::string& name)
{
    const int column = static_cast<int>(index) + 1;
    // A column filled in by the second pass can be renamed again by the third; it keeps one entry,
    // with the final name.
    const auto known = std::find_if(renamed.begin(), renamed.end(), [&](const RenamedField& r) { return r.column == column; });
    if (known != renamed.end())
        known->name = name;
    else
        renamed.push_back({column, name});
}

}  // namespace

std::vector<RenamedField> finishFieldNames(std::vector<std::string>& names)
{
    std::vector<RenamedField> renamed;
    // The cleaning's suffix: all but the last of equal names take the running count in
    // place of their last characters. Empty names are left to the next step.
    long long duplicates = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string& name = names[i];
        // Only later names are looked at, so the last copy stays whole: eta, eta, eta become et1,
        // et2, eta. The count runs on across different names.
        if (name.empty() || !std::any_of(names.begin() + static_cast<std::ptrdiff_t>(i) + 1, names.end(),
                                         [&](const std::string& later) { return later == name; }))
            continue;
        const std::string d = text::decimalText(++duplicates);
        name = name.substr(0, name.size() > d.size() ? name.size() - d.size() : 0) + d;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) {
            names[i] = "campo" + text::decimalText(static_cast<long long>(i) + 1);
            noteRenamed(renamed, i, names[i]);
        }
    }
    // What the suffix left equal to an earlier name gets the first free digit suffix.
    for (std::size_t i = 1; i < names.size(); ++i) {
        const auto earlier = names.begin() + static_cast<std::ptrdiff_t>(i);
        if (std::find(names.begin(), earlier, names[i]) == earlier)
            continue;
        const std::string base = names[i];
        for (long long k = 1;; ++k) {
            const std::string d = text::decimalText(k);
            // The base is cut only when the digits would not fit: et1 becomes et11, while a base
            // of 10 characters keeps 9 before a one-digit suffix. The candidate is checked against
            // later names too, so it creates no new clash.
            std::string candidate = base.substr(0, std::min(base.size(), kFieldNameLength - d.size())) + d;
            if (!taken(names, candidate, i)) {
                names[i] = std::move(candidate);
                break;
            }
        }
        noteRenamed(renamed, i, names[i]);
    }
    // The third pass may add a column that lies before ones the second pass has listed.
    std::sort(renamed.begin(), renamed.end(), [](const RenamedField& a, const RenamedField& b) { return a.column < b.column; });
    return renamed;
}

}  // namespace selvio::import
