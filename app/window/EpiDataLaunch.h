#pragma once
// Starts EpiData on the open file ("EpiData" menu, right click on the navigation buttons,
// Enter in the record-number box, right click on the result lists). The data file channel
// is closed first so that EpiData can write the file; the next navigation step reopens it.
// The program is started through the window's launcher with the file's path as its one
// argument, never through a shell. It is the default EpiData path unless the environment
// variable SELVIO_EPIDATA names another program, read at each launch. A launch that fails
// reports "Errore file !! " and the reason; the channel stays closed.

namespace selvio::app {

class Formstart;

inline constexpr const char* kEpiDataVariable = "SELVIO_EPIDATA";

class EpiDataLaunch {
public:
    explicit EpiDataLaunch(Formstart& window);

    void EpiData_Click();

private:
    Formstart& m_window;
};

}  // namespace selvio::app
