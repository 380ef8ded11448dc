#pragma once
// The office outputs (.xlsx, the chart picture, the imported .rec) never replace the open
// data file nor its companion files: a target that names one under any spelling is refused
// with the message the new .rec files give.

#include "core/export/RecExport.h"
#include "platform/Dialogs.h"

#include <string>

namespace selvio::app {

// true, after telling the user, when `target` is the data file `dataFile` or a companion.
inline bool refusedAsDataFile(platform::Dialogs& dialogs, const std::string& target, const std::string& dataFile)
{
    const Status refused = recexport::refuseDataFileOutput(target, dataFile);
    if (refused)
        return false;
    dialogs.message(refused.error().message, platform::Icon::Critical, platform::Buttons::Ok);
    return true;
}

}  // namespace selvio::app
