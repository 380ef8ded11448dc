/*
 * Watches the mouse events of a set of controls and turns a press followed by a long enough move
 * into a drag. eventFilter() remembers the pressed control and the place, and startDrag() sends
 * the control's object name, which draggedControl() turns back into a widget on the receiving
 * side. Each control therefore needs a name that is not empty and is unique below the root
 * searched.
 */
#include "ControlDragging.h"

#include <QApplication>
#include <QDrag>
#include <QGroupBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>

namespace selvio::app {

ControlDragging::ControlDragging(std::initializer_list<QWidget*> controls) : m_controls(controls)
{
    for (QWidget* control : m_controls) {
        // Only inner widgets that exist now are watched; children added later get no filter.
        control->installEventFilter(this);
        // Lists and text boxes take their mouse events on inner widgets (the viewport).
        for (QWidget* inner : control->findChildren<QWidget*>())
            inner->installEventFilter(this);
    }
}

QMimeData* ControlDragging::mimeFor(const QWidget& control)
{
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(kControlMimeType), control.objectName().toUtf8());
    // The caller owns the result; startDrag() passes it on to the QDrag.
    return mime;
}

QWidget* ControlDragging::draggedControl(const QMimeData& mime, const QWidget& root)
{
    const QString type = QString::fromLatin1(kControlMimeType);
    if (!mime.hasFormat(type))
        return nullptr;
    const QString name = QString::fromUtf8(mime.data(type));
    if (name.isEmpty())
        return nullptr;
    return root.findChild<QWidget*>(name);
}

QWidget* ControlDragging::controlOf(QObject* watched) const
{
    for (QWidget* control : m_controls)
        if (watched == control || control->isAncestorOf(qobject_cast<QWidget*>(watched)))
            return control;
    return nullptr;
}

bool ControlDragging::pressStartsDrag(const QWidget& control, const QObject& watched, const QMouseEvent& press) const
{
    if (press.button() != Qt::LeftButton)
        return false;
    if (press.modifiers() & Qt::ControlModifier)
        return true;
    // A panel's own surface: its title and border, not the controls inside it.
    return &watched == &control && qobject_cast<const QGroupBox*>(&control) != nullptr;
}

bool ControlDragging::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(event);
        QWidget* control = controlOf(watched);
        m_pressed = control && pressStartsDrag(*control, *watched, *press) ? control : nullptr;
        m_pressAt = press->globalPosition().toPoint();
        return false;
    }
    case QEvent::MouseMove: {
        auto* move = static_cast<QMouseEvent*>(event);
        if (!m_pressed || !(move->buttons() & Qt::LeftButton))
            return false;
        // Moves below the distance are swallowed, so the control does not start selecting
        // meanwhile. With a distance of 10, a shift of 4 and 5 pixels (9) waits and one of 6 and 4
        // starts the drag.
        if ((move->globalPosition().toPoint() - m_pressAt).manhattanLength() < QApplication::startDragDistance())
            return true;
        QWidget* control = m_pressed;
        // Cleared before the drag, because exec() runs its own event loop and the release may
        // never reach this filter.
        m_pressed = nullptr;
        startDrag(*control);
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_pressed = nullptr;
        return false;
    default:
        return false;
    }
}

void ControlDragging::startDrag(QWidget& control)
{
    auto* drag = new QDrag(&control);
    drag->setMimeData(mimeFor(control));
    // The picture's corner is where the control's corner will land.
    drag->setPixmap(control.grab());
    drag->setHotSpot(QPoint(0, 0));
    drag->exec(Qt::MoveAction);
}

}  // namespace selvio::app
