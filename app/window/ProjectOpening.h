#pragma once
// Opening an EpiData 4 project (.epx, .epz): the window asks whether to convert it into the
// .rec beside it (and, when that .rec or its check file is there, whether to replace them),
// which dataset to take when there are several (the project is read through once to list
// them), then converts it, the megabytes read shown in the status line. Esc stops either
// reading and nothing is written. A text a .rec cannot hold is asked about: written as "?"
// or nothing written. Failures are shown as the open command shows its own. The caller then
// opens the new .rec as any other file and shows what was converted.

#include <chrono>
#include <optional>
#include <string>

class QLabel;

namespace selvio::platform {
class Dialogs;
}

namespace selvio::app {

class ProjectOpening {
public:
    struct Converted {
        std::string recPath;
        std::string summary;  // for the status line: the fields and records converted, and where
    };

    ProjectOpening(platform::Dialogs& dialogs, QLabel& status) : m_dialogs(dialogs), m_status(status) {}

    // The .rec written from the project at `projectPath`; nullopt when the user declined,
    // stopped or the conversion failed (the failure already shown).
    std::optional<Converted> convert(const std::string& projectPath);

    // The .rec a project converts into: its path with the extension replaced.
    static std::string recPathOf(const std::string& projectPath);

private:
    // Which dataset to convert, as ConversionOptions names it (its position from 1); empty
    // for the only one; nullopt when the user cancelled or the project cannot be read.
    std::optional<std::string> chooseDataset(const std::string& projectPath);
    void showFailure(const std::string& reason);

    platform::Dialogs& m_dialogs;
    QLabel& m_status;
    static constexpr std::chrono::milliseconds kProgressDelay{300};
};

}  // namespace selvio::app
