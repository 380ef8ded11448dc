/*
 * Asks the user through modal Qt dialogs and turns each outcome into plain platform values. A call
 * converts its texts and paths to QString, runs the dialog over m_parent and converts the result
 * back; a cancel comes back as nullopt, except in the message box, where it is one of the answers.
 * Nothing is kept between calls but the parent and the icon provider, so a choice that a later
 * dialog should start from has to be passed in by the caller.
 */
#include "QtDialogs.h"

#include "NameFilter.h"
#include "TypedPathFileDialog.h"
#include "output/QtText.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <QColorDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace selvio::app {

namespace {

QString titleOrName(std::string_view title)
{
    return fromUtf8(title.empty() ? platform::kApplicationName : title);
}

QMessageBox::Icon qtIcon(platform::Icon icon)
{
    switch (icon) {
    case platform::Icon::Information: return QMessageBox::Information;
    case platform::Icon::Exclamation: return QMessageBox::Warning;
    case platform::Icon::Critical: return QMessageBox::Critical;
    case platform::Icon::Question: return QMessageBox::Question;
    case platform::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qtButtons(platform::Buttons buttons)
{
    switch (buttons) {
    case platform::Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case platform::Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case platform::Buttons::Ok: break;
    }
    return QMessageBox::Ok;
}

// Takes the button that exec() reports. Closing a box without pressing a button reports its escape
// button, which Qt finds as Cancel for OkCancel, No for YesNo and the single button for Ok; a
// dismissed YesNo question thus counts as No.
platform::Answer answerOf(int button)
{
    switch (button) {
    case QMessageBox::Cancel: return platform::Answer::Cancel;
    case QMessageBox::Yes: return platform::Answer::Yes;
    case QMessageBox::No: return platform::Answer::No;
    default: return platform::Answer::Ok;
    }
}

// An empty path is how the file dialogs report a cancel; it becomes nullopt instead of a choice of
// nothing.
std::optional<std::string> chosenPath(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    return toPath(path);
}

QFont qtFont(const platform::FontChoice& choice)
{
    QFont font(fromUtf8(choice.family));
    // Qt refuses a size of zero or below with a warning; skipping the call leaves the default
    // font's size in place.
    if (choice.pointSize > 0)
        font.setPointSizeF(choice.pointSize);
    font.setBold(choice.bold);
    font.setItalic(choice.italic);
    font.setUnderline(choice.underline);
    font.setStrikeOut(choice.strikeOut);
    return font;
}

}  // namespace

QtDialogs::QtDialogs() = default;
QtDialogs::~QtDialogs() = default;

platform::Answer QtDialogs::message(std::string_view text, platform::Icon icon, platform::Buttons buttons,
                                    std::string_view title)
{
    // m_parent is a QPointer: once the window is destroyed it reads as null, and the box opens
    // without a parent instead of on a dangling pointer.
    QMessageBox box(qtIcon(icon), titleOrName(title), fromUtf8(text), qtButtons(buttons), m_parent);
    return answerOf(box.exec());
}

std::optional<std::string> QtDialogs::input(std::string_view prompt, std::string_view title,
                                            std::string_view initial)
{
    bool ok = false;
    const QString text = QInputDialog::getText(m_parent, titleOrName(title), fromUtf8(prompt),
                                               QLineEdit::Normal, fromUtf8(initial), &ok);
    // The flag, not the text, tells a cancel apart: OK on an empty box returns an empty string, a
    // cancel nullopt.
    if (!ok)
        return std::nullopt;
    return toUtf8(text);
}

std::optional<std::size_t> QtDialogs::chooseItem(std::string_view prompt, const std::vector<std::string>& items,
                                                 std::string_view title)
{
    QStringList texts;
    for (const std::string& item : items)
        texts << fromUtf8(item);
    bool ok = false;
    const QString chosen = QInputDialog::getItem(m_parent, titleOrName(title), fromUtf8(prompt), texts, 0, false, &ok);
    // getItem hands back a text, so its position is searched: with the entries A, B, C a choice of
    // B gives 1. Both tests below count: after a cancel the initial entry still comes back and
    // would be found at 0, and an empty list gives a text found nowhere, so the position is -1.
    const qsizetype at = texts.indexOf(chosen);
    if (!ok || at < 0)
        return std::nullopt;
    return static_cast<std::size_t>(at);
}

std::optional<std::string> QtDialogs::openFile(const platform::FileDialogRequest& request)
{
    // The filters are joined with the separator QFileDialog expects between them:
    // Testo|*.txt|Tutti|*.* becomes Testo (*.txt);;Tutti (*.*).
    TypedPathFileDialog dialog(m_parent, fromUtf8(request.title), fromPath(request.fileName),
                               qtNameFilters(fromUtf8(request.filter)).join(QStringLiteral(";;")));
    dialog.setFileMode(QFileDialog::ExistingFile);
    // The dialog only borrows the provider, which is therefore a member that outlives it.
    dialog.setIconProvider(&m_fileTypes);
    // The result of exec() can be dropped, since chosenFile() looks at the dialog's result itself
    // and is empty after a cancel.
    dialog.exec();
    return chosenPath(dialog.chosenFile());
}

std::optional<std::string> QtDialogs::saveFile(const platform::FileDialogRequest& request)
{
    // The writers ask their own overwrite question.
    TypedPathFileDialog dialog(m_parent, fromUtf8(request.title), fromPath(request.fileName),
                               qtNameFilters(fromUtf8(request.filter)).join(QStringLiteral(";;")));
    // The file mode stays at Qt's AnyFile, so a name that does not exist yet is accepted.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setIconProvider(&m_fileTypes);
    dialog.exec();
    return chosenPath(dialog.chosenFile());
}

std::optional<platform::FontChoice> QtDialogs::chooseFont(const platform::FontChoice& start,
                                                          std::string_view title)
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, qtFont(start), m_parent, fromUtf8(title));
    if (!ok)
        return std::nullopt;
    platform::FontChoice chosen;
    if (start.colour) {
        // The colour is part of the one choice: a cancel here cancels the font too.
        const platform::FontColour& from = *start.colour;
        const QColor colour = QColorDialog::getColor(QColor(from.red, from.green, from.blue), m_parent, fromUtf8(title));
        // getColor has no flag for a cancel; an invalid colour is its sign.
        if (!colour.isValid())
            return std::nullopt;
        chosen.colour = platform::FontColour{colour.red(), colour.green(), colour.blue()};
    }
    chosen.family = toUtf8(font.family());
    chosen.pointSize = font.pointSizeF();
    chosen.bold = font.bold();
    chosen.italic = font.italic();
    chosen.underline = font.underline();
    chosen.strikeOut = font.strikeOut();
    return chosen;
}

// The dialog edits the QPrinter it is given, so the start is written into a printer made for this
// call and the choice is read back out of it; a cancel drops the changes together with that
// printer.
std::optional<platform::PrinterChoice> QtDialogs::choosePrinter(const platform::PrinterChoice& start)
{
    QPrinter printer(QPrinter::HighResolution);
    if (start.output == platform::PrintOutput::pdfFile) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fromPath(start.outputFile));
    } else if (!start.printerName.empty()) {
        printer.setPrinterName(fromUtf8(start.printerName));
    }
    // Only 2 means landscape; another number opens as portrait, and the choice read back holds 2
    // or 1.
    printer.setPageOrientation(start.orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setCopyCount(start.copies);
    QPrintDialog dialog(&printer, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    platform::PrinterChoice chosen;
    chosen.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
    chosen.copies = printer.copyCount();
    // Either the PDF file or the printer: the one not chosen leaves nothing behind.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        chosen.output = platform::PrintOutput::pdfFile;
        chosen.outputFile = toPath(printer.outputFileName());
    } else {
        chosen.printerName = toUtf8(printer.printerName());
    }
    return chosen;
}

// The widgets are read after exec() has returned: closing only hides the dialog, so they still
// hold their values. The dialog is their parent and frees them at the end of the call.
std::optional<platform::ComparisonChoice> QtDialogs::chooseComparison(const std::vector<std::string>& fields,
                                                                       std::string_view title)
{
    QDialog dialog(m_parent);
    dialog.setObjectName(QStringLiteral("confronto"));
    dialog.setWindowTitle(titleOrName(title));
    auto* layout = new QVBoxLayout(&dialog);
    auto* keyLabel = new QLabel(QStringLiteral("Campi chiave (vuoto: numero di rekord):"), &dialog);
    auto* keys = new QListWidget(&dialog);
    keys->setObjectName(QStringLiteral("chiavi"));
    keyLabel->setBuddy(keys);
    for (const std::string& field : fields) {
        auto* item = new QListWidgetItem(fromUtf8(field), keys);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        // Without a check state Qt draws no check box, even for an item that is checkable.
        item->setCheckState(Qt::Unchecked);
    }
    // A click or the space bar on a name checks it.
    QObject::connect(keys, &QListWidget::itemActivated, keys, [](QListWidgetItem* item) {
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    auto* ignoreCase = new QCheckBox(QStringLiteral("ignora maiuscole/minuscole"), &dialog);
    ignoreCase->setObjectName(QStringLiteral("maiuscole"));
    auto* skipLabel = new QLabel(QStringLiteral("campi da escludere:"), &dialog);
    auto* skip = new QLineEdit(&dialog);
    skip->setObjectName(QStringLiteral("escludere"));
    skipLabel->setBuddy(skip);
    auto* deleted = new QCheckBox(QStringLiteral("anche i rekord cancellati"), &dialog);
    deleted->setObjectName(QStringLiteral("cancellati"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    for (QWidget* w : std::initializer_list<QWidget*>{keyLabel, keys, ignoreCase, skipLabel, skip, deleted, buttons})
        layout->addWidget(w);
    keys->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    platform::ComparisonChoice choice;
    // Walks the list from top to bottom, so the keys come in the order of the fields, not of the
    // ticking: with A, B, C shown, ticking C and then A gives A, C. Nothing ticked leaves the keys
    // empty, which stands for matching by record number.
    for (int i = 0; i < keys->count(); ++i)
        if (keys->item(i)->checkState() == Qt::Checked)
            choice.keys.push_back(toUtf8(keys->item(i)->text()));
    choice.ignoreCase = ignoreCase->isChecked();
    choice.skip = toUtf8(skip->text());
    choice.deleted = deleted->isChecked();
    return choice;
}

}  // namespace selvio::app
