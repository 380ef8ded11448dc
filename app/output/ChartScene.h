#pragma once
// The chart area: one or more column charts side by side under one title, drawn on a
// graphics scene that the window's chart view shows and that the command line renders
// without a window. Charts are added from the core's chart data; a frequency chart added
// to an area that holds one already stands beside it until the area is emptied.
//
// The picture of the area is exported at the area's size in the window (128 by 41 window
// units, 1024 by 656 pixels at 96 dpi) through the atomic write: JPEG, or PNG for a path
// ending in ".png".

#include "core/Result.h"
#include "core/office/ChartData.h"

#include <QGraphicsScene>
#include <QSize>

#include <string>
#include <vector>

class QChart;
class QGraphicsSimpleTextItem;

namespace selvio::output {

inline constexpr QSize kChartPictureSize{1024, 656};

class ChartScene final : public QGraphicsScene {
    Q_OBJECT
public:
    explicit ChartScene(QObject* parent = nullptr);
    ~ChartScene() override;

    // Empties the chart area: no chart, no title.
    void clearArea();
    // Adds a chart of clustered columns holding `data`'s series and categories.
    QChart& addChart(const office::ChartData& data);
    const std::vector<QChart*>& charts() const { return m_charts; }

    void showLegend();
    // The area's title, shown above the charts; empty hides it.
    void setTitle(const QString& title);
    QString title() const;

    // Lays the title and the charts out over an area of `size`.
    void layoutArea(QSizeF size);
    QSizeF areaSize() const { return m_size; }

    // The area drawn at `size` (laid out anew for it, then back to the view's size).
    QImage picture(QSize size = kChartPictureSize);
    Status savePicture(const std::string& path, QSize size = kChartPictureSize);

private:
    void relayout() { layoutArea(m_size); }

    std::vector<QChart*> m_charts;
    QGraphicsSimpleTextItem* m_title = nullptr;
    QSizeF m_size{kChartPictureSize};
};

// Writes `image` to `path` through the atomic write: PNG for ".png", JPEG otherwise.
Status saveImageAtomically(const QImage& image, const std::string& path);

// The command line's chart: the data under its title, as one picture file.
Status writeChartPicture(const office::ChartData& data, const std::string& titleUtf8, const std::string& path);

}  // namespace selvio::output
