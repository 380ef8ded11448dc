#pragma once
// The window's chart (ChartSpace1): a view of the chart area's scene, which it lays out over
// its own size. "salva grafico" in its context menu asks the chart controller to save the
// picture; the widget does not save it itself.

#include "output/ChartScene.h"

#include <QGraphicsView>

namespace selvio::app {

class ChartArea final : public QGraphicsView {
    Q_OBJECT
public:
    explicit ChartArea(QWidget* parent = nullptr);

    output::ChartScene& scene() { return m_scene; }
    const output::ChartScene& scene() const { return m_scene; }
    void clearArea() { m_scene.clearArea(); }

signals:
    void saveRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    output::ChartScene m_scene;
};

}  // namespace selvio::app
