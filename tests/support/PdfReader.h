#pragma once
// Reads printed PDF files back with Debian's poppler-utils (pdftotext, pdfinfo, pdfimages),
// so a test checks what a print put on paper: the text of each page, the size and
// orientation of each page, and the pictures on it.

#include <string>
#include <vector>

namespace selvio::test {

struct PdfPage {
    double width = 0;  // points
    double height = 0;
    bool landscape() const { return width > height; }
};

// The text as `pdftotext -layout` lays it out, one string per page (form feeds taken out).
std::vector<std::string> pdfPageTexts(const std::string& path);
// Every page's size; empty when the file is not a PDF poppler can read.
std::vector<PdfPage> pdfPages(const std::string& path);
struct PdfImage {
    int page = 0;  // 1-based
    int width = 0;  // pixels
    int height = 0;
};

// Every picture on the pages, in order, as `pdfimages -list` lists them.
std::vector<PdfImage> pdfImages(const std::string& path);
// The page (1-based) of each picture on the pages, in order.
std::vector<int> pdfImagePages(const std::string& path);
// The left edge, in points, of the first word on page 1 (from `pdftotext -bbox`); -1 if none.
double pdfFirstWordLeft(const std::string& path);

}  // namespace selvio::test
