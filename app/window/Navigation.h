#pragma once
// Browsing the open file one record at a time: the buttons "avanti" (Command1) and
// "indietro" (Command2) with their auto-repeat timers, the record-number box Text1, and
// moving the mask with VScroll1, Slider1 and Slider2.
//
// Every step closes and reopens the data file channel and recounts, so records that EpiData
// appends meanwhile become reachable; the record is then read by its byte position, never
// the whole file. The record number goes on the clipboard at every step. A step of the
// buttons that fails (the file vanished or was cut short) reports "Errore file !! " and the
// reason and runs the load step; a failing record-number box runs the load step silently.
// The window owns this controller, every widget it touches and the data file channel.

#include "MaskFields.h"
#include "MaskGeometry.h"
#include "core/Result.h"
#include "core/workspace/Browsing.h"

#include <QObject>

#include <functional>

class QPushButton;
class QTimer;

namespace selvio {
struct Workspace;
namespace platform {
class Clipboard;
class Dialogs;
}  // namespace platform
class DataChannel;
}  // namespace selvio

namespace selvio::app {

class EpiDataLaunch;
class FileOpening;
class MenuItems;
class WindowUnits;

// The widgets of browsing: the mask and the controls that move it, the record-number box
// Text1, the buttons Command1 and Command2 with their timers Timer1 and Timer2, the button
// Command3, which marks a deleted record, the record count Label9 and the record number
// Label14.
struct NavigationWidgets {
    const MaskFields* mask = nullptr;
    MaskSliders sliders;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label14 = nullptr;
};

class Navigation final : public QObject {
    Q_OBJECT
public:
    // `opening` runs the load step after a failed step; `launch` serves the right button;
    // `documentMerge` merges the record typed into the box while "documento" is checked.
    Navigation(const NavigationWidgets& widgets, const MenuItems& menus, const WindowUnits& units,
               Workspace& workspace, DataChannel& dataFile, platform::Clipboard& clipboard,
               platform::Dialogs& dialogs, FileOpening& opening, EpiDataLaunch& launch,
               std::function<void()> documentMerge);

    // Reads record `record` from the data file channel and shows it in the mask; Command3
    // turns yellow while the record is marked deleted. Callers place the record number.
    Status caricarekord(long long record);

    void Command1_Click();
    void Command2_Click();
    // Left button: auto-repeat while held (one step every 50 ms); right button: EpiData.
    void Command1_MouseDown(Qt::MouseButton button);
    void Command1_MouseUp(Qt::MouseButton button);
    void Command2_MouseDown(Qt::MouseButton button);
    void Command2_MouseUp(Qt::MouseButton button);
    void Timer1_Timer();
    void Timer2_Timer();

    void Text1_Change();
    void Text1_Click();
    void Text1_KeyPress();

    void VScroll1_Change();
    void Slider1_Change();
    void Slider2_Change();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The recount that starts every step: the channel reopened, numRekord and Label9.
    Status recount();
    // Clipboard, then the record shown.
    Status vaiRekord(long long record);
    // One step of a button by `rule`, after the recount.
    void buttonStep(Step (*rule)(long long, long long));
    // A step that failed: the record on show is gone, the load step redraws the mask.
    void stepFailed();
    void buttonFailed(const Error& error);
    void stopAutoRepeat();
    void buttonDown(QTimer& repeat, Qt::MouseButton button);
    void buttonUp(QTimer& repeat, Qt::MouseButton button);
    void placeMask();

    NavigationWidgets m_widgets;
    const MenuItems& m_menus;
    const WindowUnits& m_units;
    Workspace& m_workspace;
    DataChannel& m_dataFile;
    platform::Clipboard& m_clipboard;
    platform::Dialogs& m_dialogs;
    FileOpening& m_opening;
    EpiDataLaunch& m_launch;
    std::function<void()> m_documentMerge;
};

}  // namespace selvio::app
