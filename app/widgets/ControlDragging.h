#pragma once
// Lets the user move panels and result lists about the window with the mouse. A drag starts
// with Ctrl held and the left button pressed anywhere on such a control, or with a left
// press on a panel's own surface (its title and border, where a click does nothing else),
// once the mouse has moved the system's drag distance. A plain click inside a control
// stays an ordinary click. The drag carries the control's object name; whoever takes the
// drop (the window, the grid) finds the control by that name and moves it. The controls
// stay owned by the window; this only watches their mouse events.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <initializer_list>

class QMimeData;
class QMouseEvent;
class QWidget;

namespace selvio::app {

inline constexpr const char* kControlMimeType = "application/x-selvio-control";

class ControlDragging final : public QObject {
    Q_OBJECT
public:
    explicit ControlDragging(std::initializer_list<QWidget*> controls);

    // What a drag of `control` carries.
    static QMimeData* mimeFor(const QWidget& control);
    // The control a drag carries, looked up among the descendants of `root`; nullptr when
    // the drag is something else (a file, a text) or names no control there.
    static QWidget* draggedControl(const QMimeData& mime, const QWidget& root);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The draggable control `watched` belongs to, or nullptr.
    QWidget* controlOf(QObject* watched) const;
    bool pressStartsDrag(const QWidget& control, const QObject& watched, const QMouseEvent& press) const;
    void startDrag(QWidget& control);

    QList<QWidget*> m_controls;
    QPointer<QWidget> m_pressed;
    QPoint m_pressAt;
};

}  // namespace selvio::app
