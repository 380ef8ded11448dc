// A seeded random walk over the actions a person takes on the window, one after another:
// opening files, searches of every kind, "cancella", browsing, the document template and its
// view, the print matrix, the new .rec files of each mode with deletion and replacement, the
// export for R, frequency and cross tables, value labels, the sliders that move the mask, and
// the search options (sorted list, deleted records, punctuation, record range). A small model
// says what the window should hold after each action (the file open, the search whose results
// are on show with the options it ran with, the print matrix, the modes on, a table over the
// mask); every
// file the window writes, every result list and every table it shows is compared with what
// selvio-cli gives for the query the model says is in force, and after each action the
// controls the next one may need must be shown and on top. The walk reads only what the
// window draws and what is on top, never its workspace.
//
// A failure prints the seed and the actions so far. SELVIO_WALK_SEEDS=A-B (or one seed) and
// SELVIO_WALK_STEPS=N replace the fixed seeds, and SELVIO_WALK_LOG=1 prints each walk's
// actions: scripts/random-walk.sh runs thousands of steps. The 600-line layout and the large
// list are not among the actions yet.

#include "ProcessRunner.h"
#include "SearchWindow.h"
#include "VisibleGestures.h"
#include "VisibleMenu.h"

#include "output/QtText.h"
#include "widgets/FlexGrid.h"

#include <QSlider>
#include <QTextEdit>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace selvio::test {
namespace {

using platform::Answer;

// The two data files of the walk. A: a survey with a record marked deleted; B: another
// layout, so that opening it moves every field.
std::vector<FieldRow> surveyA()
{
    std::vector<FieldRow> fields = {{"COGNOME", 14, "Cognome", 2, 1, 16, 1},   {"NOME", 10, "Nome", 2, 3, 16, 3},
                                    {"DATANASC", 10, "Nato il", 2, 5, 16, 5},  {"COMUNE", 12, "Comune", 2, 7, 16, 7},
                                    {"PROVINCIA", 2, "Provincia", 2, 9, 16, 9}, {"ETA", 3, "Eta", 40, 1, 50, 1}};
    for (FieldRow& field : fields)
        field.type = field.name == "ETA" ? 0 : 1;
    return fields;
}

std::vector<RecordValues> recordsA()
{
    return {{{"Rossi", "Mario", "12/03/1950", "Roma", "RM", "74"}},
            {{"Bianchi", "Anna", "01/07/1981", "Milano", "MI", "43"}},
            {{"Rossini", "Luigi", "23/11/1966", "Torino", "TO", "58"}},
            {{"De Rossi", "Paola", "05/05/1990", "Roma", "RM", "34"}},
            {{"Verdi", "Luigi", "30/01/1975", "Napoli", "NA", "49"}},
            {{"Dell'Acqua", "Aurora", "28/08/2001", "Milano", "MI", "23"}},
            {{"Neri", "Carla", "14/02/1958", "Fiumicino", "RM", "66"}, true},
            {{"Russo", "Mario", "09/09/1944", "Milano", "MI", "80"}},
            {{"Gallo", "Anna Maria", "17/06/1999", "Roma", "RM", "25"}},
            {{"Conti", "Piero", "02/12/1970", "Monza", "MB", "54"}}};
}

// The labels of A's provinces; MB has none.
constexpr const char* kProvinceLabels =
    "PROVINCIA\r\n  COMMENT LEGAL\r\n    RM Roma\r\n    MI Milano\r\n    TO Torino\r\n    NA \"Napoli e provincia\"\r\n"
    "  END\r\nEND\r\n";

std::vector<FieldRow> surveyB()
{
    std::vector<FieldRow> fields = {{"CODICE", 4, "Codice", 1, 2, 12, 2},
                                    {"CITTA", 12, "Citta", 1, 4, 12, 4},
                                    {"ANNO", 4, "Anno", 1, 6, 12, 6}};
    for (FieldRow& field : fields)
        field.type = field.name == "CITTA" ? 1 : 0;
    return fields;
}

std::vector<RecordValues> recordsB()
{
    return {{{"11", "Milano", "1990"}}, {{"12", "Roma", "2001"}},  {{"13", "Bari", "1985"}},
            {{"14", "Milano", "2010"}}, {{"15", "Torino", "1999"}}, {{"16", "Roma", "2005"}}};
}

struct DataFileModel {
    std::string path;
    std::vector<FieldRow> fields;
    std::vector<RecordValues> records;
    std::vector<int> matrix;  // the print matrix kept in its .mtr
};

// The options a search reads from the menus and the range boxes.
struct SearchFlags {
    bool sorted = false;       // "ordine alfabetico ricerca": the sorted list
    bool withDeleted = false;  // "no rek.canc. EpiData" unchecked
    bool punct = false;        // "elimina puntegg."
    std::optional<std::pair<int, int>> range;  // "ricerca parziale" from .. to
};

// A search as the user typed it: the fields clicked with their texts, in click order, the
// kind chosen and the options in force when Enter was pressed.
struct Query {
    std::vector<std::pair<int, std::string>> fields;
    int kind = 4;
    SearchFlags flags;
};

// What the window should hold between two actions.
enum class Counting { none, frequency, crossTable };

struct Model {
    int file = -1;                   // the data file open, -1 for none
    int kind = 4;                    // the search kind checked
    SearchFlags flags;               // the options checked and the range typed
    std::optional<Query> onShow;     // the search whose results the window shows
    bool documentView = false;       // "documento" checked
    Counting counting = Counting::none;  // "Frequenza" or "Tabella" checked
    bool tableOnShow = false;        // a statistic table in the grid, over the mask
    bool labels = false;             // "etichette valori" checked
};

enum class Action {
    openA,
    openB,
    reopen,
    search,
    cancella,
    next,
    previous,
    editTemplate,
    documentView,
    setMatrix,
    exportForR,
    newRecFile,
    count,
    valueLabels,
    moveMask,
    searchOption,
    printSearch,
};

const char* actionName(Action action)
{
    switch (action) {
    case Action::openA: return "open A";
    case Action::openB: return "open B";
    case Action::reopen: return "reopen";
    case Action::search: return "search";
    case Action::cancella: return "cancella";
    case Action::next: return "avanti";
    case Action::previous: return "indietro";
    case Action::editTemplate: return "edit template";
    case Action::documentView: return "documento";
    case Action::setMatrix: return "print matrix";
    case Action::exportForR: return "esporta per R";
    case Action::newRecFile: return "crea .REC";
    case Action::count: return "statistica";
    case Action::valueLabels: return "etichette valori";
    case Action::moveMask: return "slider";
    case Action::searchOption: return "option";
    case Action::printSearch: return "stampa ricerca";
    }
    return "?";
}

std::string trimmed(std::string text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string lowered(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

class RandomWalkTest : public SearchWindow, public ::testing::WithParamInterface<std::uint32_t> {
protected:
    void SetUp() override
    {
        SearchWindow::SetUp();
        folder.write("indagine.chk", kProvinceLabels);
        m_files = {{writeRec("indagine.rec", surveyA(), recordsA()), surveyA(), recordsA(), {}},
                   {writeRec("altro.rec", surveyB(), recordsB()), surveyB(), recordsB(), {}}};
    }

    // Walks `steps` actions from a fresh window; false after the first failure.
    bool walk(std::uint32_t seed, int steps);

private:
    std::uint32_t pick(std::uint32_t n) { return n == 0 ? 0 : m_random() % n; }
    bool chance(int percent) { return static_cast<int>(pick(100)) < percent; }

    const DataFileModel& file() const { return m_files[static_cast<std::size_t>(m_model.file)]; }
    DataFileModel& file() { return m_files[static_cast<std::size_t>(m_model.file)]; }
    int fieldCount() const { return static_cast<int>(file().fields.size()); }

    std::vector<Action> possibleActions() const;
    void perform(Action action);

    // Records a failure with the seed and the actions so far; the walk stops after it.
    void fail(const std::string& what);
    void check(bool ok, const std::string& what)
    {
        if (!ok)
            fail(what);
    }
    void check(const ::testing::AssertionResult& result, const std::string& what)
    {
        if (!result)
            fail(what + ": " + result.message());
    }
    void note(const std::string& detail) { m_log.back() += " " + detail; }

    void menu(MenuName item) { check(chooseVisible(window(), menus().action(item)), "menu " + std::string(menuItemDefinition(item).objectName)); }
    void click(QWidget* widget, const std::string& what) { check(clickVisible(widget), what); }
    void open(int index);
    void chooseKind(int kind);
    // Clicks the fields of a new query and types their texts; Enter is left to the caller.
    Query typeQuery();
    std::string searchText(int field, int kind);
    void pressEnter(const Query& query);
    void compareResultList(const Query& query);
    void editTemplate();
    void setMatrix();
    void exportForR();
    void newRecFile();
    void compareRecord();
    void count();
    void moveMask();
    void searchOption();
    void printSearch();
    void checkReach();
    // Compares the grid's cells with the table selvio-cli prints.
    void compareTable(const std::vector<std::string>& args);
    // The check file written beside `out`, compared with the one beside `oracle`.
    void compareCheckFiles(const std::string& out, const std::string& oracle);

    // selvio-cli with `args`; its standard output, or a failure.
    std::string cli(std::vector<std::string> args);
    static void addQuery(std::vector<std::string>& args, const Query* query);
    // The print matrix of the file open, as --matrix takes it.
    std::string matrixList() const
    {
        std::string fields;
        for (int field : file().matrix)
            fields += (fields.empty() ? "" : ",") + std::to_string(field);
        return fields;
    }
    std::string outPath(const char* ending) const
    {
        return folder.path() + "/walk-" + std::to_string(m_log.size()) + ending;
    }

    std::vector<DataFileModel> m_files;
    Model m_model;
    std::mt19937 m_random;
    std::uint32_t m_seed = 0;
    std::vector<std::string> m_log;
    bool m_failed = false;
};

void RandomWalkTest::fail(const std::string& what)
{
    if (m_failed)
        return;
    m_failed = true;
    std::ostringstream out;
    out << "random walk, seed " << m_seed << ", step " << m_log.size() << ": " << what << "\nactions:\n";
    for (std::size_t i = 0; i < m_log.size(); ++i)
        out << "  " << i + 1 << ". " << m_log[i] << "\n";
    out << "replay: SELVIO_WALK_SEEDS=" << m_seed << " SELVIO_WALK_STEPS=" << m_log.size()
        << " selvio-app-tests --gtest_filter=Seeds/RandomWalkTest.*";
    ADD_FAILURE() << out.str();
}

std::string RandomWalkTest::cli(std::vector<std::string> args)
{
    const ProgramRun run = runProgram(SELVIO_CLI_PATH, args);
    if (run.exitCode != 0) {
        std::string line = "selvio-cli";
        for (const std::string& arg : args)
            line += " " + arg;
        fail(line + " failed: " + run.err);
    }
    return run.out;
}

void RandomWalkTest::addQuery(std::vector<std::string>& args, const Query* query)
{
    if (!query)
        return;
    for (const auto& [field, text] : query->fields)
        args.insert(args.end(), {"--field", std::to_string(field) + "=" + text});
    args.insert(args.end(), {"--kind", std::to_string(query->kind)});
    const SearchFlags& flags = query->flags;
    if (flags.withDeleted)
        args.push_back("--deleted");
    if (flags.punct)
        args.push_back("--punct");
    if (flags.range)
        args.insert(args.end(), {"--range", std::to_string(flags.range->first) + "-" + std::to_string(flags.range->second)});
}

std::vector<Action> RandomWalkTest::possibleActions() const
{
    std::vector<Action> actions = {Action::openA, Action::openB};
    if (m_model.file < 0)
        return actions;
    actions.insert(actions.end(), {Action::reopen, Action::next, Action::previous, Action::moveMask});
    if (m_model.file == 0)
        actions.push_back(Action::valueLabels);  // only A has labels
    if (m_model.documentView) {
        actions.push_back(Action::documentView);
        return actions;
    }
    // A counting mode holds back the document, the print and the export menus.
    if (m_model.counting != Counting::none) {
        actions.insert(actions.end(), {Action::count, Action::count, Action::count, Action::cancella});
        return actions;
    }
    // Searches come more often than anything else, as they do for a person.
    actions.insert(actions.end(), {Action::search, Action::search, Action::search, Action::cancella,
                                   Action::documentView, Action::editTemplate, Action::setMatrix,
                                   Action::exportForR, Action::exportForR, Action::newRecFile,
                                   Action::newRecFile, Action::count, Action::count, Action::searchOption,
                                   Action::searchOption, Action::printSearch});
    return actions;
}

bool RandomWalkTest::walk(std::uint32_t seed, int steps)
{
    m_seed = seed;
    m_random.seed(seed);
    for (int step = 0; step < steps && !m_failed; ++step) {
        const std::vector<Action> actions = possibleActions();
        const Action action = actions[pick(static_cast<std::uint32_t>(actions.size()))];
        m_log.emplace_back(actionName(action));
        perform(action);
        checkReach();
        if (!dialogs.unanswered().empty())
            fail("a dialog the walk did not expect: " + dialogs.unanswered().back());
        else if (dialogs.pendingAnswers() != 0)
            fail("an answer the window never asked for");
    }
    if (const char* log = std::getenv("SELVIO_WALK_LOG"); log && *log == '1')
        for (std::size_t i = 0; i < m_log.size(); ++i)
            std::printf("seed %u %zu. %s\n", seed, i + 1, m_log[i].c_str());
    return !m_failed;
}

void RandomWalkTest::perform(Action action)
{
    switch (action) {
    case Action::openA:
        open(0);
        break;
    case Action::openB:
        open(1);
        break;
    case Action::reopen:
        open(m_model.file);
        break;
    case Action::search: {
        const Query query = typeQuery();
        pressEnter(query);
        compareResultList(query);
        break;
    }
    case Action::cancella:
        click(controls().Command3, "cancella");
        m_model.onShow.reset();
        m_model.tableOnShow = false;
        break;
    case Action::next:
    case Action::previous: {
        QPushButton* button = action == Action::next ? controls().Command1 : controls().Command2;
        if (!button->isEnabled()) {
            note("(disabled)");
            return;
        }
        const QString before = controls().Label14->text();
        click(button, actionName(action));
        // At the first or the last record the step shows nothing: the mask stays as it was
        // (emptied, maybe, by a kind or an option chosen since).
        if (controls().Label14->text() == before)
            note("(no step)");
        else
            compareRecord();
        break;
    }
    case Action::editTemplate:
        editTemplate();
        break;
    case Action::documentView:
        menu(MenuName::documento);
        // The view on or off ends the search on show.
        m_model.documentView = !m_model.documentView;
        m_model.onShow.reset();
        check(controls().Frame9->isVisible() == m_model.documentView, "the document frame shown as documento is checked");
        break;
    case Action::setMatrix:
        setMatrix();
        break;
    case Action::exportForR:
        exportForR();
        break;
    case Action::newRecFile:
        newRecFile();
        break;
    case Action::count:
        count();
        break;
    case Action::moveMask:
        moveMask();
        break;
    case Action::searchOption:
        searchOption();
        break;
    case Action::printSearch:
        printSearch();
        break;
    case Action::valueLabels:
        menu(MenuName::etichette);
        m_model.labels = !m_model.labels;
        check(menus().isChecked(MenuName::etichette) == m_model.labels, "etichette valori checked");
        break;
    }
}

// Every control the next action may need is shown and on top: the fields of the mask
// (unless the document view or a table is over them), the browsing buttons and "cancella".
void RandomWalkTest::checkReach()
{
    if (m_failed || m_model.file < 0)
        return;
    const auto onTop = [](QWidget* widget) {
        QWidget* hit = widgetOnTopOf(widget);
        while (hit && hit != widget)
            hit = hit->parentWidget();
        return widget->isVisible() && hit == widget;
    };
    std::vector<std::pair<QWidget*, std::string>> needed = {
        {controls().Command1, "avanti"}, {controls().Command2, "indietro"}, {controls().Command3, "cancella"}};
    if (!m_model.documentView && !m_model.tableOnShow)
        for (int i = 1; i <= fieldCount(); ++i)
            needed.emplace_back(window().text2(i), "field " + std::to_string(i));
    for (const auto& [widget, name] : needed)
        if (!onTop(widget)) {
            fail(name + " is hidden or covered");
            return;
        }
}

void RandomWalkTest::open(int index)
{
    dialogs.answerNextOpenFile(m_files[static_cast<std::size_t>(index)].path);
    menu(MenuName::aprifile);
    m_model = Model{};
    m_model.file = index;
    check(controls().Label9->text().trimmed() == QString::number(file().records.size()), "the record count after the open");
}

void RandomWalkTest::chooseKind(int kind)
{
    if (kind == m_model.kind)
        return;
    menu(static_cast<MenuName>(static_cast<int>(MenuName::ric_1) + kind - 1));
    m_model.kind = kind;
    if (kind >= 6)
        m_model.flags.punct = false;  // never with the word and range kinds
}

std::string RandomWalkTest::searchText(int field, int kind)
{
    const std::vector<RecordValues>& records = file().records;
    const std::string value = records[pick(static_cast<std::uint32_t>(records.size()))].values[static_cast<std::size_t>(field - 1)];
    std::string text;
    switch (kind) {
    case 1:
    case 5:
        text = value;
        break;
    case 2:
        text = value.substr(0, 1 + pick(static_cast<std::uint32_t>(value.size())));
        break;
    case 3:
        text = value.substr(pick(static_cast<std::uint32_t>(value.size())));
        break;
    case 6:
    case 7: {
        const std::vector<RecordValues>& others = records;
        const std::string second = others[pick(static_cast<std::uint32_t>(others.size()))].values[static_cast<std::size_t>(field - 1)];
        text = value.substr(0, 1 + pick(static_cast<std::uint32_t>(value.size()))) + " " + second.substr(0, 2);
        break;
    }
    case 8: {
        const bool number = !value.empty() && value[0] >= '0' && value[0] <= '9' && value.find('/') == std::string::npos;
        if (number)
            text = (chance(50) ? ">" : "<") + value + (chance(30) ? " <" + std::to_string(std::atoi(value.c_str()) + 20) : "");
        else if (value.find('/') != std::string::npos)
            text = (chance(50) ? ">" : "<") + value;
        else
            text = value.substr(0, 3);
        break;
    }
    default: {
        const std::size_t from = pick(static_cast<std::uint32_t>(value.size()));
        text = value.substr(from, 1 + pick(static_cast<std::uint32_t>(value.size() - from)));
        break;
    }
    }
    text = trimmed(text);
    if (text.empty())
        text = value.substr(0, 1);
    return chance(50) ? lowered(text) : text;
}

Query RandomWalkTest::typeQuery()
{
    const int kind = 1 + static_cast<int>(pick(8));
    chooseKind(kind);
    Query query;
    query.kind = kind;
    query.flags = m_model.flags;
    const int count = chance(25) ? 2 : 1;
    for (int k = 0; k < count && !m_failed; ++k) {
        int field = 1 + static_cast<int>(pick(static_cast<std::uint32_t>(fieldCount())));
        // A second click on the same box would add to the text already there.
        if (k > 0 && field == query.fields.front().first)
            field = field % fieldCount() + 1;
        const std::string text = searchText(field, kind);
        QLineEdit* box = window().text2(field);
        click(box, "field " + std::to_string(field));
        if (m_failed)
            break;
        // A first click starts a new selection: the box is empty for the text to type.
        check(k > 0 || box->text().isEmpty(), "field " + std::to_string(field) + " not empty after the first click");
        QTest::keyClicks(box, QString::fromStdString(text));
        query.fields.emplace_back(field, text);
        note(std::to_string(field) + "=" + text);
    }
    note("kind " + std::to_string(kind));
    // The results on show are closed by the first click.
    m_model.onShow.reset();
    return query;
}

void RandomWalkTest::pressEnter(const Query& query)
{
    if (m_failed || query.fields.empty())
        return;
    QLineEdit* box = window().text2(query.fields.back().first);
    check(box->isVisible() && widgetOnTopOf(box) == box, "the field to press Enter in is out of reach");
    QTest::keyClick(box, Qt::Key_Return);
    m_model.onShow = query;
}

// "stampa ricerca": a search into the print window, in the layout of the print matrix that
// the file's .mtr holds; then "cancella" and the mode off again.
void RandomWalkTest::printSearch()
{
    if (file().matrix.empty()) {
        note("(no print matrix)");
        return;
    }
    menu(MenuName::stamp2);
    const Query query = typeQuery();
    pressEnter(query);
    if (m_failed)
        return;
    std::vector<std::string> args = {"print", file().path};
    addQuery(args, &query);
    const std::string expected = cli(args);
    const std::string shown = controls().Text5->text();
    check(shown == expected, "the print window differs from selvio-cli print: " + byteDifference(shown, expected));
    click(controls().Command3, "cancella");
    menu(MenuName::stamp2);
    m_model.onShow.reset();
}

void RandomWalkTest::searchOption()
{
    SearchFlags& flags = m_model.flags;
    switch (pick(4)) {
    case 0:
        menu(MenuName::sort);
        flags.sorted = !flags.sorted;
        note(flags.sorted ? "sorted list" : "list in file order");
        break;
    case 1:
        menu(MenuName::norec);
        flags.withDeleted = !flags.withDeleted;
        note(flags.withDeleted ? "deleted records too" : "no deleted records");
        break;
    case 2:
        if (m_model.kind >= 6) {
            note("(no punctuation option with kind " + std::to_string(m_model.kind) + ")");
            return;
        }
        menu(MenuName::eliminapuntegg);
        flags.punct = !flags.punct;
        note(flags.punct ? "punctuation ignored" : "punctuation kept");
        break;
    default: {
        if (flags.range && chance(40)) {
            menu(MenuName::rictot);
            flags.range.reset();
            note("ricerca totale");
            break;
        }
        if (!flags.range)
            menu(MenuName::ricparz);
        const int records = static_cast<int>(file().records.size());
        const int from = 1 + static_cast<int>(pick(static_cast<std::uint32_t>(records)));
        const int to = from + static_cast<int>(pick(static_cast<std::uint32_t>(records - from + 1)));
        // A click in the first box empties both, and leaves the search on show.
        click(controls().Text3, "the range's first box");
        if (m_failed)
            return;
        QTest::keyClicks(controls().Text3, QString::number(from));
        check(pressKey(Qt::Key_Return), "Enter in the range's first box");
        check(controls().Text4->hasFocus(), "the focus in the range's last box");
        QTest::keyClicks(controls().Text4, QString::number(to));
        flags.range = std::make_pair(from, to);
        m_model.onShow.reset();
        note("ricerca parziale " + std::to_string(from) + "-" + std::to_string(to));
        break;
    }
    }
}

void RandomWalkTest::compareResultList(const Query& query)
{
    if (m_failed)
        return;
    std::vector<std::string> args = {"search", file().path};
    addQuery(args, &query);
    if (query.flags.sorted)
        args.push_back("--sorted");
    const std::string out = cli(args);
    std::vector<std::string> expected;
    std::istringstream lines(out);
    std::string found;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("found: "))
            found = line.substr(7);
        else
            expected.push_back(line);
    }
    app::ResultList& list = query.flags.sorted ? *controls().List2 : *controls().List1;
    std::vector<std::string> shown;
    for (int row = 0; row < list.count(); ++row)
        shown.push_back(list.itemText(row).toStdString());
    if (shown != expected) {
        std::string both = "the result list differs from selvio-cli search:\n window:";
        for (const std::string& item : shown)
            both += "\n  " + item;
        both += "\n (" + list.objectName().toStdString() + (list.isVisible() ? " shown" : " hidden") + ", Label3 \"" +
                controls().Label3->text().toStdString() + "\")";
        both += "\n selvio-cli:";
        for (const std::string& item : expected)
            both += "\n  " + item;
        fail(both);
    }
    check(controls().Label3->text().trimmed().toStdString() == found, "the count shown is not selvio-cli's " + found);
    note("found " + found);
}

void RandomWalkTest::compareRecord()
{
    const int shown = controls().Label14->text().trimmed().toInt();
    note("record " + std::to_string(shown));
    if (shown < 1 || m_model.documentView || m_model.tableOnShow)
        return;
    const std::string out = cli({"record", file().path, std::to_string(shown)});
    std::istringstream lines(out);
    int field = 0;
    for (std::string line; field < fieldCount() && std::getline(lines, line);) {
        ++field;
        const std::string value = line.substr(line.find('\t', line.find('\t') + 1) + 1);
        check(trimmed(window().text2(field)->text().toStdString()) == trimmed(value),
              "field " + std::to_string(field) + " shows " + window().text2(field)->text().toStdString() +
                  ", the record holds " + value);
    }
}

void RandomWalkTest::editTemplate()
{
    menu(MenuName::impostadoc);
    QTextEdit* box = controls().Textcomunic;
    click(box->viewport(), "the document box");
    if (m_failed)
        return;
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("Caro "));
    const int count = 1 + static_cast<int>(pick(3));
    std::vector<int> clicked;
    for (int k = 0; k < count && !m_failed; ++k) {
        const int field = 1 + static_cast<int>(pick(static_cast<std::uint32_t>(fieldCount())));
        if (std::find(clicked.begin(), clicked.end(), field) != clicked.end())
            continue;
        click(window().text2(field), "field " + std::to_string(field) + " for a placeholder");
        clicked.push_back(field);
        note(std::to_string(field));
    }
    dialogs.answerNextMessage(Answer::Yes);
    menu(MenuName::impostadoc);
    m_model.onShow.reset();
}

void RandomWalkTest::setMatrix()
{
    menu(MenuName::impmat);
    std::vector<int> matrix;
    const int count = 1 + static_cast<int>(pick(3));
    for (int k = 0; k < count && !m_failed; ++k) {
        const int field = 1 + static_cast<int>(pick(static_cast<std::uint32_t>(fieldCount())));
        // A field already in the matrix is disabled: it takes no second click.
        if (std::find(matrix.begin(), matrix.end(), field) != matrix.end())
            continue;
        click(window().text2(field), "field " + std::to_string(field) + " for the matrix");
        matrix.push_back(field);
        note(std::to_string(field));
    }
    menu(MenuName::impmat);
    file().matrix = matrix;
    m_model.onShow.reset();
    // The print heading and margin, kept in the .mtr with the matrix.
    if (!m_failed && chance(40)) {
        const std::string heading = "Elenco " + std::to_string(m_log.size());
        dialogs.answerNextInput(heading);
        menu(MenuName::intestazione);
        note("intestazione " + heading);
    }
    if (!m_failed && chance(30)) {
        const std::string margin = std::to_string(pick(6));
        dialogs.answerNextInput(margin);
        menu(MenuName::margstamp);
        note("margine " + margin);
    }
}

void RandomWalkTest::exportForR()
{
    const std::string out = outPath(".csv");
    dialogs.answerNextSaveFile(out);
    menu(MenuName::esportapacchetto);
    // Values that are not numbers in a number field, or renamed fields, come in one message.
    if (!dialogs.messages().empty() && dialogs.messages().back().text.starts_with("File esportato"))
        dialogs.clearRecords();
    std::vector<std::string> args = {"export", file().path, "--format", "csv", "-o", outPath(".oracle.csv")};
    if (!file().matrix.empty())
        args.insert(args.end(), {"--mode", "matrix", "--matrix", matrixList()});
    addQuery(args, m_model.onShow ? &*m_model.onShow : nullptr);
    note(m_model.onShow ? "of the search on show" : "of every record");
    cli(args);
    if (m_failed)
        return;
    const std::string difference = byteDifference(readFile(out), readFile(outPath(".oracle.csv")));
    check(difference.empty(), "the CSV differs from selvio-cli's: " + difference);
}

void RandomWalkTest::newRecFile()
{
    const bool matrixMode = !file().matrix.empty() && chance(30);
    const MenuName mode = matrixMode ? MenuName::creamat1 : chance(40) ? MenuName::creamat2 : MenuName::creamatutto;
    menu(mode);
    note(std::string(menuItemDefinition(mode).objectName));
    // Every record copied, the found ones marked deleted or given a replacement text.
    const bool rewrite = mode == MenuName::creamatutto && chance(60);
    const bool deletion = rewrite && chance(60);
    const bool replacement = rewrite && (!deletion || chance(50));
    if (deletion && !replacement) {
        menu(MenuName::cancellarec);
        note("cancella rekord");
    }
    const Query query = typeQuery();
    const std::string out = outPath(".rec");
    dialogs.answerNextSaveFile(out);
    std::pair<int, std::string> replaced;
    if (replacement && !m_failed) {
        menu(MenuName::sostituisci);
        if (deletion)
            menu(MenuName::cancellarec);
        // A field of the search is locked by now: the replacement goes into another one.
        int field = 1 + static_cast<int>(pick(static_cast<std::uint32_t>(fieldCount())));
        while (std::any_of(query.fields.begin(), query.fields.end(), [&](const auto& f) { return f.first == field; }))
            field = field % fieldCount() + 1;
        const std::vector<RecordValues>& records = file().records;
        replaced = {field, "N" + records[pick(static_cast<std::uint32_t>(records.size()))].values[static_cast<std::size_t>(field - 1)]};
        QLineEdit* box = window().text2(field);
        click(box, "field " + std::to_string(field) + " for its replacement");
        if (!m_failed) {
            QTest::keyClicks(box, QString::fromStdString(replaced.second));
            note("sostituisci " + std::to_string(field) + "=" + replaced.second + (deletion ? " cancella rekord" : ""));
            check(box->isVisible() && widgetOnTopOf(box) == box, "the replacement field is out of reach");
            QTest::keyClick(box, Qt::Key_Return);
            m_model.onShow = query;
        }
    } else {
        pressEnter(query);
    }
    if (m_failed)
        return;
    std::vector<std::string> args = {"export", file().path, "-o", outPath(".oracle.rec"), "--mode",
                                     mode == MenuName::creamat1 ? "matrix" : mode == MenuName::creamat2 ? "selected" : "all"};
    if (matrixMode)
        args.insert(args.end(), {"--matrix", matrixList()});
    addQuery(args, &query);
    if (deletion)
        args.push_back("--delete");
    if (replacement)
        args.insert(args.end(), {"--replace", std::to_string(replaced.first) + "=" + replaced.second});
    cli(args);
    if (m_failed)
        return;
    const std::string difference = byteDifference(readFile(out), readFile(outPath(".oracle.rec")));
    check(difference.empty(), "the new .rec file differs from selvio-cli's: " + difference);
    compareCheckFiles(outPath(".chk"), outPath(".oracle.chk"));
    check(controls().Label16->text().contains(QStringLiteral("file esportato")), "the status line after the new file");
}

void RandomWalkTest::compareCheckFiles(const std::string& out, const std::string& oracle)
{
    const bool written = std::filesystem::exists(out), expected = std::filesystem::exists(oracle);
    check(written == expected, std::string("a check file beside the new file ") + (written ? "written" : "missing"));
    if (written && expected)
        check(readFile(out) == readFile(oracle), "the check file beside the new file differs from selvio-cli's");
}

// The mask shifted left (Slider1) or its lines spread or packed (Slider2) with the keys,
// a page at a time, as far as the handle shows.
void RandomWalkTest::moveMask()
{
    const bool shift = chance(40);
    QSlider* slider = shift ? controls().Slider1 : controls().Slider2;
    const int target = shift ? -static_cast<int>(pick(11)) : 150 + 10 * static_cast<int>(pick(11));
    note(std::string(shift ? "Slider1 " : "Slider2 ") + std::to_string(target));
    click(slider, shift ? "Slider1" : "Slider2");
    for (int k = 0; k < 60 && !m_failed && slider->value() != target; ++k) {
        const int gap = target - slider->value();
        const bool page = std::abs(gap) >= slider->pageStep();
        check(pressKey(gap > 0 ? (page ? Qt::Key_PageUp : Qt::Key_Right) : (page ? Qt::Key_PageDown : Qt::Key_Left)),
              "a key to the slider");
    }
    check(slider->value() == target, "the slider did not reach " + std::to_string(target));
}

void RandomWalkTest::count()
{
    if (m_model.counting == Counting::none) {
        m_model.counting = chance(50) ? Counting::frequency : Counting::crossTable;
        menu(m_model.counting == Counting::frequency ? MenuName::freq : MenuName::tabella);
        m_model.onShow.reset();
    } else if (m_model.tableOnShow) {
        // The table lies over the mask: "cancella" closes it, the mode stays.
        click(controls().Command3, "cancella");
        m_model.tableOnShow = false;
        m_model.onShow.reset();
    }
    const bool cross = m_model.counting == Counting::crossTable;
    note(cross ? "tabella" : "frequenza");
    Query query;
    query.kind = m_model.kind;
    query.flags = m_model.flags;
    const int y = 1 + static_cast<int>(pick(static_cast<std::uint32_t>(fieldCount())));
    const int x = cross ? y % fieldCount() + 1 : 0;
    for (int field : {x, y}) {
        if (field == 0 || m_failed)
            continue;
        const std::string text = chance(70) ? std::string(" ") : searchText(field, query.kind);
        QLineEdit* box = window().text2(field);
        click(box, "field " + std::to_string(field));
        if (m_failed)
            break;
        QTest::keyClicks(box, QString::fromStdString(text));
        query.fields.emplace_back(field, text);
        note(std::to_string(field) + "=" + text);
    }
    pressEnter(query);
    if (m_failed)
        return;
    m_model.tableOnShow = controls().MSFlexGrid1->isVisible();
    std::vector<std::string> args = {cross ? "table" : "freq", file().path};
    if (cross)
        args.insert(args.end(), {"--x", std::to_string(x) + "=" + query.fields[0].second});
    args.insert(args.end(), {"--y", std::to_string(y) + "=" + query.fields.back().second});
    if (m_model.labels)
        args.push_back("--labels");
    Query options = query;
    options.fields.clear();
    addQuery(args, &options);
    compareTable(args);
    if (!m_failed && chance(35)) {
        menu(cross ? MenuName::tabella : MenuName::freq);
        note("mode off");
        m_model.counting = Counting::none;
        m_model.tableOnShow = false;
        m_model.onShow.reset();
    }
}

void RandomWalkTest::compareTable(const std::vector<std::string>& args)
{
    const std::string out = cli(args);
    if (m_failed)
        return;
    std::vector<std::vector<std::string>> expected;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> cells;
        std::size_t from = 0;
        for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
            cells.push_back(line.substr(from, tab - from));
        cells.push_back(line.substr(from));
        expected.push_back(std::move(cells));
    }
    app::FlexGrid& grid = *controls().MSFlexGrid1;
    std::vector<std::vector<std::string>> shown;
    for (int row = 0; row < grid.rows(); ++row) {
        std::vector<std::string> cells;
        for (int column = 0; column < grid.columns(); ++column)
            cells.push_back(app::fromCp1252(grid.cells().text(row, column)).toStdString());
        shown.push_back(std::move(cells));
    }
    if (shown == expected)
        return;
    std::string both = "the table differs from selvio-cli " + args[0] + ":\n window:";
    for (const auto& row : shown) {
        both += "\n ";
        for (const std::string& cell : row)
            both += " | " + cell;
    }
    both += "\n selvio-cli:";
    for (const auto& row : expected) {
        both += "\n ";
        for (const std::string& cell : row)
            both += " | " + cell;
    }
    fail(both);
}

// SELVIO_WALK_SEEDS and SELVIO_WALK_STEPS, or the fixed seeds of the test command.
std::vector<std::uint32_t> walkSeeds()
{
    if (const char* given = std::getenv("SELVIO_WALK_SEEDS"); given && *given) {
        const std::string text = given;
        const auto dash = text.find('-');
        const std::uint32_t first = static_cast<std::uint32_t>(std::stoul(text.substr(0, dash)));
        const std::uint32_t last = dash == std::string::npos ? first : static_cast<std::uint32_t>(std::stoul(text.substr(dash + 1)));
        std::vector<std::uint32_t> seeds;
        for (std::uint32_t seed = first; seed <= last; ++seed)
            seeds.push_back(seed);
        return seeds;
    }
    // Before their mends, 8 wrote the last search after the file was reopened, 15 after the
    // template setup had ended it, 13 and 83 took the template's fields as search fields, 7 and
    // 16 locked a field that was no search field.
    return {1, 2, 3, 4, 5, 6, 7, 8, 13, 15, 16, 83};
}

int walkSteps()
{
    const char* given = std::getenv("SELVIO_WALK_STEPS");
    return given && *given ? std::atoi(given) : 40;
}

// One walk per seed, each on a fresh window.
TEST_P(RandomWalkTest, ActionsOneAfterAnotherWriteWhatTheCommandLineWrites)
{
    EXPECT_TRUE(walk(GetParam(), walkSteps()));
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomWalkTest, ::testing::ValuesIn(walkSeeds()),
                         [](const ::testing::TestParamInfo<std::uint32_t>& info) {
                             return "seed" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace selvio::test
