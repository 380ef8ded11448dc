/*
 * Each label is kept current along two paths. Layout and colour events on a box or its question
 * queue a single placeAll, which works out geometry and then text; a textChanged signal goes
 * straight to showValue and leaves the geometry alone. Both act only while m_shown is set, and
 * both read m_lookup, which setShown replaces before it places anything. Labels are made on first
 * need and afterwards only hidden or shown again.
 */
#include "MaskValueLabels.h"

#include "DefaultPlaces.h"
#include "widgets/WindowUnits.h"
#include "output/QtText.h"
#include "core/workspace/Workspace.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>

namespace selvio::app {

namespace {

constexpr int kGap = 4;  // pixels between a box and its label, and before the next control

// QRect::bottom() is top + height - 1 and both tests are strict, so touching rows stay apart: with
// a at top 10 and height 20, bottom is 29, and b counts at top 28 but not at 29.
bool sameRow(const QRect& a, const QRect& b)
{
    return a.top() < b.bottom() && b.top() < a.bottom();
}

}  // namespace

MaskValueLabels::MaskValueLabels(QWidget& area, const MaskFields& mask, const WindowUnits& units,
                                 const Workspace& workspace)
    : m_area(area), m_mask(mask), m_units(units), m_workspace(workspace)
{
    // Slot 0 stays null, so a field number indexes the vector directly.
    m_labels.assign(kMaskSlots, nullptr);
    for (int i = 1; i < kMaskSlots; ++i) {
        QLineEdit* box = m_mask.text2(i);
        box->installEventFilter(this);
        // The question is watched too, since its colours are copied and its left edge can end a
        // label's space.
        m_mask.label2(i)->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, [this, i] {
            if (m_shown)
                showValue(i);
        });
    }
}

QLabel* MaskValueLabels::labelOf(int field) const
{
    return field >= 1 && field < kMaskSlots ? m_labels[static_cast<std::size_t>(field)] : nullptr;
}

void MaskValueLabels::setShown(bool shown)
{
    m_shown = shown;
    // Must precede placeAll, because place asks the lookup which fields have labels.
    m_lookup = shown ? stats::LabelledValues(m_workspace) : stats::LabelledValues();
    placeAll();
}

bool MaskValueLabels::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::PaletteChange:  // the question's colours, which the label wears
        if (m_shown)
            placeSoon();
        break;
    default:
        break;
    }
    // The base filter returns false, so the watched widget still handles the event itself.
    return QObject::eventFilter(watched, event);
}

void MaskValueLabels::placeSoon()
{
    // A layout moves every box: place the labels once, after the last move.
    if (m_placing)
        return;
    m_placing = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared first, so a move during placeAll can queue another round. m_shown is tested
        // again because setShown(false) may have run while the timer waited.
        m_placing = false;
        if (m_shown)
            placeAll();
    });
}

void MaskValueLabels::placeAll()
{
    for (int i = 1; i < kMaskSlots; ++i)
        place(i);
}

QLabel& MaskValueLabels::labelFor(int field)
{
    QLabel*& label = m_labels[static_cast<std::size_t>(field)];
    if (!label) {
        label = new QLabel(&m_area);
        label->setObjectName(QStringLiteral("valueLabel(%1)").arg(field));
        label->setTextFormat(Qt::PlainText);
        // Under the boxes, so under everything built after the mask.
        label->stackUnder(m_mask.text2(1));
    }
    return *label;
}

void MaskValueLabels::place(int field)
{
    const QLineEdit& box = *m_mask.text2(field);
    // isHidden rather than isVisible: a box counts as present even before its window is on screen.
    const bool wanted = m_shown && field <= m_workspace.numCampi && !box.isHidden() && m_lookup.longestLabel(field) > 0;
    if (!wanted) {
        if (QLabel* label = labelOf(field))
            label->hide();
        return;
    }
    const QRect at = box.geometry();
    // QRect::right() is the last pixel inside, hence the + 1: a box at x 100, 50 wide, has right
    // 149 and its label starts at 154. A control of that row at 300 then ends the label at 296,
    // 142 wide.
    const int left = at.right() + 1 + kGap;
    int right = std::min(m_units.x(places::kMaskRight), m_area.width());
    for (int j = 1; j <= m_workspace.numCampi; ++j) {
        for (const QWidget* other : {static_cast<const QWidget*>(m_mask.text2(j)),
                                     static_cast<const QWidget*>(m_mask.label2(j))}) {
            if (other == &box || other->isHidden())
                continue;
            const QRect there = other->geometry();
            // left - kGap is the first pixel past the box, so a control touching the box also
            // counts; the width then comes out negative and is clamped to 0 below.
            if (there.left() >= left - kGap && sameRow(at, there))
                right = std::min(right, there.left() - kGap);
        }
    }
    QLabel& label = labelFor(field);
    // In the colours of the field's question, which suit the mask's background, and in
    // italics: a label is not the record's text.
    const QLabel& question = *m_mask.label2(field);
    QFont font = question.font();
    font.setItalic(true);
    label.setFont(font);
    label.setPalette(question.palette());
    label.setAutoFillBackground(question.autoFillBackground());
    label.setGeometry(left, at.top(), std::max(0, right - left), at.height());
    // Comes after setFont and setGeometry, because the text is cut by the label's font and width.
    showValue(field);
}

void MaskValueLabels::showValue(int field)
{
    QLabel* label = labelOf(field);
    if (!label || m_lookup.longestLabel(field) == 0)
        return;
    const std::string* text = m_lookup.labelOf(field, toCp1252(m_mask.text2(field)->text()));
    const QString whole = text ? fromCp1252(*text) : QString();
    label->setToolTip(whole);
    label->setText(QFontMetrics(label->font()).elidedText(whole, Qt::ElideRight, label->width()));
    const bool room = label->width() > QFontMetrics(label->font()).averageCharWidth();
    // A value without a label gives an empty text, and a label no wider than one average character
    // could show little but the ellipsis; both are hidden.
    label->setVisible(room && !whole.isEmpty() && !m_mask.text2(field)->isHidden());
}

}  // namespace selvio::app
