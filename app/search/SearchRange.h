#pragma once
// The record range of a search and of the record print: the options "ricerca totale",
// "ricerca parziale" (with the frame "intervallo rekord", Text3 .. Text4) and "no rek.canc.
// EpiData" (with its mark Label17), and the boxes of both ranges. A last record typed above
// the record count is lowered to it. The record print itself belongs to the print commands:
// Enter in Text9 hands the range to the print given at construction. Never fails. Owned by the
// SearchController; the widgets belong to the window.

#include <QObject>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;

namespace selvio {
struct Workspace;
}

namespace selvio::app {

class MenuItems;
class PrintWindow;
class WindowResets;

// The widgets of both ranges: the frame "intervallo rekord" Frame3 with the search range
// Text3 .. Text4, the record print's range Text8 .. Text9 and its print window Text5, and the
// mark Label17 of "no rek.canc. EpiData".
struct RangeWidgets {
    QGroupBox* Frame3 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLineEdit* Text8 = nullptr;
    QLineEdit* Text9 = nullptr;
    PrintWindow* Text5 = nullptr;
    QLabel* Label17 = nullptr;
};

class SearchRange final : public QObject {
    Q_OBJECT
public:
    // `recordRangePrint` prints the records from the number in Text8 to the number in Text9.
    SearchRange(const RangeWidgets& widgets, MenuItems& menus, Workspace& workspace, WindowResets& resets,
                std::function<void()> recordRangePrint);

    void rictot_Click();
    void ricparz_Click();
    void norec_Click();

    void Text3_Click();
    void Text3_GotFocus();
    void Text3_KeyPress();
    void Text4_Change();
    void Text4_Click();

    void Text8_Click();
    void Text8_KeyPress();
    void Text9_Change();
    void Text9_Click();
    void Text9_KeyPress();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RangeWidgets m_widgets;
    MenuItems& m_menus;
    Workspace& m_workspace;
    WindowResets& m_resets;
    std::function<void()> m_recordRangePrint;
};

}  // namespace selvio::app
