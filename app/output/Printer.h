#pragma once
// The printer a print job goes to: the system's printer in the window, a PDF file for the
// command line and the tests. A PrintJob opens it when its first page starts and closes it
// at the end; the printer itself paints nothing. Failures come back with a description in
// Italian, shown after the window's fixed "no printer" text.

#include "core/Result.h"

#include <optional>
#include <string>

class QPagedPaintDevice;

namespace selvio::output {

inline constexpr int kBlackAndWhite = 1;
inline constexpr int kColour = 2;

// Where a job goes: the named printer (empty: the system's default), or the PDF file
// `pdfFile` when it is not empty.
struct Destination {
    std::string printerName;
    std::string pdfFile;
    bool operator==(const Destination&) const = default;
};

struct JobOptions {
    Destination destination;
    int copies = 1;
    int colourMode = kColour;  // kBlackAndWhite or kColour
};

class Printer {
public:
    virtual ~Printer() = default;

    // The device the job paints on, ready for QPainter::begin; or why there is none.
    virtual Result<QPagedPaintDevice*> open(const JobOptions& options) = 0;
    // After the painter has ended: `complete` hands the job over (to the spooler, or the file
    // into its place); otherwise the job is dropped, as far as the printer allows.
    virtual Status close(bool complete) = 0;
    // A job that failed half-way, while its painter is still active: cancels what the
    // printer allows to cancel.
    virtual void abort() {}
    // Why the printer's output failed, when it knows (a file that could not be written).
    virtual std::optional<Error> outputFailure() const { return std::nullopt; }
    // The colour mode of the destination's printer; an error when the printer cannot take it.
    virtual Status setColourMode(const Destination& destination, int mode) = 0;
    // Whether the system has any printer at all; without one, the window shows where a print
    // can go to a PDF file instead.
    virtual bool printerInstalled() const { return true; }
};

}  // namespace selvio::output
