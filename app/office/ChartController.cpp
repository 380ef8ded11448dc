/*
 * Draws a counted statistic table as a frequency or cross-table chart, asks for its title, and
 * saves the chart area as a picture. drawChart picks the kind from the checked menu items and
 * passes the workspace to one of two drawing methods, which build the chart data before touching
 * the scene. Both report trouble through failed, whose flag m_failed drawChart turns into its
 * return value.
 */
#include "ChartController.h"

#include "widgets/ChartArea.h"
#include "SourceFileRefusal.h"
#include "core/office/ChartData.h"
#include "platform/Dialogs.h"
#include "widgets/FlexGrid.h"
#include "output/QtText.h"
#include "window/MenuItems.h"
#include "core/workspace/Workspace.h"

#include <QtCharts/QChart>

namespace selvio::app {

namespace {

using enum MenuName;

constexpr std::string_view kErrorPrefix = "Errore!! ";
constexpr std::string_view kPictureFilter = "Immagine JPEG (*.jpg)|*.jpg|Immagine PNG (*.png)|*.png";

}  // namespace

ChartController::ChartController(ChartArea& chart, FlexGrid& grid, MenuItems& menus, const Workspace& workspace,
                                 platform::Dialogs& dialogs)
    : m_chart(chart), m_grid(grid), m_menus(menus), m_workspace(workspace), m_dialogs(dialogs)
{
    m_menus.bind(GrafImpost, this, &ChartController::GrafImpost_Click);
    connect(&m_chart, &ChartArea::saveRequested, this, &ChartController::saveChart);
}

void ChartController::GrafImpost_Click()
{
    // The chart option and the spreadsheet option exclude each other; the spreadsheet controller
    // does the same from its side.
    if (m_menus.isChecked(MenExcel))
        m_menus.setChecked(MenExcel, false);
}

office::ChartOptions ChartController::chartOptions() const
{
    return {.sommcamp = m_menus.isChecked(sommcamp), .valueLabels = m_menus.isChecked(etichette)};
}

bool ChartController::drawChart(const Workspace& ws)
{
    // Cleared first, so that a failure from an earlier table does not make this one return false.
    // With neither mode checked nothing is drawn and the result is true.
    m_failed = false;
    m_chart.show();
    if (m_menus.isChecked(tabella))
        Window_OnLoad(ws);
    else if (m_menus.isChecked(freq))
        BindChartToArrays(ws);
    return !m_failed;
}

void ChartController::BindChartToArrays(const Workspace& ws)
{
    const auto data = office::frequencyChart(ws, chartOptions());
    if (!data) {
        failed(data.error().message);
        return;
    }
    m_chart.scene().addChart(*data);
    askTitle(*data);
}

void ChartController::Window_OnLoad(const Workspace& ws)
{
    const auto data = office::crossTableChart(ws, chartOptions());
    if (!data) {
        failed(data.error().message);
        return;
    }
    output::ChartScene& scene = m_chart.scene();
    // The cross table replaces the charts already there, while the frequency chart is added beside
    // them.
    scene.clearArea();
    scene.addChart(*data);
    scene.showLegend();
    askTitle(*data);
}

void ChartController::askTitle(const office::ChartData& data)
{
    // A cancelled prompt counts as an empty answer; chartTitle settles the final text from the
    // answer and the data.
    const std::string answer = m_dialogs.input(office::kChartTitlePrompt).value_or(std::string());
    m_chart.scene().setTitle(fromUtf8(office::chartTitle(answer, data)));
}

void ChartController::failed(std::string_view description)
{
    m_failed = true;
    m_dialogs.message(std::string(kErrorPrefix) + std::string(description), platform::Icon::Critical,
                      platform::Buttons::Ok);
    m_chart.hide();
    m_grid.hide();
    m_chart.clearArea();
}

void ChartController::saveChart()
{
    const auto path = m_dialogs.saveFile({"salva grafico", std::string(kPictureFilter), m_workspace.nomeFileBase + "chart.jpg"});
    if (!path || refusedAsDataFile(m_dialogs, *path, m_workspace.nomeFile))
        return;
    // The picture format follows the ending of the path, not the filter chosen in the dialog.
    if (const Status saved = m_chart.scene().savePicture(*path); !saved)
        m_dialogs.message(std::string(kErrorPrefix) + saved.error().message, platform::Icon::Critical,
                          platform::Buttons::Ok);
}

}  // namespace selvio::app
