#include "SearchController.h"

#include "MenuSearchOptions.h"
#include "ResultList.h"
#include "text/QtText.h"
#include "window/FailureMessages.h"
#include "window/FileOpening.h"
#include "window/Formstart.h"
#include "window/Navigation.h"

#include <QAction>
#include <QApplication>

#include <array>
#include <string_view>

namespace selvio::app {

namespace {

constexpr const char* kFileExported = " file esportato ";

// The hourglass for the length of a run; the normal pointer while a question waits.
class WaitPointer {
public:
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { restore(); }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;

    void restore()
    {
        if (m_shown)
            QApplication::restoreOverrideCursor();
        m_shown = false;
    }
    void show()
    {
        if (!m_shown)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        m_shown = true;
    }

private:
    bool m_shown = true;
};

// Items added during a run reach the lists' views in one step at its end.
class HeldLists {
public:
    explicit HeldLists(FormControls& c) : m_c(c)
    {
        m_c.List1->items().holdUpdates();
        m_c.List2->items().holdUpdates();
    }
    ~HeldLists()
    {
        m_c.List1->items().releaseUpdates();
        m_c.List2->items().releaseUpdates();
    }
    HeldLists(const HeldLists&) = delete;
    HeldLists& operator=(const HeldLists&) = delete;

private:
    FormControls& m_c;
};

// Shows each match and asks whether to go on, or lists it.
class WindowResults final : public search::ResultSink {
public:
    WindowResults(Formstart& window, WaitPointer& pointer) : m_window(window), m_pointer(pointer) {}

    bool showAndAsk(long long record, std::string_view foundCaption) override
    {
        m_window.controls().Label3->setText(fromCp1252(foundCaption));
        if (auto shown = m_window.navigation().caricarekord(record); !shown) {
            m_pointer.restore();
            reportFileError(m_window.dialogs(), shown.error().message);
            return false;
        }
        m_pointer.restore();
        const platform::Answer answer =
            m_window.dialogs().message("continuo?", platform::Icon::None, platform::Buttons::YesNo);
        m_pointer.show();
        return answer == platform::Answer::Yes;
    }

    void listItem(search::ResultList list, std::string_view text, long long) override
    {
        FormControls& c = m_window.controls();
        (list == search::ResultList::list1 ? c.List1 : c.List2)->addItemBytes(text);
    }

private:
    Formstart& m_window;
    WaitPointer& m_pointer;
};

}  // namespace

SearchController::SearchController(Formstart& window, FileOpening& opening)
    : m_window(window),
      m_opening(opening),
      m_fields(window, opening),
      m_kinds(window, opening),
      m_lists(window, opening),
      m_range(window, opening)
{
    connectHandlers();
}

void SearchController::connectHandlers()
{
    for (int i = 1; i < kMaskSlots; ++i)
        connect(m_window.text2(i), &QLineEdit::returnPressed, this, [this, i] { Text2_KeyPress(i); });
    for (int k = 1; k <= 8; ++k) {
        connect(m_window.ric(k), &QAction::triggered, this, [this, k] { m_kinds.ric_Click(k); });
        connect(m_window.ric2(k), &QAction::triggered, this, [this, k] { m_kinds.ric2_Click(k); });
    }
    const auto menu = [this](std::string_view name, auto handler) {
        connect(m_window.action(name), &QAction::triggered, this, handler);
    };
    menu("eliminapuntegg", [this] { m_kinds.eliminapuntegg_Click(); });
    menu("unirek", [this] { m_fields.unirek_Click(); });
    menu("elencorekord", [this] { m_lists.elencorekord_Click(); });
    menu("sort", [this] { m_lists.sort_Click(); });
    menu("maxel", [this] { m_lists.maxel_Click(); });
    menu("rictot", [this] { m_range.rictot_Click(); });
    menu("ricparz", [this] { m_range.ricparz_Click(); });
    menu("norec", [this] { m_range.norec_Click(); });

    FormControls& c = m_window.controls();
    connect(c.Command5, &QPushButton::clicked, this, [this] { m_lists.Command5_Click(); });
    connect(c.List1, &ResultList::picked, this, [this](int row) { m_lists.List1_Click(row); });
    connect(c.List2, &ResultList::picked, this, [this](int row) { m_lists.List2_Click(row); });
    connect(c.List1, &ResultList::mouseDown, this, [this](Qt::MouseButton b) { m_lists.List1_MouseDown(b); });
    connect(c.List2, &ResultList::mouseDown, this, [this](Qt::MouseButton b) { m_lists.List2_MouseDown(b); });
}

void SearchController::Text2_KeyPress(int index)
{
    if (m_window.text2(index)->text().isEmpty())
        return;
    const search::SearchOptions options = searchOptionsFromMenus(m_window);
    const FieldTexts typed = typedSearchTexts(m_window);

    search::SearchOutcome outcome;
    {
        WaitPointer pointer;
        WindowResults results(m_window, pointer);
        HeldLists held(m_window.controls());
        search::SearchSinks sinks = m_sinks;
        sinks.results = &results;
        search::SearchRun run(m_window.workspace(), options, sinks);
        outcome = run.run(m_window.dataFile().slot(), typed, index);
    }
    showOutcome(outcome);
}

void SearchController::showOutcome(const search::SearchOutcome& outcome)
{
    FormControls& c = m_window.controls();
    c.Label3->setText(fromCp1252(outcome.foundCaption));
    c.Label8->setText(fromCp1252(outcome.textsCaption));
    if (!outcome.recordCountCaption.empty())
        c.Label9->setText(fromUtf8(outcome.recordCountCaption));

    using search::SearchEnd;
    switch (outcome.end) {
    case SearchEnd::sumGroupsUnequal:
        m_window.dialogs().message(outcome.message, platform::Icon::Information, platform::Buttons::Ok);
        m_opening.azzeravar();
        m_opening.cancella();
        for (int i = 1; i <= m_window.workspace().numCampi; ++i)
            m_window.text2(i)->clear();
        return;
    case SearchEnd::tooManyWords:
        m_window.dialogs().message(outcome.message, platform::Icon::Exclamation, platform::Buttons::Ok);
        return;
    case SearchEnd::rangeRefused:
        moveFocus(outcome.focus);
        return;
    case SearchEnd::stoppedByUser:
        m_opening.azzeravar();
        m_opening.cancella();
        break;
    case SearchEnd::fileError:
    case SearchEnd::finished:
        break;
    }
    endOfRun(outcome.focus);
    if (outcome.end == SearchEnd::fileError)
        reportFileError(m_window.dialogs(), outcome.message);
}

void SearchController::moveFocus(search::FocusTarget target)
{
    FormControls& c = m_window.controls();
    switch (target) {
    case search::FocusTarget::rangeStart:
        c.Text3->setFocus();
        break;
    case search::FocusTarget::rangeEnd:
        c.Text4->setFocus();
        break;
    case search::FocusTarget::nextRecordButton:
        c.Command1->setFocus();
        break;
    case search::FocusTarget::unchanged:
        break;
    }
}

void SearchController::endOfRun(search::FocusTarget focus)
{
    FormControls& c = m_window.controls();
    for (int i = 1; i <= m_window.workspace().numCampi; ++i)
        m_window.text2(i)->clear();
    c.Label16->show();
    c.Label16->raise();
    c.Label14->setText(QStringLiteral("0"));
    m_window.setChecked("unirek", false);
    moveFocus(focus);
    m_window.setEnabled("ric1", false);

    // Each new-file mode still on was served by this run: its handler switches it off.
    for (const char* mode : {"creamat1", "creamat2", "creamatutto"}) {
        if (!m_window.isChecked(mode))
            continue;
        c.Label16->setText(QString::fromLatin1(kFileExported));
        m_window.action(mode)->trigger();
    }
    m_window.setChecked("grigliarek", false);
    m_window.setEnabled("grigliarek", false);
    m_window.setChecked("sommcamp", false);
}

}  // namespace selvio::app
