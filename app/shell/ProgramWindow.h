#pragma once
// The window as the program runs it: Formstart on the Qt dialogs, clipboard, launcher and printer,
// the dialogs modal over it.

#include "platform/QtClipboard.h"
#include "platform/QtDialogs.h"
#include "platform/QtLauncher.h"
#include "platform/QtPrinter.h"
#include "Formstart.h"

namespace selvio::app {

class ProgramWindow {
public:
    ProgramWindow() : m_window(m_dialogs, m_clipboard, m_launcher, m_printer) { m_dialogs.setParentWindow(&m_window); }
    ProgramWindow(const ProgramWindow&) = delete;
    ProgramWindow& operator=(const ProgramWindow&) = delete;

    Formstart& window() { return m_window; }

private:
    // Declared before the window, which keeps references to them.
    QtDialogs m_dialogs;
    QtClipboard m_clipboard;
    QtLauncher m_launcher;
    QtPrinter m_printer;
    Formstart m_window;
};

}  // namespace selvio::app
