/*
 * Moves through the records of the open file and keeps the mask in step with the current one. A
 * button click or timer tick goes through buttonStep, an edit of the number box through
 * Text1_Change; both recount first, then store the new number in the shared workspace and show the
 * record through vaiRekord and caricarekord. Any failure on these paths ends in stepFailed, which
 * resets the number and reloads the mask. The scroll bar and sliders only move the mask and read
 * no record.
 */
#include "Navigation.h"

#include "EpiDataLaunch.h"
#include "FailureMessages.h"
#include "FileOpening.h"
#include "MaskGeometry.h"
#include "MenuItems.h"
#include "Palette.h"
#include "WidgetColours.h"
#include "core/text/NumberText.h"
#include "core/text/NumericValue.h"
#include "output/QtText.h"
#include "platform/Clipboard.h"
#include "core/workspace/DataChannel.h"
#include "core/workspace/Workspace.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>

namespace selvio::app {

namespace {

constexpr int kRepeatPeriodMs = 50;
constexpr int kIdlePeriodMs = 500;

void startRepeat(QTimer& timer)
{
    timer.setInterval(kRepeatPeriodMs);
    timer.start();
}

// The idle period has no effect on a stopped timer, and startRepeat sets the short one again at
// the next press.
void stopRepeat(QTimer& timer)
{
    timer.stop();
    timer.setInterval(kIdlePeriodMs);
}

}  // namespace

// The widget pointers are copied and used without a null check, so all must be set beforehand. The
// other collaborators are kept by reference and must outlive this object.
Navigation::Navigation(const NavigationWidgets& widgets, const MenuItems& menus, const WindowUnits& units,
                       Workspace& workspace, DataChannel& dataFile, platform::Clipboard& clipboard,
                       platform::Dialogs& dialogs, FileOpening& opening, EpiDataLaunch& launch,
                       std::function<void()> documentMerge)
    : m_widgets(widgets),
      m_menus(menus),
      m_units(units),
      m_workspace(workspace),
      m_dataFile(dataFile),
      m_clipboard(clipboard),
      m_dialogs(dialogs),
      m_opening(opening),
      m_launch(launch),
      m_documentMerge(std::move(documentMerge))
{
    const NavigationWidgets& c = m_widgets;
    // The filters supply what clicked does not: the moment of press and release, and the right
    // button.
    c.Command1->installEventFilter(this);
    c.Command2->installEventFilter(this);
    c.Text1->installEventFilter(this);
    connect(c.Command1, &QPushButton::clicked, this, &Navigation::Command1_Click);
    connect(c.Command2, &QPushButton::clicked, this, &Navigation::Command2_Click);
    connect(c.Timer1, &QTimer::timeout, this, &Navigation::Timer1_Timer);
    connect(c.Timer2, &QTimer::timeout, this, &Navigation::Timer2_Timer);
    // textEdited fires for the user's typing only, not for setText or clear, so changes made by
    // the code do not start another step.
    connect(c.Text1, &QLineEdit::textEdited, this, &Navigation::Text1_Change);
    connect(c.Text1, &QLineEdit::returnPressed, this, &Navigation::Text1_KeyPress);
    connect(c.sliders.VScroll1, &QScrollBar::valueChanged, this, &Navigation::VScroll1_Change);
    connect(c.sliders.Slider1, &QSlider::valueChanged, this, &Navigation::Slider1_Change);
    connect(c.sliders.Slider2, &QSlider::valueChanged, this, &Navigation::Slider2_Change);
}

// The filter sees a release before the button does, so the repeat timer has stopped by the time
// clicked is emitted. Holding the button for about 120 ms thus gives ticks at 50 and 100 ms plus
// the final click, three steps in all.
bool Navigation::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    // Only mouse events may pass this point, as the cast below depends on it.
    if (!press && !release)
        return false;
    const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
    const NavigationWidgets& c = m_widgets;
    if (watched == c.Command1)
        press ? Command1_MouseDown(button) : Command1_MouseUp(button);
    else if (watched == c.Command2)
        press ? Command2_MouseDown(button) : Command2_MouseUp(button);
    else if (watched == c.Text1 && press && button == Qt::LeftButton)
        Text1_Click();
    // The widgets still get the event: the button shows itself pressed and clicks on release.
    return false;
}

Status Navigation::recount()
{
    const Workspace& ws = m_workspace;
    // The count is taken from the workspace only after the reopen; if that fails, Label9 keeps its
    // former text.
    if (auto reopened = m_dataFile.reopen(); !reopened)
        return reopened;
    m_widgets.Label9->setText(fromUtf8(" " + text::signedNumberText(ws.numRekord)));
    return Done{};
}

Status Navigation::caricarekord(long long record)
{
    Workspace& ws = m_workspace;
    recfile::RecordRead read;
    // The record is read into a local first, so a failed read leaves the workspace and the mask
    // untouched.
    if (auto done = m_dataFile.readRecord(record, m_menus.isChecked(MenuName::impostMaiusc), read); !done)
        return done;

    // A zero status becomes an empty string, not a string holding one NUL character.
    ws.fineRekord = read.status == '\0' ? std::string() : std::string(1, read.status);
    QPushButton& deletedMark = *m_widgets.Command3;
    if (read.deleted())
        setButtonColour(deletedMark, paletteColour(kPaletteYellow));
    else
        setNormalButtonColour(deletedMark);

    // Box 0 belongs to no field of the record; the fields are numbered from 1 to numCampi.
    m_widgets.mask->text2(0)->clear();
    for (int i = 1; i <= ws.numCampi; ++i) {
        QLineEdit& box = *m_widgets.mask->text2(i);
        box.setText(fromCp1252(ws.fieldValue(read.text, i)));
        // Puts the cursor at the start so that a value longer than its box shows its beginning.
        box.setCursorPosition(0);
    }
    return Done{};
}

Status Navigation::vaiRekord(long long record)
{
    // The number is copied before the read, so it is on the clipboard even when the record cannot
    // be shown.
    m_clipboard.clear();
    m_clipboard.setText(text::decimalText(record));
    return caricarekord(record);
}

// Both buttons share this path and differ only in `rule`, which gets the current number and the
// fresh count and returns the new number and whether to show it.
void Navigation::buttonStep(Step (*rule)(long long, long long))
{
    if (auto counted = recount(); !counted) {
        buttonFailed(counted.error());
        return;
    }
    Workspace& ws = m_workspace;
    const Step step = rule(ws.rekordCorrente, ws.numRekord);
    // The number is stored even when the rule asks for nothing to be shown; Label14 and the mask
    // then stay as they are.
    ws.rekordCorrente = step.rekordCorrente;
    if (!step.show)
        return;
    m_widgets.Label14->setText(fromUtf8(text::decimalText(ws.rekordCorrente)));
    if (auto shown = vaiRekord(ws.rekordCorrente); !shown)
        buttonFailed(shown.error());
}

void Navigation::Command1_Click()
{
    buttonStep(&nextRecord);
}

void Navigation::Command2_Click()
{
    buttonStep(&previousRecord);
}

void Navigation::buttonFailed(const Error& error)
{
    // A held button must not go on stepping behind the message box.
    stopAutoRepeat();
    reportFileError(m_dialogs, error.message);
    stepFailed();
}

void Navigation::stepFailed()
{
    // The load step redraws the mask without a record: nothing is on show any more.
    m_workspace.rekordCorrente = 0;
    m_widgets.Label14->setText(QStringLiteral("0"));
    setNormalButtonColour(*m_widgets.Command3);
    // The load step comes before placeMask, so the fields are positioned from the workspace as it
    // stands after the load and from the current sliders.
    m_opening.Form_Load();
    placeMask();
}

void Navigation::stopAutoRepeat()
{
    // Both timers are stopped because a failed step does not know which button, if either, was
    // held.
    stopRepeat(*m_widgets.Timer1);
    stopRepeat(*m_widgets.Timer2);
}

// The first repeated step comes one period after the press, not at once; a short left click
// therefore steps only through clicked.
void Navigation::buttonDown(QTimer& repeat, Qt::MouseButton button)
{
    if (button == Qt::LeftButton)
        startRepeat(repeat);
    else if (button == Qt::RightButton)
        m_launch.EpiData_Click();
}

void Navigation::buttonUp(QTimer& repeat, Qt::MouseButton button)
{
    // Releasing the right button leaves a repeat started by the left one running.
    if (button == Qt::LeftButton)
        stopRepeat(repeat);
}

void Navigation::Command1_MouseDown(Qt::MouseButton button)
{
    buttonDown(*m_widgets.Timer1, button);
}

void Navigation::Command1_MouseUp(Qt::MouseButton button)
{
    buttonUp(*m_widgets.Timer1, button);
}

void Navigation::Command2_MouseDown(Qt::MouseButton button)
{
    buttonDown(*m_widgets.Timer2, button);
}

void Navigation::Command2_MouseUp(Qt::MouseButton button)
{
    buttonUp(*m_widgets.Timer2, button);
}

void Navigation::Timer1_Timer()
{
    Command1_Click();
}

void Navigation::Timer2_Timer()
{
    Command2_Click();
}

// Runs at each edit of the box, so typing 125 makes a separate request for 1, 12 and 125. Failures
// here show no message, unlike those of the buttons.
void Navigation::Text1_Change()
{
    if (!recount()) {
        stepFailed();
        return;
    }
    Workspace& ws = m_workspace;
    QLineEdit& box = *m_widgets.Text1;
    const QString typed = box.text();
    const BoxRequest request = recordNumberRequest(toUtf8(typed), ws.numRekord);
    switch (request.action) {
    case BoxAction::Nothing:
        return;
    case BoxAction::Fail:
        stepFailed();
        return;
    case BoxAction::ShowLast:
        // The box then holds the last record's number, which shows that record.
        ws.rekordCorrente = request.record;
        box.setText(fromUtf8(text::decimalText(request.record)));
        // setText does not emit textEdited, so the second pass has to be called directly; it
        // recounts once more before showing the record.
        Text1_Change();
        return;
    case BoxAction::Show:
        ws.rekordCorrente = request.record;
        m_widgets.Label14->setText(typed);
        if (!vaiRekord(request.record)) {
            stepFailed();
            return;
        }
        // The merge runs only once the record has been read and shown; the second test guards
        // against calling an empty function, which would throw.
        if (m_menus.isChecked(MenuName::documento) && m_documentMerge)
            m_documentMerge();
        return;
    }
}

void Navigation::Text1_Click()
{
    // Clearing by code emits no textEdited, so the record on show stays until the user types.
    m_widgets.Text1->clear();
}

void Navigation::Text1_KeyPress()
{
    // Return does nothing while the box's text evaluates to zero.
    if (text::numericValue(toUtf8(m_widgets.Text1->text())) != 0)
        m_launch.EpiData_Click();
}

void Navigation::placeMask()
{
    const Workspace& ws = m_workspace;
    const WindowUnits& u = m_units;
    // The offsets are read once from all the controls, so every field moves by the same amounts
    // whichever control changed.
    const MaskOffsets offsets = MaskOffsets::of(m_widgets.sliders);
    for (int i = 1; i <= ws.numCampi; ++i) {
        const FieldPlaces at = fieldPlaces(ws, i, offsets);
        u.move(*m_widgets.mask->label2(i), at.labelLeft, at.labelTop);
        QLineEdit& box = *m_widgets.mask->text2(i);
        u.move(box, at.boxLeft, at.boxTop);
        // Only the width comes from the field's layout; the box keeps its present height.
        box.resize(u.x(at.boxWidth), box.height());
    }
}

void Navigation::VScroll1_Change()
{
    placeMask();
}

void Navigation::Slider1_Change()
{
    placeMask();
}

void Navigation::Slider2_Change()
{
    placeMask();
}

}  // namespace selvio::app
