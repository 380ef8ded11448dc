#pragma once
// Clicking, typing into and leaving the fields of the record mask (Text2(1 .. 200)): the
// click adds the field to the list of the active mode - search fields, print matrix, merge
// fields, sum fields - and colours it so that the user sees what was picked; the first text
// typed fixes the first merge or sum group; a field left turns light yellow and locks. While
// the document template is written ("imposta documento") a click only inserts the field's
// placeholder, and the field stays as it was when left. Also
// the merge option "unisci campi rekord" (unirek_Click). The rules on the lists are the
// core's (FieldSelectionRules); this class reads the check marks and paints.
//
// Typing and the program's own emptying of the boxes (WindowResets::fieldBoxesEmptied) are
// changes of a field's text; the display of a record is not, so it never becomes a
// replacement text. Clicks on a locked (disabled) field do nothing, as for any disabled
// box. Nothing here reports a failure. Owned by the SearchController; the widgets belong
// to the window.

#include "core/search/FieldSelectionRules.h"
#include "window/MaskFields.h"

#include <QObject>

class QLabel;
class QPushButton;
class QTextEdit;

namespace selvio {
struct Workspace;
}

namespace selvio::app {

class FlexGrid;
class MaskArea;
class MenuItems;
class ResultList;
class WindowResets;

// The widgets of the field clicks: the mask; what a click empties, the grid MSFlexGrid1, the
// lists, the captions Label3 and Label8 and the record number Label14; the document
// Textcomunic that takes a merge field's placeholder; the kind caption Label15 the merge
// option sets; the status line Label16, shown at the end of a search; and the button
// Command1, which the merge option focuses.
struct FieldSelectionWidgets {
    const MaskFields* mask = nullptr;
    FlexGrid* MSFlexGrid1 = nullptr;
    ResultList* List1 = nullptr;
    ResultList* List2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label14 = nullptr;
    QTextEdit* Textcomunic = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label16 = nullptr;
    QPushButton* Command1 = nullptr;
};

class FieldSelection final : public QObject {
    Q_OBJECT
public:
    // `area` is the client area, coloured by the counting modes.
    FieldSelection(const FieldSelectionWidgets& widgets, MenuItems& menus, Workspace& workspace, MaskArea& area,
                   WindowResets& resets);

    void Text2_Click(int index);
    void Text2_Change(int index);
    void Text2_LostFocus(int index);
    void unirek_Click();

    search::ClickModes clickModes() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void colourCountingWindow(const QColor& colour);
    // The placeholder of field `index` at the insertion point of the document box, unless
    // that is at the very start of the document.
    void insertPlaceholder(int index);
    // Whether field `index` is in the search selection being built.
    bool isSearchField(int index) const;
    void fieldBoxesEmptied();

    FieldSelectionWidgets m_widgets;
    MenuItems& m_menus;
    Workspace& m_workspace;
    MaskArea& m_area;
    WindowResets& m_resets;
};

}  // namespace selvio::app
