#pragma once
// How the window's grid draws the text of a cell, a heading included: from the cell's left
// edge after a small padding, centred in height, on one line and never elided. A text wider
// than its cell is cut at the cell's edge, as a grid does; so that no number is ever cut
// (a count of 1130 cut to "113" would read as a wrong count), the grid widens a column to
// its widest number (NumberWidth). The view publishes the padding as its property
// "cellTextPadding", for whoever reads what it draws.

#include <QString>

#include <string_view>

class QColor;
class QFontMetrics;
class QPainter;
class QRect;

namespace selvio::app {

inline constexpr int kGridTextPadding = 2;  // pixels before a cell's text, and room after it

void drawGridText(QPainter& painter, const QRect& cell, const QString& text, const QColor& colour);

// Whether `text`, drawn in a cell `width` pixels wide, is cut at the cell's edge.
bool gridTextCut(const QFontMetrics& metrics, int width, const QString& text);

// A text that reads as a number as a whole: blanks around it, an optional sign, digits with
// at most one decimal point or comma.
bool readsAsNumber(std::string_view text);

// The pixels a cell needs to show a number whole, padding included, in the font measured:
// every digit counted as wide as the widest digit, so that a column of a million numbers is
// measured without asking the font a million times.
class NumberWidth {
public:
    explicit NumberWidth(const QFontMetrics& metrics);
    // 0 for a text that does not read as a number.
    int of(std::string_view text) const;

private:
    int m_digit = 0, m_blank = 0, m_minus = 0, m_plus = 0, m_point = 0, m_comma = 0;
};

}  // namespace selvio::app
