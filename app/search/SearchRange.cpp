/*
 * Handles the boxes and menu items that set the record range of a search and of the record print.
 * Signals cover Enter and text changes, while an event filter supplies the clicks and the focus
 * move that QLineEdit does not signal. The total search writes its range straight into the
 * workspace; the partial one only shows the frame with empty boxes. Each last-record box is
 * checked against the workspace's record count whenever its text changes.
 */
#include "SearchRange.h"

#include "core/text/NumberText.h"
#include "core/text/NumericValue.h"
#include "output/QtText.h"
#include "widgets/PrintWindow.h"
#include "window/MenuItems.h"
#include "window/WindowResets.h"
#include "core/workspace/Workspace.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace selvio::app {

namespace {

// A last record above the record count becomes the record count.
void capAtRecordCount(QLineEdit& box, long long numRekord)
{
    // With 250 records, a typed 999 is replaced by 250. setText sends textChanged again and so
    // re-enters this function, but 250 is not above 250, and the recursion stops there.
    if (text::numericValue(toCp1252(box.text())) > static_cast<double>(numRekord))
        box.setText(fromUtf8(text::decimalText(numRekord)));
}

}  // namespace

SearchRange::SearchRange(const RangeWidgets& widgets, MenuItems& menus, Workspace& workspace, WindowResets& resets,
                         std::function<void()> recordRangePrint)
    : m_widgets(widgets),
      m_menus(menus),
      m_workspace(workspace),
      m_resets(resets),
      m_recordRangePrint(std::move(recordRangePrint))
{
    m_menus.bind(MenuName::rictot, this, &SearchRange::rictot_Click);
    m_menus.bind(MenuName::ricparz, this, &SearchRange::ricparz_Click);
    m_menus.bind(MenuName::norec, this, &SearchRange::norec_Click);
    const RangeWidgets& c = m_widgets;
    for (QLineEdit* box : {c.Text3, c.Text4, c.Text8, c.Text9})
        box->installEventFilter(this);
    connect(c.Text3, &QLineEdit::returnPressed, this, &SearchRange::Text3_KeyPress);
    // textChanged also fires for text set by code, so the cap holds for more than typing.
    connect(c.Text4, &QLineEdit::textChanged, this, &SearchRange::Text4_Change);
    connect(c.Text8, &QLineEdit::returnPressed, this, &SearchRange::Text8_KeyPress);
    connect(c.Text9, &QLineEdit::textChanged, this, &SearchRange::Text9_Change);
    connect(c.Text9, &QLineEdit::returnPressed, this, &SearchRange::Text9_KeyPress);
}

bool SearchRange::eventFilter(QObject* watched, QEvent* event)
{
    const RangeWidgets& c = m_widgets;
    if (event->type() == QEvent::FocusIn && watched == c.Text3) {
        // Only the user's own move into the box starts a clean mask: a refused search
        // that puts the focus there keeps its selection and texts.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Other reasons, such as the window becoming active again, leave the mask alone.
        if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
            reason == Qt::ShortcutFocusReason)
            Text3_GotFocus();
    }
    // The type is tested before the cast, as only a mouse event may be read as one. The filter
    // returns false on each path, so the box still gets the event and places its cursor.
    if (event->type() != QEvent::MouseButtonPress || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        return false;
    if (watched == c.Text3)
        Text3_Click();
    else if (watched == c.Text4)
        Text4_Click();
    else if (watched == c.Text8)
        Text8_Click();
    else if (watched == c.Text9)
        Text9_Click();
    return false;
}

void SearchRange::rictot_Click()
{
    // Only checking the item clears the partial search, but the range below is set to all records
    // on either click. The end is the record count at that moment.
    if (m_menus.isChecked(MenuName::rictot))
        m_menus.setChecked(MenuName::ricparz, false);
    Workspace& ws = m_workspace;
    ws.daRekord = 1;
    ws.aRekord = ws.numRekord;
    m_widgets.Frame3->hide();
}

void SearchRange::ricparz_Click()
{
    // Checked explicitly because a click on the item when it is already on would switch it off; a
    // repeated click just starts a new range with empty boxes.
    m_menus.setChecked(MenuName::ricparz, true);
    m_menus.setChecked(MenuName::rictot, false);
    const RangeWidgets& c = m_widgets;
    c.Frame3->show();
    c.Frame3->raise();
    c.Text3->clear();
    c.Text4->clear();
}

void SearchRange::norec_Click()
{
    m_widgets.Label17->setVisible(m_menus.isChecked(MenuName::norec));
}

void SearchRange::Text3_Click()
{
    m_widgets.Text3->clear();
    m_widgets.Text4->clear();
}

void SearchRange::Text3_GotFocus()
{
    m_resets.azzeravar();
    m_resets.cancella();
}

void SearchRange::Text3_KeyPress()
{
    m_widgets.Text4->setFocus();
}

void SearchRange::Text4_Change()
{
    capAtRecordCount(*m_widgets.Text4, m_workspace.numRekord);
}

void SearchRange::Text4_Click()
{
    // Only the end is emptied, so a start already typed in Text3 is kept; a click in Text3 empties
    // both.
    m_widgets.Text4->clear();
}

void SearchRange::Text8_Click()
{
    m_widgets.Text8->clear();
    m_widgets.Text9->clear();
}

void SearchRange::Text8_KeyPress()
{
    m_widgets.Text9->setFocus();
}

void SearchRange::Text9_Change()
{
    capAtRecordCount(*m_widgets.Text9, m_workspace.numRekord);
}

void SearchRange::Text9_Click()
{
    const RangeWidgets& c = m_widgets;
    c.Text5->hide();
    c.Text5->clear();
    c.Text9->clear();
}

void SearchRange::Text9_KeyPress()
{
    // An empty std::function throws when called, so Enter does nothing if no print was given.
    if (!m_widgets.Text9->text().isEmpty() && m_recordRangePrint)
        m_recordRangePrint();
}

}  // namespace selvio::app
