#pragma once
// A Dialogs double for tests: answers come from queues filled beforehand ("the next message
// box answers Yes", "the next open dialog returns this path"), and every call is recorded
// with its text, icon, buttons and title as the user would have seen them. A call with no
// answer queued, a plain message included, gets the cautious answer (Ok for a plain message,
// Cancel or No for a question, cancel for an input or file dialog) and is listed in
// unanswered(); so is a message whose scripted answer is not one of its buttons. The window
// fixture fails a test that leaves either list non-empty. No Qt.

#include "platform/Dialogs.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace selvio::test {

struct MessageCall {
    std::string text;
    platform::Icon icon = platform::Icon::None;
    platform::Buttons buttons = platform::Buttons::Ok;
    std::string title;  // as shown: the application's name when none was given
};

struct ChoiceCall {
    std::string prompt;
    std::vector<std::string> items;
    std::string title;
};

struct InputCall {
    std::string prompt;
    std::string title;
    std::string initial;
};

class ScriptedDialogs final : public platform::Dialogs {
public:
    void answerNextMessage(platform::Answer answer) { m_messageAnswers.push_back(answer); }
    void answerNextInput(std::optional<std::string> text) { m_inputAnswers.push_back(std::move(text)); }
    void answerNextOpenFile(std::optional<std::string> path) { m_openAnswers.push_back(std::move(path)); }
    void answerNextSaveFile(std::optional<std::string> path) { m_saveAnswers.push_back(std::move(path)); }
    void answerNextFont(std::optional<platform::FontChoice> font) { m_fontAnswers.push_back(std::move(font)); }
    // The position of the item the next list choice takes; nullopt cancels it.
    void answerNextChoice(std::optional<std::size_t> item) { m_choiceAnswers.push_back(item); }
    void answerNextPrinter(std::optional<platform::PrinterChoice> choice) { m_printerAnswers.push_back(std::move(choice)); }
    void answerNextComparison(std::optional<platform::ComparisonChoice> choice)
    {
        m_comparisonAnswers.push_back(std::move(choice));
    }

    const std::vector<MessageCall>& messages() const { return m_messages; }
    const std::vector<InputCall>& inputs() const { return m_inputs; }
    const std::vector<ChoiceCall>& choices() const { return m_choices; }
    // The fields each comparison dialog offered, and its title, as the last item.
    const std::vector<std::vector<std::string>>& comparisonRequests() const { return m_comparisonRequests; }
    const std::vector<platform::FileDialogRequest>& openRequests() const { return m_openRequests; }
    const std::vector<platform::FileDialogRequest>& saveRequests() const { return m_saveRequests; }
    const std::vector<platform::FontChoice>& fontRequests() const { return m_fontRequests; }
    const std::vector<std::string>& fontTitles() const { return m_fontTitles; }
    // The starting choice of each printer dialog shown.
    const std::vector<platform::PrinterChoice>& printerRequests() const { return m_printerRequests; }
    // Descriptions of the calls that found no fitting scripted answer.
    const std::vector<std::string>& unanswered() const { return m_unanswered; }
    // Answers queued but never asked for.
    std::size_t pendingAnswers() const;

    // Forgets the calls shown so far; the unanswered ones stay listed.
    void clearRecords();

    // Called with each message while it is on show, before it is answered: a test reads
    // there what the window shows under it, or does what happens meanwhile (a file changed).
    std::function<void(const MessageCall&)> whileShown;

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
    std::deque<platform::Answer> m_messageAnswers;
    std::deque<std::optional<std::string>> m_inputAnswers;
    std::deque<std::optional<std::string>> m_openAnswers;
    std::deque<std::optional<std::string>> m_saveAnswers;
    std::deque<std::optional<platform::FontChoice>> m_fontAnswers;
    std::deque<std::optional<platform::PrinterChoice>> m_printerAnswers;
    std::deque<std::optional<std::size_t>> m_choiceAnswers;
    std::deque<std::optional<platform::ComparisonChoice>> m_comparisonAnswers;
    std::vector<std::vector<std::string>> m_comparisonRequests;

    std::vector<MessageCall> m_messages;
    std::vector<InputCall> m_inputs;
    std::vector<ChoiceCall> m_choices;
    std::vector<platform::FileDialogRequest> m_openRequests;
    std::vector<platform::FileDialogRequest> m_saveRequests;
    std::vector<platform::FontChoice> m_fontRequests;
    std::vector<std::string> m_fontTitles;
    std::vector<platform::PrinterChoice> m_printerRequests;
    std::vector<std::string> m_unanswered;
};

}  // namespace selvio::test
