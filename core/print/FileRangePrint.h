#pragma once
// The record range print on the open data file ("stampa rekord", Enter in the second range
// box): the file is reopened and recounted through the channel, the typed range checked
// against the new count, and each record of it read the way the search reads records
// (caricastring, the matrix fields only) and printed by printRecordRange.

#include "PrintText.h"
#include "core/Result.h"

#include <string_view>

namespace selvio {
class DataChannel;
struct Workspace;
}  // namespace selvio

namespace selvio::print {

struct RangePrint {
    bool refused = false;  // a bound not above 0 or beyond the record count: nothing printed
    long long printed = 0;
};

// Fails when the file cannot be reopened or a record cannot be read; the records before a
// failing one have been handed to `out`.
Result<RangePrint> printFileRange(Workspace& ws, DataChannel& channel, std::string_view fromText,
                                  std::string_view toText, bool norec, bool capitals, const TextOut& out);

}  // namespace selvio::print
