/*
 * Plays the user for code that opens dialogs: each call records what it was asked, then takes the
 * front answer of the queue for its own kind. Since the kinds have separate queues, the order of
 * filling matters only among answers of one kind. A call left without a usable answer adds a line
 * to m_unanswered and returns a fallback, so the code under test runs on instead of blocking.
 * Answers must therefore be queued before the call that needs them, or for a message at the latest
 * from whileShown.
 */
#include "ScriptedDialogs.h"

#include <utility>

namespace selvio::test {

namespace {

// Where T is itself an optional, the two levels differ: an empty outer one means nothing was
// queued, an empty inner one is a cancel the test queued.
template <class T>
std::optional<T> takeNext(std::deque<T>& queue)
{
    if (queue.empty())
        return std::nullopt;
    // The value is moved out before pop_front, which destroys the element that front() refers to.
    T next = std::move(queue.front());
    queue.pop_front();
    return next;
}

// The next queued answer; with none queued, notes the call and gives `cautious`.
template <class T>
T answerOr(std::deque<T>& queue, std::vector<std::string>& unanswered, std::string call, T cautious)
{
    // Only the outer optional is tested, so a queued cancel is returned as an answer and not noted
    // as unanswered.
    if (auto answer = takeNext(queue))
        return *answer;
    unanswered.push_back(std::move(call));
    return cautious;
}

bool offers(platform::Buttons buttons, platform::Answer answer)
{
    using platform::Answer;
    switch (buttons) {
    case platform::Buttons::OkCancel: return answer == Answer::Ok || answer == Answer::Cancel;
    case platform::Buttons::YesNo: return answer == Answer::Yes || answer == Answer::No;
    case platform::Buttons::Ok: break;
    }
    return answer == Answer::Ok;
}

// Must stay in step with offers(): the answer given here is one that offers() accepts for the same
// buttons.
platform::Answer cautiousAnswer(platform::Buttons buttons)
{
    switch (buttons) {
    case platform::Buttons::OkCancel: return platform::Answer::Cancel;
    case platform::Buttons::YesNo: return platform::Answer::No;
    case platform::Buttons::Ok: break;
    }
    return platform::Answer::Ok;
}

}  // namespace

// Sums the sizes of all the queues; a queue added to the class must be added here too, or its
// leftover answers go uncounted.
std::size_t ScriptedDialogs::pendingAnswers() const
{
    return m_messageAnswers.size() + m_inputAnswers.size() + m_openAnswers.size() + m_saveAnswers.size() +
           m_fontAnswers.size() + m_printerAnswers.size() + m_choiceAnswers.size() + m_comparisonAnswers.size();
}

// Queued answers stay as well, so a test can call this between two steps.
void ScriptedDialogs::clearRecords()
{
    m_messages.clear();
    m_inputs.clear();
    m_openRequests.clear();
    m_saveRequests.clear();
    m_fontRequests.clear();
    m_fontTitles.clear();
    m_printerRequests.clear();
    m_choices.clear();
    m_comparisonRequests.clear();
}

platform::Answer ScriptedDialogs::message(std::string_view text, platform::Icon icon, platform::Buttons buttons,
                                          std::string_view title)
{
    m_messages.push_back({std::string(text), icon, buttons,
                          std::string(title.empty() ? platform::kApplicationName : title)});
    // Runs before the queue is read, so the hook can still queue the answer to this very message.
    // Its argument refers into m_messages and holds only until that vector grows or is cleared.
    if (whileShown)
        whileShown(m_messages.back());
    const std::optional<platform::Answer> answer = takeNext(m_messageAnswers);
    // A misfit is already off the queue: Yes queued for an OkCancel box is noted, Cancel is
    // returned, and the next message gets the answer after it.
    if (answer && offers(buttons, *answer))
        return *answer;
    m_unanswered.push_back((answer ? "message answered with a button it lacks: " : "message: ") + std::string(text));
    return cautiousAnswer(buttons);
}

std::optional<std::string> ScriptedDialogs::input(std::string_view prompt, std::string_view title,
                                                  std::string_view initial)
{
    // The title is kept as passed, even when empty, whereas message() and chooseItem() put the
    // application's name in its place.
    m_inputs.push_back({std::string(prompt), std::string(title), std::string(initial)});
    return answerOr<std::optional<std::string>>(m_inputAnswers, m_unanswered, "input: " + std::string(prompt), {});
}

std::optional<std::string> ScriptedDialogs::openFile(const platform::FileDialogRequest& request)
{
    m_openRequests.push_back(request);
    return answerOr<std::optional<std::string>>(m_openAnswers, m_unanswered, "open file: " + request.title, {});
}

std::optional<std::string> ScriptedDialogs::saveFile(const platform::FileDialogRequest& request)
{
    m_saveRequests.push_back(request);
    return answerOr<std::optional<std::string>>(m_saveAnswers, m_unanswered, "save file: " + request.title, {});
}

std::optional<platform::FontChoice> ScriptedDialogs::chooseFont(const platform::FontChoice& start,
                                                                std::string_view title)
{
    m_fontRequests.push_back(start);
    // Pushed along with the start font, so the same index in both lists means the same call.
    m_fontTitles.emplace_back(title);
    return answerOr<std::optional<platform::FontChoice>>(m_fontAnswers, m_unanswered, "font: " + start.family, {});
}

std::optional<platform::PrinterChoice> ScriptedDialogs::choosePrinter(const platform::PrinterChoice& start)
{
    m_printerRequests.push_back(start);
    return answerOr<std::optional<platform::PrinterChoice>>(m_printerAnswers, m_unanswered, "printer", {});
}

std::optional<std::size_t> ScriptedDialogs::chooseItem(std::string_view prompt, const std::vector<std::string>& items,
                                                       std::string_view title)
{
    m_choices.push_back({std::string(prompt), items, std::string(title.empty() ? platform::kApplicationName : title)});
    const std::optional<std::optional<std::size_t>> answer = takeNext(m_choiceAnswers);
    // A queued cancel passes; a position must lie inside the list. With three items 2 is accepted
    // and 3 is refused, and an empty list refuses every position.
    if (answer && (!*answer || **answer < items.size()))
        return *answer;
    m_unanswered.push_back((answer ? "choice answered with an item it lacks: " : "choice: ") + std::string(prompt));
    return std::nullopt;
}

std::optional<platform::ComparisonChoice> ScriptedDialogs::chooseComparison(const std::vector<std::string>& fields,
                                                                             std::string_view title)
{
    std::vector<std::string> request = fields;
    request.emplace_back(title);
    m_comparisonRequests.push_back(std::move(request));
    if (const auto answer = takeNext(m_comparisonAnswers))
        return *answer;
    m_unanswered.push_back("comparison: " + std::string(title));
    return std::nullopt;
}

}  // namespace selvio::test
