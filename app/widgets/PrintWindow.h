#pragma once
// The print window (Text5): a read-only view of the print text held in the core's line
// store. It paints only the lines in sight, in a fixed-pitch font, so a print of millions of
// lines costs its bytes and one offset per line and scrolls at once; nothing is cut, however
// long the print. The text is Windows-1252 bytes with CR LF line ends, shown as such.

#include "core/print/PrintLines.h"

#include <QAbstractScrollArea>

#include <optional>
#include <string>
#include <string_view>

namespace selvio::app {

class PrintWindow final : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PrintWindow(QWidget* parent = nullptr);

    void clear();
    void append(std::string_view cp1252);

    const print::PrintLines& lines() const { return m_lines; }
    std::string text() const { return m_lines.text(); }
    bool isEmpty() const { return m_lines.empty(); }
    // Line i as shown.
    QString lineText(std::size_t i) const;
    // The first line in sight.
    std::size_t firstVisibleLine() const;
    // Scrolls so that line i is the first in sight, as far as the scroll bar goes.
    void scrollToLine(std::size_t i);
    // The line at `y` of the viewport; nullopt below the last line.
    std::optional<std::size_t> lineAt(int y) const;
    // Changes with every clear and append: who filled the window can tell it still shows its text.
    unsigned long long contentsVersion() const { return m_version; }

signals:
    // A double click with the left button on a line.
    void lineDoubleClicked(std::size_t line);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void updateScrollBars();
    int lineHeight() const;
    int linesInSight() const;

    print::PrintLines m_lines;
    std::size_t m_widestLine = 0;  // in characters
    unsigned long long m_version = 0;
};

}  // namespace selvio::app
