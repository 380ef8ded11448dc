#pragma once
// A printer that writes the job to a PDF file on A4 pages, through the atomic-write helper:
// the file appears whole when the job ends and not at all when it fails or is dropped, or
// when a write of it failed (a full disk), which the job then reports. Used
// by the command line's --pdf and by the tests in place of the system's printer. It has no
// copies and takes either colour mode; the last options it was opened with stay readable.

#include "Printer.h"
#include "core/files/AtomicWrite.h"

#include <QPdfWriter>

#include <memory>
#include <optional>

namespace selvio::output {

class AtomicWriteDevice;

class PdfPrinter final : public Printer {
public:
    explicit PdfPrinter(std::string target);
    ~PdfPrinter() override;

    void setTarget(std::string target) { m_target = std::move(target); }
    const std::string& target() const { return m_target; }
    const JobOptions& lastOptions() const { return m_lastOptions; }

    Result<QPagedPaintDevice*> open(const JobOptions& options) override;
    Status close(bool complete) override;
    Status setColourMode(const Destination& destination, int mode) override;
    std::optional<Error> outputFailure() const override;

private:
    std::string m_target;
    JobOptions m_lastOptions;
    std::optional<files::AtomicWrite> m_file;
    std::unique_ptr<AtomicWriteDevice> m_pdf;  // the writer's bytes into m_file
    std::unique_ptr<QPdfWriter> m_writer;
};

}  // namespace selvio::output
