/*
 * Builds bar charts from chart data, lays them out side by side under an optional title, and
 * renders the scene to an image file. Changes to the charts or the title end in a new layout,
 * which reads m_charts, the title's visibility and a given size. Saving lays the scene out for the
 * picture, restores the shown size, then encodes the image in memory and writes it through an
 * atomic file.
 */
#include "ChartScene.h"

#include "core/files/AtomicWrite.h"

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QPainter>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <string_view>

namespace selvio::output {

namespace {

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool endsWithPng(const std::string& path)
{
    const std::string_view suffix = ".png";
    if (path.size() < suffix.size())
        return false;
    // Compares from the end backwards, folding ASCII capitals of the path to lower case, so
    // "a.PNG" matches as ".png" does.
    return std::equal(suffix.rbegin(), suffix.rend(), path.rbegin(),
                      [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b); });
}

}  // namespace

ChartScene::ChartScene(QObject* parent) : QGraphicsScene(parent)
{
    // The scene owns the title item, which lives as long as the scene does. Hidden while empty, it
    // takes no height in the layout.
    m_title = addSimpleText(QString());
    QFont font = m_title->font();
    font.setPointSizeF(12);
    font.setBold(true);
    m_title->setFont(font);
    m_title->hide();
    setBackgroundBrush(Qt::white);
}

ChartScene::~ChartScene() = default;

void ChartScene::clearArea()
{
    for (QChart* chart : m_charts) {
        // removeItem hands ownership back to the caller, hence the delete. The list must be
        // emptied before setTitle, whose new layout would otherwise reach deleted charts.
        removeItem(chart);
        delete chart;
    }
    m_charts.clear();
    setTitle(QString());
}

QChart& ChartScene::addChart(const office::ChartData& data)
{
    auto* chart = new QChart();
    auto* series = new QBarSeries(chart);
    double highest = 0;
    for (const office::ChartSeries& s : data.series) {
        auto* set = new QBarSet(fromUtf8(s.name), series);
        for (double v : s.values) {
            *set << v;
            highest = std::max(highest, v);
        }
        series->append(set);
    }
    // Qt needs the series in the chart, and an axis added to it, before attachAxis can link the
    // two.
    chart->addSeries(series);
    QStringList categories;
    for (const std::string& c : data.categories)
        categories << fromUtf8(c);
    auto* x = new QBarCategoryAxis(chart);
    x->append(categories);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto* y = new QValueAxis(chart);
    // Values of zero or less would give an empty range, so the axis then runs from 0 to 1 before
    // rounding.
    y->setRange(0, highest > 0 ? highest : 1);
    y->applyNiceNumbers();
    y->setLabelFormat(QStringLiteral("%g"));
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    chart->legend()->setVisible(data.legend);
    chart->setAnimationOptions(QChart::NoAnimation);
    addItem(chart);
    m_charts.push_back(chart);
    relayout();
    return *chart;
}

void ChartScene::showLegend()
{
    for (QChart* chart : m_charts)
        chart->legend()->setVisible(true);
}

void ChartScene::setTitle(const QString& title)
{
    m_title->setText(title);
    m_title->setVisible(!title.isEmpty());
    relayout();
}

QString ChartScene::title() const
{
    return m_title->text();
}

void ChartScene::layoutArea(QSizeF size)
{
    m_size = size;
    setSceneRect(QRectF(QPointF(0, 0), size));
    double top = 0;
    // With an 800 by 600 area and a title 20 high, top is 32; two charts then get 400 by 568 each,
    // at x 0 and 400. A title wider than the area starts at the left edge.
    if (m_title->isVisible()) {
        const QRectF text = m_title->boundingRect();
        m_title->setPos(std::max(0.0, (size.width() - text.width()) / 2), 6);
        top = text.height() + 12;
    }
    if (m_charts.empty())
        return;
    const double width = size.width() / static_cast<double>(m_charts.size());
    for (std::size_t i = 0; i < m_charts.size(); ++i)
        m_charts[i]->setGeometry(QRectF(width * static_cast<double>(i), top, width, std::max(0.0, size.height() - top)));
}

QImage ChartScene::picture(QSize size)
{
    // Kept because layoutArea overwrites m_size; the last call puts the on-screen layout back.
    const QSizeF shown = m_size;
    layoutArea(QSizeF(size));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is returned.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        render(&painter, QRectF(QPointF(0, 0), QSizeF(size)), sceneRect());
    }
    layoutArea(shown);
    return image;
}

Status ChartScene::savePicture(const std::string& path, QSize size)
{
    return saveImageAtomically(picture(size), path);
}

Status saveImageAtomically(const QImage& image, const std::string& path)
{
    auto file = files::AtomicWrite::begin(path);
    if (!file)
        return file.error();
    // A path without the .png ending gives JPEG at quality 90; -1 selects Qt's default for PNG.
    const char* format = endsWithPng(path) ? "PNG" : "JPEG";
    const int quality = endsWithPng(path) ? -1 : 90;
    // Encoded in memory, so that a failed write reaches the user with the system's reason.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format, quality))
        return Error::found(Fault::pictureNotEncoded, "impossibile scrivere l'immagine " + path);
    if (const Status appended = file->append(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        !appended)
        return appended;
    // The earlier returns leave without a commit, which is the step that completes the write.
    return file->commit();
}

Status writeChartPicture(const office::ChartData& data, const std::string& titleUtf8, const std::string& path)
{
    ChartScene scene;
    scene.addChart(data);
    scene.setTitle(fromUtf8(titleUtf8));
    return scene.savePicture(path);
}

}  // namespace selvio::output
