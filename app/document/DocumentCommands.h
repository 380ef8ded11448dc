#pragma once
// The document template and its merge: the setup mode ("imposta documento"), in which the
// user writes the template in Textcomunic and field clicks insert placeholders, left with
// the question whether to save it; the document view ("documento"), in which every record
// shown is merged into the template by the core's elabcom; and the font dialog on a
// double-click in the document box. The stored template is Textserb; it changes only by a
// Yes when leaving setup and by the open of a file. Saving goes through the print commands'
// matrice. Nothing here fails but that write, which reports itself. The window owns this
// controller and the widgets.

#include "platform/Dialogs.h"

#include <QObject>

#include <optional>

class QGroupBox;
class QTextEdit;

namespace selvio {
struct Workspace;
}

namespace selvio::app {

struct MaskFields;
class MenuItems;
class PrintCommands;
struct PrintSettings;
class WindowResets;
class WindowUnits;

// The widgets of the document: the mask whose values it merges, the frame "Documento"
// Frame9 with the document box Textcomunic, and the stored template Textserb.
struct DocumentWidgets {
    const MaskFields* mask = nullptr;
    QGroupBox* Frame9 = nullptr;
    QTextEdit* Textcomunic = nullptr;
    QTextEdit* Textserb = nullptr;
};

class DocumentCommands final : public QObject {
    Q_OBJECT
public:
    DocumentCommands(const DocumentWidgets& widgets, MenuItems& menus, const WindowUnits& units, Workspace& workspace,
                     platform::Dialogs& dialogs, PrintSettings& printSettings, WindowResets& resets,
                     PrintCommands& print);

    void impostadoc_Click();
    void documento_Click();
    // Merges the record shown in the mask into the document box; browsing and the result
    // lists ask for it each time they show a record.
    void elabcom();
    // The double-click in Textcomunic: the font dialog for the selected text.
    void Textcomunic_DblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Layout { setup, view };
    void place(Layout layout);
    void setMenusEnabled(bool enabled);
    void copyTemplateToDocument();

    DocumentWidgets m_widgets;
    MenuItems& m_menus;
    const WindowUnits& m_units;
    Workspace& m_workspace;
    platform::Dialogs& m_dialogs;
    PrintSettings& m_printSettings;
    WindowResets& m_resets;
    PrintCommands& m_print;
    std::optional<platform::FontChoice> m_lastFont;  // the font dialog's last answer
};

}  // namespace selvio::app
