/*
 * Handles drags over the client area through an event filter. Enter and move events are answered
 * by accepts, a drop by drop; both look for a dragged control first and for a local file second. A
 * control is moved at once, while a file is opened by a queued call.
 */
#include "WindowDrops.h"

#include "widgets/ControlDragging.h"
#include "FileOpening.h"
#include "MaskArea.h"
#include "output/QtText.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace selvio::app {

WindowDrops::WindowDrops(MaskArea& area, FileOpening& opening) : m_area(area), m_opening(opening)
{
    // Without this Qt sends the area no drag events, and the filter would see none.
    m_area.setAcceptDrops(true);
    m_area.installEventFilter(this);
}

QWidget* WindowDrops::draggedControl(const QMimeData& mime) const
{
    QWidget* control = ControlDragging::draggedControl(mime, m_area);
    // Only what lies directly on the client area moves about it.
    return control && control->parentWidget() == &m_area ? control : nullptr;
}

std::optional<std::string> WindowDrops::droppedFile(const QMimeData& mime)
{
    // Links that are not local are skipped: a web address followed by a local file still gives the
    // file.
    for (const QUrl& url : mime.urls())
        if (url.isLocalFile())
            return toPath(url.toLocalFile());
    return std::nullopt;
}

bool WindowDrops::accepts(const QMimeData& mime) const
{
    return draggedControl(mime) || droppedFile(mime);
}

bool WindowDrops::drop(const QMimeData& mime, QPoint at)
{
    if (QWidget* control = draggedControl(mime)) {
        Form_DragDrop(*control, at);
        return true;
    }
    // The queued call keeps its own copy of the path, since this one is gone when it runs; Qt
    // drops the call if this object is destroyed first.
    if (auto path = droppedFile(mime)) {
        // Opened once the drop is over, so that the dragging program is not held up by
        // an error message.
        QMetaObject::invokeMethod(
            this, [this, file = *path] { m_opening.openChosenFile(file); }, Qt::QueuedConnection);
        return true;
    }
    return false;
}

bool WindowDrops::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &m_area)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        // In Qt the enter and move events derive from QDropEvent, so one cast serves all three.
        auto* drag = static_cast<QDropEvent*>(event);
        const QMimeData* mime = drag->mimeData();
        const bool taken = mime && (event->type() == QEvent::Drop ? drop(*mime, drag->position().toPoint())
                                                                  : accepts(*mime));
        if (taken)
            drag->acceptProposedAction();
        else
            drag->ignore();
        // Refused drags end here too, so the area's own handlers do not see them.
        return true;
    }
    default:
        return false;
    }
}

void WindowDrops::Form_DragDrop(QWidget& control, QPoint at)
{
    control.move(at);
    // Raised so that it does not land underneath its siblings.
    control.raise();
}

}  // namespace selvio::app
