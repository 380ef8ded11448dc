#pragma once
// The dialogs the program asks the user with: message boxes, the input box, file, font and
// printer dialogs. The window gives a Qt implementation; tests give scripted answers.
// All texts are UTF-8; record values (Windows-1252) are converted before they get here.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace selvio::platform {

inline constexpr std::string_view kApplicationName = "Selvio";

enum class Icon { None, Information, Exclamation, Critical, Question };
enum class Buttons { Ok, OkCancel, YesNo };
enum class Answer { Ok, Cancel, Yes, No };

struct FileDialogRequest {
    std::string title;
    // Filter in the form "description|pattern|description|pattern", as the menus give it.
    std::string filter;
    std::string fileName;  // proposed name or starting folder; may be empty
};

// A text colour by its red, green and blue values, 0 .. 255.
struct FontColour {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const FontColour&) const = default;
};

struct FontChoice {
    std::string family;
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    // The dialog offers a colour only when the start has one; the choice then holds it.
    std::optional<FontColour> colour = std::nullopt;
    bool operator==(const FontChoice&) const = default;
};

// Where the printer dialog sends the prints: a printer, or a PDF file ("print to file").
enum class PrintOutput { printer, pdfFile };

// The printer dialog's choice: the printer, the orientation (1 portrait, 2 landscape), the
// number of copies, and the output; an empty name is the system's default printer. With the
// PDF output, `outputFile` is the file every later print writes and `printerName` is unused.
struct PrinterChoice {
    std::string printerName;
    int orientation = 1;
    int copies = 1;
    PrintOutput output = PrintOutput::printer;
    std::string outputFile;
    bool operator==(const PrinterChoice&) const = default;
};

// The answer of the dialog of a comparison of two files: the key fields chosen (none: the
// records are matched by their number), the fields to leave out as typed (names separated
// by commas) and the options.
struct ComparisonChoice {
    std::vector<std::string> keys;
    bool ignoreCase = false;
    std::string skip = {};
    bool deleted = false;
    bool operator==(const ComparisonChoice&) const = default;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // An empty title shows the application's name.
    virtual Answer message(std::string_view text, Icon icon, Buttons buttons,
                           std::string_view title = {}) = 0;
    // nullopt when cancelled.
    virtual std::optional<std::string> input(std::string_view prompt, std::string_view title = {},
                                             std::string_view initial = {}) = 0;
    virtual std::optional<std::string> openFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> saveFile(const FileDialogRequest& request) = 0;
    // nullopt when cancelled. An empty title is the dialog's own.
    virtual std::optional<FontChoice> chooseFont(const FontChoice& start, std::string_view title = {}) = 0;
    // The printer dialog, starting from `start`; nullopt when cancelled.
    virtual std::optional<PrinterChoice> choosePrinter(const PrinterChoice& start) = 0;
    // One of `items` chosen from a list, the first offered; its position, or nullopt when cancelled.
    virtual std::optional<std::size_t> chooseItem(std::string_view prompt, const std::vector<std::string>& items,
                                                  std::string_view title = {}) = 0;
    // The key fields, picked from `fields`, and the options of a comparison; nullopt when cancelled.
    virtual std::optional<ComparisonChoice> chooseComparison(const std::vector<std::string>& fields,
                                                             std::string_view title) = 0;
};

}  // namespace selvio::platform
