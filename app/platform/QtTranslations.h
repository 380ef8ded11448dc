#pragma once
// Qt's own texts in Italian: the standard buttons and dialogs (Sì, No, Annulla, Apri, Salva,
// Stampa) of an Italian program, whatever the system's language. The translations are Qt's
// (qtbase_it.qm, Debian package qt6-translations-l10n); without them Qt speaks English and
// nothing else changes. The program's own texts are Italian already and are not translated.

class QCoreApplication;

namespace selvio::app {

// Installs the translations into `application`, which owns them; false when they are missing.
bool installQtTranslations(QCoreApplication& application);

}  // namespace selvio::app
