/*
 * Runs the poppler command-line tools through runProgram and parses their text output into pages,
 * sizes, pictures and positions. Each function starts its own program run and keeps no state. Exit
 * codes are not looked at, so a run that prints nothing gives an empty list, or -1 for the word
 * position.
 */
#include "PdfReader.h"

#include "ProcessRunner.h"

#include <sstream>

namespace selvio::test {

std::vector<std::string> pdfPageTexts(const std::string& path)
{
    const ProgramRun run = runProgram("/usr/bin/pdftotext", {"-layout", path, "-"});
    std::vector<std::string> pages;
    std::string::size_type start = 0, feed;
    // Each page ends with a form feed, so "A\fB\f" gives "A" and "B" with no empty third string.
    while ((feed = run.out.find('\f', start)) != std::string::npos) {
        pages.push_back(run.out.substr(start, feed - start));
        start = feed + 1;
    }
    return pages;
}

std::vector<PdfPage> pdfPages(const std::string& path)
{
    // Without a page range pdfinfo reports the size of the first page only.
    const ProgramRun run = runProgram("/usr/bin/pdfinfo", {"-f", "1", "-l", "100000", path});
    std::vector<PdfPage> pages;
    std::istringstream lines(run.out);
    std::string line;
    // "Page    1 size: 595 x 842 pts (A4)"
    while (std::getline(lines, line)) {
        if (!line.starts_with("Page ") || line.find(" size: ") == std::string::npos)
            continue;
        // The 7 skips " size: ", leaving "595 x 842 pts (A4)"; `by` swallows the "x".
        std::istringstream size(line.substr(line.find(" size: ") + 7));
        PdfPage page;
        std::string by;
        size >> page.width >> by >> page.height;
        pages.push_back(page);
    }
    return pages;
}

std::vector<PdfImage> pdfImages(const std::string& path)
{
    const ProgramRun run = runProgram("/usr/bin/pdfimages", {"-list", path});
    std::vector<PdfImage> images;
    std::istringstream lines(run.out);
    std::string line;
    // "page   num  type   width height color ..."
    for (int row = 0; std::getline(lines, line); ++row) {
        if (row < 2)
            continue;  // the heading and its rule
        std::istringstream fields(line);
        PdfImage image;
        int number = 0;
        std::string type;
        // A soft mask has a row of its own with type "smask"; counting it would list a transparent
        // picture twice.
        if (fields >> image.page >> number >> type >> image.width >> image.height && type == "image")
            images.push_back(image);
    }
    return images;
}

std::vector<int> pdfImagePages(const std::string& path)
{
    std::vector<int> pages;
    for (const PdfImage& image : pdfImages(path))
        pages.push_back(image.page);
    return pages;
}

double pdfFirstWordLeft(const std::string& path)
{
    const ProgramRun run = runProgram("/usr/bin/pdftotext", {"-bbox", "-f", "1", "-l", "1", path, "-"});
    const auto word = run.out.find("<word xMin=\"");
    if (word == std::string::npos)
        return -1;
    // The 12 is the length of the searched text, and stod stops at the closing quote.
    return std::stod(run.out.substr(word + 12));
}

}  // namespace selvio::test
