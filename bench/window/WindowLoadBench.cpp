// The window under load, on the offscreen platform: a search listing a million records, a
// record grid of a million rows (sorted by a click on a cell, then on a heading, and one cell edited), a
// print window of a million records and a sheet of a million cells, each opened (the search
// run that fills it), scrolled from top to bottom and back with a paint at every step, and
// closed with the window. Given a data file instead of a count, it opens that file and times
// what a person does on a large one: a search listing its matches, the record grid of them
// and a frequency table of every record. Prints for each step its wall time, the peak
// resident memory during it, the memory held after it (and the part of it the heap has in
// use, the rest being pages the allocator keeps), the processor time it took on every
// thread and the longest stall of the event loop (the largest delay of a timer due every
// 2 ms). A measurement, not a test: nothing is asserted.
//
//   selvio-window-bench [RECORDS]               (default 1000000; the sheet holds at most 100000 rows)
//   selvio-window-bench FILE.rec [SEARCH TEXT]  (default text "Mar", in COGNOME)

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
#include "shell/AllocatorThresholds.h"
#include "shell/Formstart.h"
#include "window/MenuItems.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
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

// Peak resident memory since the last reset, and resident memory now, in MiB (VmHWM, VmRSS;
// writing 5 to clear_refs resets the peak).
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }
double statusMiB(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::atof(line.c_str() + std::char_traits<char>::length(key)) / 1024.0;
    return 0;
}

// The longest the event loop went without running a timer due every 2 ms: what a person
// waits for the window to answer.
class StallWatch {
public:
    StallWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(2);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_clock.start();
        m_timer.start();
    }
    void reset()
    {
        m_last = m_clock.elapsed();
        m_longest = 0;
    }
    long long longestMs()
    {
        tick();
        return m_longest;
    }

private:
    void tick()
    {
        const long long now = m_clock.elapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    long long m_last = 0, m_longest = 0;
};

StallWatch* g_stalls = nullptr;

// The memory in use in the allocator's main pool and its own mappings, in MiB: what the
// window's thread holds, against the resident memory that also counts the pages the
// allocator keeps for later and the scan threads' pools.
double heapInUseMiB()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// Seconds of processor time the process has used, on every thread: on a busy machine a
// steadier figure than the wall time.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void step(const char* output, const char* what, const std::function<void()>& action)
{
    QCoreApplication::processEvents();
    resetPeak();
    g_stalls->reset();
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = cpuSeconds();
    action();
    QCoreApplication::processEvents();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-14s %-10s %8.3f s  cpu %7.3f s  peak %7.1f MiB  held %7.1f MiB  heap %7.1f MiB  stall %6lld ms\n",
                output, what, seconds, cpuSeconds() - cpuStart, statusMiB("VmHWM:"), statusMiB("VmRSS:"), heapInUseMiB(),
                g_stalls->longestMs());
    std::fflush(stdout);
}

// From top to bottom in 50 steps and back to the top, painting each view; the event loop
// turns between the steps, as it does between a person's scroll gestures.
void scrollThrough(QAbstractScrollArea& area)
{
    QScrollBar& bar = *area.verticalScrollBar();
    constexpr int kSteps = 50;
    for (int i = 0; i <= 2 * kSteps; ++i) {
        const int at = i <= kSteps ? i : 2 * kSteps - i;
        bar.setValue(static_cast<int>(static_cast<long long>(bar.maximum()) * at / kSteps));
        area.viewport()->repaint();
        QCoreApplication::processEvents();
    }
}

QAbstractScrollArea& scrollAreaOf(QWidget& widget)
{
    if (auto* area = qobject_cast<QAbstractScrollArea*>(&widget))
        return *area;
    return *widget.findChild<QAbstractScrollArea*>();
}

int fieldNamed(const Workspace& ws, std::string_view name)
{
    for (int f = 1; f <= ws.numCampi; ++f)
        if (text::trimBlanks(ws.campi[f].nomeCampo10) == name)
            return f;
    return 1;
}

// A click where a person clicks on the cell (row, column) of the grid.
void clickCell(app::FlexGrid& grid, int row, int column)
{
    QCoreApplication::processEvents();
    const QPoint at = grid.cellCentre(row, column);
    if (QWidget* target = grid.childAt(at))
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&grid, at));
}

// The search typed into a field's box, then Enter.
void searchIn(app::Formstart& w, const char* field, const QString& text)
{
    QLineEdit* box = w.text2(fieldNamed(w.workspace(), field));
    QTest::mouseClick(box, Qt::LeftButton);
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// The print matrix of these fields, as the matrix mode picks them: a click on each.
void pickMatrix(app::Formstart& w, std::initializer_list<const char*> names)
{
    w.menus().action(MenuName::impmat)->trigger();
    for (const char* name : names)
        QTest::mouseClick(w.text2(fieldNamed(w.workspace(), name)), Qt::LeftButton);
    w.menus().action(MenuName::impmat)->trigger();
}

void preferences(app::Formstart& w, std::initializer_list<QCheckBox*> boxes)
{
    w.menus().action(MenuName::preferenze)->trigger();
    for (QCheckBox* box : boxes)
        box->click();
    w.menus().action(MenuName::preferenze)->trigger();
}

// A sort click on the cell (row, column), timed until the sorted rows are in the grid: a
// large grid is sorted on a worker thread while the window goes on.
void sortClick(app::Formstart& w, int row, int column)
{
    app::FlexGrid& grid = *w.controls().MSFlexGrid1;
    w.menus().action(MenuName::sortgrid)->trigger();
    clickCell(grid, row, column);
    while (grid.sorting())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    w.menus().action(MenuName::sortgrid)->trigger();  // (its touch on the grid would wait for the sort)
}

// The record grid's rows sorted by a click on a COGNOME cell, then by a click on the NOME
// heading, then a NOME cell edited.
void sortAndEdit(const char* output, app::Formstart& w)
{
    app::FlexGrid& grid = *w.controls().MSFlexGrid1;
    step(output, "sorted", [&] { sortClick(w, 1, 1); });
    std::printf("%-14s after the sort: %s\n", output, grid.text().toStdString().c_str());
    step(output, "heading", [&] { sortClick(w, 0, 2); });
    step(output, "edited", [&] {
        clickCell(grid, 3, 2);
        QLineEdit& editor = *w.controls().Text11;
        editor.setText(QStringLiteral("Modificato"));
        QTest::mouseClick(&editor, Qt::LeftButton);
    });
}

// A fresh window on a data file, with the scripted dialogs the bench answers.
class BenchWindow {
public:
    explicit BenchWindow(const char* output, const std::string& file)
        : m_printer((std::filesystem::temp_directory_path() / "selvio-window-bench.pdf").string())  // nothing is printed
        , m_output(output)
    {
        window = std::make_unique<app::Formstart>(m_dialogs, m_clipboard, m_launcher, m_printer);
        window->show();
        (void)QTest::qWaitForWindowExposed(window.get());
        window->activateWindow();
        step(output, "file open", [&] {
            m_dialogs.answerNextOpenFile(file);
            window->menus().action(MenuName::aprifile)->trigger();
        });
    }
    ~BenchWindow()
    {
        step(m_output, "closed", [&] { window.reset(); });
        for (const std::string& call : m_dialogs.unanswered())
            std::printf("%-14s (dialog answered by default: %s)\n", m_output, call.c_str());
    }
    BenchWindow(const BenchWindow&) = delete;
    BenchWindow& operator=(const BenchWindow&) = delete;

    app::Formstart& operator*() { return *window; }
    app::Formstart* operator->() { return window.get(); }

private:
    test::ScriptedDialogs m_dialogs;
    test::ScriptedClipboard m_clipboard;
    test::ScriptedLauncher m_launcher;
    output::PdfPrinter m_printer;
    const char* m_output;
    std::unique_ptr<app::Formstart> window;
};

struct Output {
    const char* name;
    std::function<void(app::Formstart&)> prepare;   // menu choices before the search
    std::function<QWidget&(app::Formstart&)> shown;  // what is scrolled
    std::function<std::string(app::Formstart&)> count;
    std::function<void(const char*, app::Formstart&)> after = {};  // more steps on the output
};

// One output: the window on `file`, `prepare`, the search that fills it (`text` typed in
// the COGNOME box), its scrolling, `after`, and the window closed.
void measure(const Output& o, const std::string& file, const char* field, const QString& text)
{
    BenchWindow window(o.name, file);
    o.prepare(*window);
    step(o.name, "opened", [&] {
        searchIn(*window, field, text);
        // Until the grid shows what the run left in it: a large grid takes its rows once their
        // numbers are measured, a few turns of the event loop later.
        const app::FlexGrid& g = *window->controls().MSFlexGrid1;
        while (g.view().model()->rowCount() != std::max(g.rows() - g.fixedRows(), 0))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    });
    std::printf("%-14s %s\n", o.name, o.count(*window).c_str());
    step(o.name, "scrolled", [&] { scrollThrough(scrollAreaOf(o.shown(*window))); });
    if (o.after)
        o.after(o.name, *window);
}

QWidget& list1(app::Formstart& w) { return *w.controls().List1; }
QWidget& grid(app::Formstart& w) { return *w.controls().MSFlexGrid1; }
std::string listed(app::Formstart& w) { return std::to_string(w.controls().List1->count()) + " items listed"; }
std::string gridRows(app::Formstart& w)
{
    const app::FlexGrid& g = *w.controls().MSFlexGrid1;
    return std::to_string(g.rows()) + " grid rows x " + std::to_string(g.columns()) + " columns, " +
           std::to_string(w.controls().List1->count()) + " items listed";
}

void recordGridPrepare(app::Formstart& w)
{
    pickMatrix(w, {"COGNOME", "NOME", "SESSO", "COMUNE"});
    preferences(w, {w.controls().Check3});
}

// The million-record loads of every output.
int loads(long long records)
{
    const long long sheetRecords = std::min<long long>(records, office::kSheetRows - 1);
    // A folder of this run's own: benches run side by side must not remove each other's files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("selvio-window-bench-" + std::to_string(QCoreApplication::applicationPid()));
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
    std::printf("%-14s %-10s %10s\n", "output", "step", "time");

    const QString all = QStringLiteral(" ");  // every record: the names are padded with blanks
    measure({"search list", [](app::Formstart&) {}, list1, listed}, data, "COGNOME", all);
    measure({"record grid", recordGridPrepare, grid, gridRows, sortAndEdit}, data, "COGNOME", all);
    measure({"print window",
             [](app::Formstart& w) {
                 pickMatrix(w, {"COGNOME", "NOME", "COMUNE"});
                 w.menus().action(MenuName::stamp2)->trigger();
             },
             [](app::Formstart& w) -> QWidget& { return *w.controls().Text5; },
             [](app::Formstart& w) { return std::to_string(w.controls().Text5->lines().lineCount()) + " print lines"; }},
            data, "COGNOME", all);
    measure({"sheet",
             [](app::Formstart& w) {
                 pickMatrix(w, {"CODFISC", "COGNOME", "NOME", "SESSO", "DATANASC", "ETA", "INDIRIZZO", "CAP", "COMUNE",
                                "PROVINCIA"});
                 preferences(w, {w.controls().Check3, w.controls().Check4});
             },
             [](app::Formstart& w) -> QWidget& { return w.controls().Spreadsheet1->view(); },
             [](app::Formstart& w) {
                 // The record number and the matrix fields: 11 filled columns.
                 const long long rows = w.controls().Spreadsheet1->sheet().lastRow();
                 return std::to_string(rows) + " sheet rows, " + std::to_string(rows * 11) + " cells filled";
             }},
            sheetData, "COGNOME", all);
    std::filesystem::remove_all(folder);
    return 0;
}

// What a person does on a large file: its matches listed, their record grid sorted and
// edited, and a frequency table of every record.
int largeFile(const std::string& file, const QString& text)
{
    std::printf("%s: %.0f MB; search \"%s\" in COGNOME\n", file.c_str(),
                static_cast<double>(std::filesystem::file_size(file)) / 1e6, text.toStdString().c_str());
    std::printf("%-14s %-10s %10s\n", "output", "step", "time");
    measure({"search list", [](app::Formstart&) {}, list1, listed}, file, "COGNOME", text);
    measure({"record grid", recordGridPrepare, grid, gridRows, sortAndEdit}, file, "COGNOME", text);
    {
        BenchWindow window("freq table", file);
        window->menus().action(MenuName::freq)->trigger();
        step("freq table", "opened", [&] { searchIn(*window, "COMUNE", QStringLiteral(" ")); });
        std::printf("%-14s %s\n", "freq table", gridRows(*window).c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    app::fixAllocatorThresholds();  // as the program's main does
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    StallWatch stalls;
    g_stalls = &stalls;
    const std::string first = argc > 1 ? argv[1] : "1000000";
    if (first.ends_with(".rec") || first.ends_with(".REC"))
        return largeFile(first, argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("Mar"));
    return loads(std::atoll(first.c_str()));
}
