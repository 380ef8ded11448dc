/*
 * Converts window units to whole pixels from the two DPI values the object holds. rect() rounds
 * position and size separately, and place() and move() hand the rounded pixels to a widget.
 */
#include "WindowUnits.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace selvio::app {

WindowUnits WindowUnits::forWidget(const QWidget& widget)
{
    const QScreen* screen = widget.screen() ? widget.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return WindowUnits(96, 96);
    return WindowUnits(screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY());
}

int WindowUnits::x(double units) const
{
    // At 96 DPI a unit is 8 pixels, so 24.125 units give 193.
    return static_cast<int>(std::lround(units * m_dpiX / 12.0));
}

int WindowUnits::y(double units) const
{
    // At 96 DPI a unit is 16 pixels, so 1.2 units, 19.2, round to 19.
    return static_cast<int>(std::lround(units * m_dpiY / 6.0));
}

QRect WindowUnits::rect(const Place& place) const
{
    return QRect(x(place.left), y(place.top), x(place.width), y(place.height));
}

void WindowUnits::place(QWidget& widget, const Place& place) const
{
    widget.setGeometry(rect(place));
}

void WindowUnits::move(QWidget& widget, double left, double top) const
{
    widget.move(x(left), y(top));
}

}  // namespace selvio::app
