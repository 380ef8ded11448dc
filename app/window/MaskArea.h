#pragma once
// The client area of the main window: every control is placed on it in window units. It
// paints its own background colour (the window colour of the display scheme) without
// handing that colour down to the controls on it.

#include <QColor>
#include <QWidget>

namespace selvio::app {

class MaskArea final : public QWidget {
    Q_OBJECT
public:
    explicit MaskArea(QWidget* parent = nullptr);

    QColor background() const { return m_background; }
    void setBackground(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_background;
};

}  // namespace selvio::app
