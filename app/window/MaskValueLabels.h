#pragma once
// The labels of the current values in the record mask: while they are shown, beside each
// labelled field's box stands the label of the value in the box, in the space to the box's
// right up to the next control of that row (a question or a box) or the window's right
// column, cut with an ellipsis to fit; its tooltip holds the whole label. They follow the
// boxes: a new value (navigation, a pick from the lists, typing) relabels its field, and a
// move of the mask (sliders, scroll, a new layout) places them again. Hidden, nothing of the
// mask changes. The labels are children of the client area, stacked under the boxes so the
// panels and views above the mask stay above them too. Owned by the window.

#include "MaskFields.h"
#include "core/stats/LabelledValues.h"

#include <QObject>

#include <vector>

class QLabel;

namespace selvio {
struct Workspace;
}

namespace selvio::app {

class WindowUnits;

class MaskValueLabels final : public QObject {
    Q_OBJECT
public:
    MaskValueLabels(QWidget& area, const MaskFields& mask, const WindowUnits& units,
                    const Workspace& workspace);

    // Shows the labels of the open file's fields, looked up again, or hides them all.
    void setShown(bool shown);
    bool shown() const { return m_shown; }

    // The label beside field `field`'s box; null when none was ever made for it.
    QLabel* labelOf(int field) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeAll();
    void placeSoon();
    void place(int field);
    void showValue(int field);
    QLabel& labelFor(int field);

    QWidget& m_area;
    const MaskFields& m_mask;
    const WindowUnits& m_units;
    const Workspace& m_workspace;
    stats::LabelledValues m_lookup;
    std::vector<QLabel*> m_labels;  // by field number; null until a field needs one
    bool m_shown = false;
    bool m_placing = false;  // a new placing waits in the event queue
};

}  // namespace selvio::app
