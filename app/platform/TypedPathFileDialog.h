#pragma once
// Qt's file dialog, taking a path typed whole into its name box, absolute or relative to the
// folder on show, as every desktop program does. Qt's own dialog replaces a typed path that
// names an entry of the model by that entry's bare name while its completer has the focus,
// and then looks for the bare name in the folder on show: the typed path is lost. This
// dialog keeps what the person typed and takes it at the accept.

#include <QFileDialog>

namespace selvio::app {

class TypedPathFileDialog final : public QFileDialog {
public:
    TypedPathFileDialog(QWidget* parent, const QString& caption, const QString& start, const QString& filter);

    // The file chosen, once the dialog was accepted; empty otherwise.
    QString chosenFile() const;

    void accept() override;

private:
    // The path the person typed, when the box now shows only its last part.
    QString typedWholePath() const;

    QString m_typed;
    QString m_chosen;
};

}  // namespace selvio::app
