#pragma once
// The dialogs of the window on Qt: message boxes, the input box, file, font and printer
// dialogs, all modal over the window given by setParentWindow. A message box without a
// title of its own shows the application's name. The printer dialog works on a printer of
// its own and reports the whole choice (a PDF file included); the print commands apply it
// to the printer they print on.

#include "platform/Dialogs.h"
#include "platform/FolderTypeNames.h"

#include <QPointer>
#include <QWidget>

namespace selvio::app {

class QtDialogs final : public platform::Dialogs {
public:
    QtDialogs();
    ~QtDialogs() override;

    void setParentWindow(QWidget* window) { m_parent = window; }

    platform::Answer message(std::string_view text, platform::Icon icon, platform::Buttons buttons,
                             std::string_view title = {}) override;
    std::optional<std::string> input(std::string_view prompt, std::string_view title = {},
                                     std::string_view initial = {}) override;
    std::optional<std::string> openFile(const platform::FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const platform::FileDialogRequest& request) override;
    std::optional<platform::FontChoice> chooseFont(const platform::FontChoice& start,
                                                   std::string_view title = {}) override;
    std::optional<platform::PrinterChoice> choosePrinter(const platform::PrinterChoice& start) override;
    std::optional<std::size_t> chooseItem(std::string_view prompt, const std::vector<std::string>& items,
                                          std::string_view title = {}) override;
    std::optional<platform::ComparisonChoice> chooseComparison(const std::vector<std::string>& fields,
                                                               std::string_view title) override;

private:
    QPointer<QWidget> m_parent;
    FolderTypeNames m_fileTypes;  // the type column of the file dialogs
};

}  // namespace selvio::app
