/*
 * Shows a chart scene without scroll bars, fitted to the view, and signals when saving is chosen.
 */
#include "ChartArea.h"

#include <QContextMenuEvent>
#include <QMenu>

namespace selvio::app {

ChartArea::ChartArea(QWidget* parent) : QGraphicsView(parent)
{
    setScene(&m_scene);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
}

void ChartArea::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    // Laid out before fitInView(), which reads the scene's rectangle.
    m_scene.layoutArea(viewport()->size());
    fitInView(m_scene.sceneRect());
}

void ChartArea::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* save = menu.addAction(QStringLiteral("salva grafico"));
    // exec() returns null for a dismissed menu, which never equals save.
    if (menu.exec(event->globalPos()) == save)
        emit saveRequested();
}

}  // namespace selvio::app
