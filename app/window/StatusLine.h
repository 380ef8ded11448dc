#pragma once
// The status line Label16 stands beside the found count Label3, in the right column. A text
// wider than its place (the name of a file converted or imported, say) wraps there: the label
// grows upward by the lines it needs and the result lists above it end where it begins, so the
// whole text reads and no control is covered. A short text, or a hidden label, puts the label
// back on its one line and the lists back to their own foot.

#include <QLabel>
#include <QObject>
#include <QRect>

#include "widgets/WindowUnits.h"

#include <array>

namespace selvio::app {

// The status line's label: a text on more than one line wraps at blanks, or anywhere in a
// word (a file name) longer than the line.
class StatusLabel : public QLabel {
public:
    using QLabel::QLabel;
    // The lines the text takes when wrapped to `width` pixels.
    int wrappedLines(int width) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class StatusLineFit : public QObject {
    Q_OBJECT

public:
    // A child of `status`; it follows the count's line, the label's text and the lists' places.
    StatusLineFit(StatusLabel& status, QWidget& count, std::array<QWidget*, 2> lists, const WindowUnits& units);

    void refit();

protected:
    bool eventFilter(QObject*, QEvent* event) override;

private:
    StatusLabel& m_status;
    QWidget& m_count;
    std::array<QWidget*, 2> m_lists;
    std::array<QRect, 2> m_listPlaces;  // where the lists were put, before any giving way
    std::array<QRect, 2> m_listsFitted;  // where the fit left them: a list elsewhere was put there since
    WindowUnits m_units;
    bool m_fitting = false;
};

// Sets the status line's text and shows it, fitted to its text.
void showStatusText(QLabel& status, const QString& text);

}  // namespace selvio::app
