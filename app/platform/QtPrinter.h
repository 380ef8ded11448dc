#pragma once
// The system's printer (CUPS on Linux) as the window prints on it: one QPrinter for the
// whole program, on the printer the printer dialog chose or else the system's default. Qt
// gives no reason when there is no printer, so the reasons shown are this class's own:
// no printer installed, or the printer named not known to the system. A job whose
// destination is a PDF file (the dialog's "print to file") is written by the PDF printer
// instead, through the atomic write, and needs no printer in the system.

#include "output/PdfPrinter.h"
#include "output/Printer.h"

#include <memory>

class QPrinter;

namespace selvio::app {

class QtPrinter final : public output::Printer {
public:
    QtPrinter();
    ~QtPrinter() override;

    Result<QPagedPaintDevice*> open(const output::JobOptions& options) override;
    Status close(bool complete) override;
    void abort() override;
    std::optional<Error> outputFailure() const override;
    Status setColourMode(const output::Destination& destination, int mode) override;
    bool printerInstalled() const override;

private:
    // The printer for `printerName`, or why there is none.
    Status select(const std::string& printerName);

    std::unique_ptr<QPrinter> m_printer;
    output::PdfPrinter m_pdfFile{{}};
    bool m_jobToPdfFile = false;  // the open job is m_pdfFile's
};

}  // namespace selvio::app
