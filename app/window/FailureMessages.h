#pragma once
// The failure message of the commands that read the data file or start EpiData:
// "Errore file !! " followed by the system's description, critical icon, OK button.

#include <string_view>

namespace selvio::platform {
class Dialogs;
}

namespace selvio::app {

void reportFileError(platform::Dialogs& dialogs, std::string_view reason);

}  // namespace selvio::app
