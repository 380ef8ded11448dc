/*
 * Changes a widget's colours by copying its palette, setting the roles concerned and giving the
 * copy back, so that its other roles keep their values. setNormalButtonColour undoes
 * setButtonColour.
 */
#include "WidgetColours.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace selvio::app {

void setLabelColours(QLabel& label, const QColor& text, const QColor& background)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Window, background);
    label.setPalette(palette);
    // A plain label does not fill its background by default, so the Window colour would not show
    // without this.
    label.setAutoFillBackground(true);
}

void setLabelTextColour(QLabel& label, const QColor& text)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, text);
    label.setPalette(palette);
}

void setBoxColours(QLineEdit& box, const QColor& text, const QColor& background)
{
    QPalette palette = box.palette();
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Base, background);
    box.setPalette(palette);
}

void setBoxBackground(QLineEdit& box, const QColor& background)
{
    QPalette palette = box.palette();
    palette.setColor(QPalette::Base, background);
    box.setPalette(palette);
}

void setButtonColour(QPushButton& button, const QColor& background)
{
    QPalette palette = button.palette();
    palette.setColor(QPalette::Button, background);
    button.setPalette(palette);
    button.setAutoFillBackground(true);
}

void setNormalButtonColour(QPushButton& button)
{
    // An empty palette drops every colour set on the button itself, which then takes its colours
    // from its parent or the application again.
    button.setPalette(QPalette());
    button.setAutoFillBackground(false);
}

}  // namespace selvio::app
