#pragma once
// The colour command: the default scheme, or the colours packed in the open file's header
// while "colori file originali" (Check1) is ticked. Run by the check box, by the load step
// and after a search ends. Works on the window's widgets and reads the workspace; keeps
// nothing of its own between runs and never fails (a code it cannot use is skipped).

namespace selvio {
struct Workspace;
}

namespace selvio::app {

class Formstart;

class DisplayColours {
public:
    DisplayColours(Formstart& window, const Workspace& workspace);

    void Check1_Click();

private:
    void applyDefaultScheme();
    void applyFileColours();

    Formstart& m_window;
    const Workspace& m_workspace;
};

}  // namespace selvio::app
