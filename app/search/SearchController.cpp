/*
 * Turns Enter in a mask box into one search run and brings the window to its state afterwards.
 * Text2_KeyPress gathers the outputs' sinks, the options and the typed texts, then runs the search
 * with helpers that live only as long as the run and look after the pointer, the list updates, the
 * progress and the matches. The outputs then finish, and showOutcome deals with the way the run
 * ended: some ends return early, the others pass through endOfRun. That step triggers menu
 * handlers which switch modes off, so what it needs from those check marks is read before.
 */
#include "SearchController.h"

#include "MenuSearchOptions.h"
#include "widgets/ResultList.h"
#include "window/RunProgressDisplay.h"
#include "core/text/NumberText.h"
#include "output/QtText.h"
#include "platform/Dialogs.h"
#include "core/workspace/DataChannel.h"
#include "window/FailureMessages.h"
#include "window/MenuItems.h"
#include "window/Navigation.h"
#include "window/WindowResets.h"
#include "core/workspace/Workspace.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <iostream>

namespace selvio::app {

namespace {

constexpr const char* kFileExported = " file esportato ";

// The status line after a file was written. Replacing or deleting copies every record and
// changes those found (the count beside it, Label3), so it also says how many it wrote.
std::string exportedCaption(const search::SearchOutcome& outcome, bool rewritesEveryRecord)
{
    // Without a rewrite the caption is the constant alone; with one, the count follows "scritti:"
    // and a blank closes the text.
    if (!rewritesEveryRecord)
        return kFileExported;
    std::string caption = kFileExported;
    caption += "scritti:";
    caption += text::decimalText(outcome.recordsWritten[search::allFieldsSlot]);
    caption += ' ';
    return caption;
}

// The hourglass for the length of a run; the normal pointer while a question waits.
class WaitPointer {
public:
    // Qt keeps override cursors on a stack, so each one set needs exactly one restore. m_shown
    // tells whether this object's cursor is on the stack, and starts true because the constructor
    // pushes it.
    WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitPointer() { restore(); }
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;

    // May be called repeatedly: after the first call m_shown is false and nothing more is popped,
    // so the destructor cannot remove a cursor that belongs to someone else.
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

// Items added during a run reach the lists' views in one step at its end. The first list
// gets at most an item a record.
class HeldLists {
public:
    HeldLists(const ResultListWidgets& c, long long records) : m_c(c)
    {
        // numRekord is signed and the hold takes a size, so a negative count is raised to 0 first;
        // cast directly, -1 would become a huge number. List2 is held without a size.
        m_c.List1->items().holdUpdates(static_cast<std::size_t>(std::max(records, 0LL)));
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
    // A reference, not a copy: the widget set must outlive the hold, because the destructor
    // reaches the lists through it.
    const ResultListWidgets& m_c;
};

// Shows each match and asks whether to go on, or lists it.
class WindowResults final : public search::ResultSink {
public:
    WindowResults(const ResultListWidgets& controls, QLabel& texts, Navigation& navigation, platform::Dialogs& dialogs,
                  WaitPointer& pointer)
        : m_controls(controls), m_texts(texts), m_navigation(navigation), m_dialogs(dialogs), m_pointer(pointer)
    {
    }

    // The caption is set before the record is loaded, so it stands even if loading fails. A failed
    // load is reported here and returns false, the same value as the answer No.
    bool showAndAsk(long long record, std::string_view foundCaption) override
    {
        m_controls.Label3->setText(fromCp1252(foundCaption));
        if (auto shown = m_navigation.caricarekord(record); !shown) {
            // The pointer stays normal after this return; the WaitPointer destructor then finds
            // nothing left to restore.
            m_pointer.restore();
            reportFileError(m_dialogs, shown.error().message);
            return false;
        }
        m_pointer.restore();
        const platform::Answer answer = m_dialogs.message("continuo?", platform::Icon::None, platform::Buttons::YesNo);
        // The hourglass comes back whatever the answer, since control returns to the run either
        // way.
        m_pointer.show();
        return answer == platform::Answer::Yes;
    }

    void showCaptions(std::string_view foundCaption, std::string_view textsCaption) override
    {
        m_controls.Label3->setText(fromCp1252(foundCaption));
        m_texts.setText(fromCp1252(textsCaption));
    }

    // The parameter type is the core's enum search::ResultList, not the widget class of the same
    // name in this namespace. Whatever is not list1 goes to List2, and the record number is
    // ignored.
    void listItem(search::ResultList list, std::string_view text, long long) override
    {
        (list == search::ResultList::list1 ? m_controls.List1 : m_controls.List2)->addItemBytes(text);
    }

private:
    const ResultListWidgets& m_controls;
    QLabel& m_texts;  // Label8
    Navigation& m_navigation;
    platform::Dialogs& m_dialogs;
    WaitPointer& m_pointer;
};

// SELVIO_THREADS, read once for the window; a value that is not a number of threads is
// reported on standard error and ignored.
search::ScanThreads threadsFromEnvironment()
{
    // The search:: prefix matters: without it the name would find this function itself.
    const search::ThreadSetting setting = search::threadsFromEnvironment();
    if (!setting.warning.empty())
        std::cerr << "selvio: " << setting.warning << '\n';
    return search::scanThreadsOf(setting);
}

}  // namespace

// The members are built in the order the header declares them, so the references the
// sub-controllers receive come from the parameters. Each part of handOffs is moved once, into the
// one member that keeps it.
SearchController::SearchController(const SearchWidgets& widgets, MenuItems& menus, const WindowUnits& units,
                                   MaskArea& area, Workspace& workspace,
                                   DataChannel& dataFile, platform::Dialogs& dialogs,
                                   platform::Clipboard& clipboard, WindowResets& resets, Navigation& navigation,
                                   EpiDataLaunch& launch, SearchHandOffs handOffs)
    : m_widgets(widgets),
      m_menus(menus),
      m_workspace(workspace),
      m_dataFile(dataFile),
      m_dialogs(dialogs),
      m_resets(resets),
      m_navigation(navigation),
      m_fields(widgets.fields, menus, workspace, area, resets),
      m_kinds(*widgets.Label15, *widgets.Label6, menus, resets),
      m_lists(widgets.lists, menus, units, workspace, dataFile, clipboard, dialogs, resets, navigation, launch,
              std::move(handOffs.documentMerge)),
      m_range(widgets.range, menus, workspace, resets, std::move(handOffs.recordRangePrint)),
      m_outputs(std::move(handOffs.outputs)),
      m_threads(threadsFromEnvironment())
{
    // Slot 0 gets no connection. The index is captured by value, so each box passes its own number
    // to Text2_KeyPress.
    for (int i = 1; i < kMaskSlots; ++i)
        connect(m_widgets.mask->text2(i), &QLineEdit::returnPressed, this, [this, i] { Text2_KeyPress(i); });
}

void SearchController::Text2_KeyPress(int index)
{
    // Enter in an empty box does nothing: no output is asked for sinks and no caption changes.
    if (m_widgets.mask->text2(index)->text().isEmpty())
        return;
    search::SearchSinks sinks;
    for (SearchOutput* output : m_outputs)
        output->contribute(sinks);
    const search::SearchOptions options = searchOptionsFromMenus(m_menus, m_widgets.options);
    const FieldTexts typed = typedSearchTexts(*m_widgets.mask);

    search::SearchOutcome outcome;
    {
        // These locals are destroyed in reverse order: the run first, then the progress, the list
        // hold that releases the views, and the pointer last. So the lists are brought up to date
        // under the hourglass, and the normal pointer is back before finish and showOutcome, which
        // may open a dialog.
        WaitPointer pointer;
        WindowResults results(m_widgets.lists, *m_widgets.options.Label8, m_navigation, m_dialogs, pointer);
        HeldLists held(m_widgets.lists, m_workspace.numRekord);
        RunProgressDisplay progress(*m_widgets.Label16, m_progressDelay);
        // Set after the outputs contributed, so these two replace whatever was in their places.
        // They point to locals of this block and must not be used through sinks once it ends.
        sinks.results = &results;
        sinks.progress = &progress;
        search::SearchRun run(m_workspace, options, sinks, m_threads);
        outcome = run.run(m_dataFile, typed, index);
    }
    // Runs for every way the search can end, refused and failed runs included.
    for (SearchOutput* output : m_outputs)
        output->finish();
    showOutcome(outcome);
}

void SearchController::showOutcome(const search::SearchOutcome& outcome)
{
    const SearchWidgets& c = m_widgets;
    c.lists.Label3->setText(fromCp1252(outcome.foundCaption));
    c.options.Label8->setText(fromCp1252(outcome.textsCaption));
    // An empty caption leaves the record count in Label9 as it was.
    if (!outcome.recordCountCaption.empty())
        c.Label9->setText(fromUtf8(outcome.recordCountCaption));

    using search::SearchEnd;
    // The first three cases return without endOfRun, so the merge mark and the new-file modes stay
    // as they were chosen. Only unequal sum groups also clear the window. A stop by the user
    // resets first and then goes on like a finished run.
    switch (outcome.end) {
    case SearchEnd::sumGroupsUnequal:
        m_dialogs.message(outcome.message, platform::Icon::Information, platform::Buttons::Ok);
        m_resets.azzeravar();
        m_resets.cancella();
        m_resets.emptyFieldBoxes();
        return;
    case SearchEnd::tooManyWords:
        m_dialogs.message(outcome.message, platform::Icon::Exclamation, platform::Buttons::Ok);
        return;
    case SearchEnd::rangeRefused:
        moveFocus(outcome.focus);
        return;
    case SearchEnd::stoppedByUser:
        m_resets.azzeravar();
        m_resets.cancella();
        break;
    case SearchEnd::fileError:
    case SearchEnd::finished:
        break;
    }
    endOfRun(outcome);
    // Reported last, so the window is already in its end-of-run state while the dialog is open.
    if (outcome.end == SearchEnd::fileError)
        reportFileError(m_dialogs, outcome.message);
}

// Serves both a refused range, where it is the only step after the captions, and endOfRun;
// unchanged leaves the focus where it is.
void SearchController::moveFocus(search::FocusTarget target)
{
    const SearchWidgets& c = m_widgets;
    switch (target) {
    case search::FocusTarget::rangeStart:
        c.range.Text3->setFocus();
        break;
    case search::FocusTarget::rangeEnd:
        c.range.Text4->setFocus();
        break;
    case search::FocusTarget::nextRecordButton:
        c.Command1->setFocus();
        break;
    case search::FocusTarget::unchanged:
        break;
    }
}

void SearchController::endOfRun(const search::SearchOutcome& outcome)
{
    // Of the ends that reach this method only fileError counts as without files; a run stopped by
    // the user is treated like a finished one.
    const bool filesWritten = outcome.end != search::SearchEnd::fileError;
    const search::FocusTarget focus = outcome.focus;
    const SearchWidgets& c = m_widgets;
    m_resets.emptyFieldBoxes();
    c.Label16->show();
    c.lists.Label14->setText(QStringLiteral("0"));
    m_menus.setChecked(MenuName::unirek, false);
    moveFocus(focus);
    m_menus.setEnabled(MenuName::ric1, false);

    // Each new-file mode still on was served by this run: its handler switches it off. A
    // failed run put no file in place and says so in its message, not in the status line.
    const bool rewritesEveryRecord = m_menus.isChecked(MenuName::creamatutto) &&
                                     (m_menus.isChecked(MenuName::sostituisci) || m_menus.isChecked(MenuName::cancellarec));
    // The mark is asked anew on each turn, so a mode that an earlier handler switched off is
    // skipped.
    for (MenuName mode : {MenuName::creamat1, MenuName::creamat2, MenuName::creamatutto}) {
        if (!m_menus.isChecked(mode))
            continue;
        if (filesWritten)
            c.Label16->setText(fromUtf8(exportedCaption(outcome, rewritesEveryRecord)));
        // Triggered after a failed run too, so the mode does not stay on for the next search.
        m_menus.action(mode)->trigger();
    }
    // Records appended while the run read are not in its result: the status line says how
    // many it read of those the file holds now.
    if (outcome.fileGrew())
        c.Label16->setText(fromCp1252(search::fileGrewCaption(outcome)));
    // The grid item is disabled as well as unchecked, so it cannot be chosen until something
    // enables it again; sommcamp is only unchecked.
    m_menus.setChecked(MenuName::grigliarek, false);
    m_menus.setEnabled(MenuName::grigliarek, false);
    m_menus.setChecked(MenuName::sommcamp, false);
}

}  // namespace selvio::app
