/*
 * Keeps the path a user typed into the name box when the box has since been cut down to the bare
 * file name. The constructor records the typing, accept() settles the choice from it, and
 * chosenFile() is read once the dialog has ended.
 */
#include "TypedPathFileDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace selvio::app {

TypedPathFileDialog::TypedPathFileDialog(QWidget* parent, const QString& caption, const QString& start,
                                         const QString& filter)
    : QFileDialog(parent, caption, start, filter)
{
    // Qt's own dialog has the name box; a native one, where the platform gives it, does not.
    if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        connect(name, &QLineEdit::textEdited, this, [this](const QString& text) { m_typed = text; });
}

QString TypedPathFileDialog::chosenFile() const
{
    if (result() != QDialog::Accepted)
        return {};
    if (!m_chosen.isEmpty())
        return m_chosen;
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

QString TypedPathFileDialog::typedWholePath() const
{
    const auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!name || m_typed.isEmpty() || name->text() == m_typed || !m_typed.contains(QLatin1Char('/')))
        return {};
    const QFileInfo typed(directory().absoluteFilePath(m_typed));
    if (name->text() != typed.fileName() || typed.isDir())
        return {};
    if (acceptMode() == QFileDialog::AcceptOpen ? !typed.isFile() : !typed.dir().exists())
        return {};
    return typed.absoluteFilePath();
}

void TypedPathFileDialog::accept()
{
    m_chosen = typedWholePath();
    if (m_chosen.isEmpty()) {
        QFileDialog::accept();
        return;
    }
    // Ends the dialog directly, since QFileDialog::accept() would go by the name left in the box.
    QDialog::accept();
}

}  // namespace selvio::app
