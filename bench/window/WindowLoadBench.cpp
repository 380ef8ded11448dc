// The window under load, on the offscreen platform: a search listing a million records, a
// record grid of a million rows, a print window of a million records and a sheet of a
// million cells, each opened (the search run that fills it), scrolled from top to bottom and
// back with a paint at every step, and closed with the window. Prints the wall time of each
// step and the peak resident memory during it. A measurement, not a test: nothing is asserted.
//
//   selvio-window-bench [RECORDS]     (default 1000000; the sheet holds at most 100000 rows)

#include "ScriptedClipboard.h"
#include "ScriptedDialogs.h"
#include "ScriptedLauncher.h"
#include "SurveyOutput.h"

#include "widgets/Spreadsheet.h"
#include "output/PdfPrinter.h"
#include "widgets/PrintWindow.h"
#include "widgets/ResultList.h"
#include "widgets/FlexGrid.h"
#include "core/text/PreparedText.h"
#include "shell/Formstart.h"
#include "window/MenuItems.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace selvio;
using app::MenuName;

// Peak resident memory since the last reset, in MiB (VmHWM; writing 5 to clear_refs resets it).
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }
double peakMiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

void step(const char* output, const char* what, const std::function<void()>& action)
{
    resetPeak();
    const auto start = std::chrono::steady_clock::now();
    action();
    QCoreApplication::processEvents();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-14s %-10s %8.3f s  peak %7.1f MiB\n", output, what, seconds, peakMiB());
    std::fflush(stdout);
}

// From top to bottom in 50 steps and back to the top, painting each view.
void scrollThrough(QAbstractScrollArea& area)
{
    QScrollBar& bar = *area.verticalScrollBar();
    constexpr int kSteps = 50;
    for (int i = 0; i <= 2 * kSteps; ++i) {
        const int at = i <= kSteps ? i : 2 * kSteps - i;
        bar.setValue(static_cast<int>(static_cast<long long>(bar.maximum()) * at / kSteps));
        area.viewport()->repaint();
    }
}

QAbstractScrollArea& scrollAreaOf(QWidget& widget)
{
    if (auto* area = qobject_cast<QAbstractScrollArea*>(&widget))
        return *area;
    return *widget.findChild<QAbstractScrollArea*>();
}

class Bench {
public:
    explicit Bench(std::string data) : m_data(std::move(data)) {}

    // One output: a fresh window on the data file, `prepare` (menu choices), the search that
    // fills the output, the scrolling of `shown`, and the window closed.
    void measure(const char* output, const std::function<void(app::Formstart&)>& prepare,
                 const std::function<QWidget&(app::Formstart&)>& shown, const std::string& file = {})
    {
        test::ScriptedDialogs dialogs;
        test::ScriptedClipboard clipboard;
        test::ScriptedLauncher launcher;
        output::PdfPrinter printer((std::filesystem::temp_directory_path() / "selvio-window-bench.pdf").string());  // nothing is printed
        auto window = std::make_unique<app::Formstart>(dialogs, clipboard, launcher, printer);
        window->show();
        (void)QTest::qWaitForWindowExposed(window.get());
        window->activateWindow();
        step(output, "file open", [&] {
            dialogs.answerNextOpenFile(file.empty() ? m_data : file);
            window->menus().action(MenuName::aprifile)->trigger();
        });
        prepare(*window);
        const int field = fieldNamed(window->workspace(), "COGNOME");
        step(output, "opened", [&] {
            QLineEdit* box = window->text2(field);
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::keyClicks(box, QStringLiteral(" "));
            QTest::keyClick(box, Qt::Key_Return);
        });
        std::printf("%-14s %s\n", output, m_count(*window).c_str());
        step(output, "scrolled", [&] { scrollThrough(scrollAreaOf(shown(*window))); });
        step(output, "closed", [&] { window.reset(); });
        for (const std::string& call : dialogs.unanswered())
            std::printf("%-14s (dialog answered by default: %s)\n", output, call.c_str());
    }

    void countWith(std::function<std::string(app::Formstart&)> count) { m_count = std::move(count); }

    static int fieldNamed(const Workspace& ws, std::string_view name)
    {
        for (int f = 1; f <= ws.numCampi; ++f)
            if (text::trimBlanks(ws.campi[f].nomeCampo10) == name)
                return f;
        return 1;
    }

private:
    std::string m_data;
    std::function<std::string(app::Formstart&)> m_count;
};

// The print matrix of these fields, as the matrix mode picks them: a click on each.
void pickMatrix(app::Formstart& w, std::initializer_list<const char*> names)
{
    w.menus().action(MenuName::impmat)->trigger();
    for (const char* name : names)
        QTest::mouseClick(w.text2(Bench::fieldNamed(w.workspace(), name)), Qt::LeftButton);
    w.menus().action(MenuName::impmat)->trigger();
}

void preferences(app::Formstart& w, std::initializer_list<QCheckBox*> boxes)
{
    w.menus().action(MenuName::preferenze)->trigger();
    for (QCheckBox* box : boxes)
        box->click();
    w.menus().action(MenuName::preferenze)->trigger();
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const long long records = argc > 1 ? std::atoll(argv[1]) : 1000000;
    const long long sheetRecords = std::min<long long>(records, office::kSheetRows - 1);

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "selvio-window-bench";
    std::filesystem::create_directories(folder);
    const std::string data = (folder / "grande.rec").string();
    const std::string sheetData = (folder / "foglio.rec").string();
    const auto made = std::chrono::steady_clock::now();
    if (!data::writeSurveyFile(data, {.records = records}) || !data::writeSurveyFile(sheetData, {.records = sheetRecords})) {
        std::fprintf(stderr, "cannot write %s\n", folder.c_str());
        return 1;
    }
    std::printf("%lld records, %.0f MB, made in %.1f s; sheet file %lld records\n", records,
                static_cast<double>(std::filesystem::file_size(data)) / 1e6,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - made).count(), sheetRecords);
    std::printf("%-14s %-10s %10s  %s\n", "output", "step", "time", "peak resident memory during the step");

    Bench bench(data);
    bench.countWith([](app::Formstart& w) { return std::to_string(w.controls().List1->count()) + " items listed"; });
    bench.measure("search list", [](app::Formstart&) {}, [](app::Formstart& w) -> QWidget& { return *w.controls().List1; });

    bench.countWith([](app::Formstart& w) { return std::to_string(w.controls().MSFlexGrid1->rows()) + " grid rows"; });
    bench.measure("record grid",
                  [](app::Formstart& w) {
                      pickMatrix(w, {"COGNOME", "NOME", "COMUNE"});
                      preferences(w, {w.controls().Check3});
                  },
                  [](app::Formstart& w) -> QWidget& { return *w.controls().MSFlexGrid1; });

    bench.countWith([](app::Formstart& w) {
        return std::to_string(w.controls().Text5->lines().lineCount()) + " print lines";
    });
    bench.measure("print window",
                  [](app::Formstart& w) {
                      pickMatrix(w, {"COGNOME", "NOME", "COMUNE"});
                      w.menus().action(MenuName::stamp2)->trigger();
                  },
                  [](app::Formstart& w) -> QWidget& { return *w.controls().Text5; });

    bench.countWith([](app::Formstart& w) {
        // The record number and the matrix fields: 11 filled columns.
        const long long rows = w.controls().Spreadsheet1->sheet().lastRow();
        return std::to_string(rows) + " sheet rows, " + std::to_string(rows * 11) + " cells filled";
    });
    bench.measure("sheet",
                  [](app::Formstart& w) {
                      pickMatrix(w, {"CODFISC", "COGNOME", "NOME", "SESSO", "DATANASC", "ETA", "INDIRIZZO", "CAP", "COMUNE", "PROVINCIA"});
                      preferences(w, {w.controls().Check3, w.controls().Check4});
                  },
                  [](app::Formstart& w) -> QWidget& { return w.controls().Spreadsheet1->view(); }, sheetData);

    std::filesystem::remove_all(folder);
    return 0;
}
