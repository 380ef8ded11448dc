#pragma once
// The fixed texts of the help menu " ?": the guide shown in Text7, the limits shown in
// Text6 and the version caption of Label11.

#include <QString>

namespace selvio::app {

// The program's guide: one paragraph per menu, then the mouse and key shortcuts and the
// search for empty fields.
QString helpText();

// The limits panel, word for word, with CR LF line ends and a leading empty line.
QString limitsText();

QString versionCaption();

}  // namespace selvio::app
