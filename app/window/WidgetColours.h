#pragma once
// Text and background colours of the mask's labels and boxes and of the buttons, set on the
// widget's own palette so that nothing else changes with them.

#include <QColor>

class QLabel;
class QLineEdit;
class QPushButton;

namespace selvio::app {

void setLabelColours(QLabel& label, const QColor& text, const QColor& background);
// Text colour only; the label stays transparent.
void setLabelTextColour(QLabel& label, const QColor& text);
void setBoxColours(QLineEdit& box, const QColor& text, const QColor& background);
void setBoxBackground(QLineEdit& box, const QColor& background);
// The button's own colour, or the system's normal button colour.
void setButtonColour(QPushButton& button, const QColor& background);
void setNormalButtonColour(QPushButton& button);

}  // namespace selvio::app
