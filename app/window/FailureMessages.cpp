/*
 * Puts a fixed opening before the caller's reason and shows both in one critical message.
 */
#include "FailureMessages.h"

#include "platform/Dialogs.h"

#include <string>

namespace selvio::app {

void reportFileError(platform::Dialogs& dialogs, std::string_view reason)
{
    dialogs.message("Errore file !! " + std::string(reason), platform::Icon::Critical, platform::Buttons::Ok);
}

}  // namespace selvio::app
