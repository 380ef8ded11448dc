#include "XlsxReader.h"

#include "ProcessRunner.h"
#include "ToolOutput.h"

#include <sstream>
#include <vector>

namespace selvio::test {

namespace {

// Turns \t and \n into a tab and a line feed; another escaped character stands for itself, and a
// lone backslash at the end stays.
std::string unescape(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        out += next == 't' ? '\t' : next == 'n' ? '\n' : next;
    }
    return out;
}

}  // namespace

XlsxSheet readXlsx(const std::string& path, int sheetIndex)
{
    XlsxSheet sheet;
    const ProgramRun run =
        runProgram(SELVIO_PYTHON, {SELVIO_TEST_SUPPORT_DIR "/read_xlsx.py", path, std::to_string(sheetIndex)});
    if (run.exitCode != 0) {
        sheet.error = "openpyxl could not read " + path + ": " + run.err;
        return sheet;
    }
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        const auto parts = splitTabs(line);
        if (parts.size() == 2 && parts[0] == "name") {
            sheet.name = parts[1];
            continue;
        }
        if (parts.size() == 3 && parts[0] == "width") {
            sheet.columnWidths[parts[1]] = std::stod(parts[2]);
        } else if (parts.size() == 6) {
            sheet.cells[parts[0]] = XlsxCell{parts[1] == "n", parts[2] == "1", parts[3] == "-" ? "" : parts[3],
                                             parts[4] == "-" ? "" : parts[4], unescape(parts[5])};
        }
    }
    sheet.read = true;
    return sheet;
}

}  // namespace selvio::test
