#pragma once
// The file types the file dialogs list: Qt's Italian translation names folders and drives
// only in the file dialog's own words ("Cartella", "Unità"), not in those of the icon
// provider that fills the type column, which stay English. This provider takes the dialog's
// words; a file's type is its MIME comment, in the language of the system's locale.

#include <QFileIconProvider>

namespace selvio::app {

class FolderTypeNames final : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override;
};

}  // namespace selvio::app
