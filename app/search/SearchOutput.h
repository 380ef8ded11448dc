#pragma once
// One output of the search runs (the print window, the spreadsheet rows, the statistic
// table and record grid, the new .REC files): before each run it puts its sinks into the
// run's set, and once the run is over, before the outcome is shown, it shows what the run
// left in it. The window registers every output once, in a fixed order, and they are asked
// in that order; an output leaves the sinks that are not its own alone.

#include "core/search/SearchSinks.h"

namespace selvio::app {

class SearchOutput {
public:
    virtual ~SearchOutput() = default;
    // Before the check marks are read for the run.
    virtual void contribute(search::SearchSinks& sinks) = 0;
    virtual void finish() {}
};

}  // namespace selvio::app
