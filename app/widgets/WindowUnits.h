#pragma once
// Window units to pixels. The window places its elements in character cells: a horizontal
// unit is 1/12 inch and a vertical unit 1/6 inch, at the screen's logical DPI. Every place
// and size the program gives in window units goes through here.

#include <QRect>

class QWidget;

namespace selvio::app {

// A place in window units: left, top, width, height.
struct Place {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

class WindowUnits {
public:
    WindowUnits(double dpiX, double dpiY) : m_dpiX(dpiX), m_dpiY(dpiY) {}
    // The units of the screen the widget is on (the primary screen before it is shown).
    static WindowUnits forWidget(const QWidget& widget);

    int x(double units) const;
    int y(double units) const;
    // Pixels back to window units.
    double unitsX(int pixels) const { return pixels * 12.0 / m_dpiX; }
    double unitsY(int pixels) const { return pixels * 6.0 / m_dpiY; }
    QRect rect(const Place& place) const;

    void place(QWidget& widget, const Place& place) const;
    void move(QWidget& widget, double left, double top) const;

private:
    double m_dpiX;
    double m_dpiY;
};

}  // namespace selvio::app
