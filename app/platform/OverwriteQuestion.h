#pragma once
// The question every output asks before it replaces a file that is there, in the same words
// and under the same title: "il file PATH esiste già ...sovrascrivere il file esistente?".

#include "platform/Dialogs.h"

#include <string>

namespace selvio::platform {

// true when the person answers Yes: the output may replace `path`.
inline bool replaceExistingFile(Dialogs& dialogs, const std::string& path)
{
    return dialogs.message("il file " + path + " esiste già ...sovrascrivere il file esistente?", Icon::Exclamation,
                           Buttons::YesNo, "Attenzione!!") == Answer::Yes;
}

}  // namespace selvio::platform
