#pragma once
// The printer of the window tests: each job goes to a PDF file of its own (job1.pdf,
// job2.pdf ... in the given folder) through the program's PDF printer, so a test reads back
// what was put on paper. The options of every job and every colour mode set are recorded; a
// failure can be scripted for the next job or colour mode, with the reason the printer gives.

#include "output/PdfPrinter.h"

#include <optional>
#include <string>
#include <vector>

namespace selvio::test {

class ScriptedPrinter final : public output::Printer {
public:
    explicit ScriptedPrinter(std::string folder) : m_folder(std::move(folder)), m_pdf({}) {}

    void failNextJob(std::string reason) { m_jobFailure = std::move(reason); }
    void failNextColourMode(std::string reason) { m_colourFailure = std::move(reason); }
    // The system as if it had no printer at all.
    void uninstall() { m_installed = false; }

    // The options of each job opened, and the PDF file of job n (1-based).
    const std::vector<output::JobOptions>& jobs() const { return m_jobs; }
    std::string jobFile(std::size_t n) const { return m_folder + "/job" + std::to_string(n) + ".pdf"; }
    int completedJobs() const { return m_completed; }
    const std::vector<int>& colourModes() const { return m_colourModes; }

    Result<QPagedPaintDevice*> open(const output::JobOptions& options) override
    {
        m_jobs.push_back(options);
        if (m_jobFailure) {
            std::string reason = std::move(*m_jobFailure);
            m_jobFailure.reset();
            return Error::withMessage(std::move(reason));
        }
        m_pdf.setTarget(jobFile(m_jobs.size()));
        return m_pdf.open(options);
    }
    Status close(bool complete) override
    {
        auto closed = m_pdf.close(complete);
        if (complete && closed)
            ++m_completed;
        return closed;
    }
    Status setColourMode(const output::Destination&, int mode) override
    {
        if (m_colourFailure) {
            std::string reason = std::move(*m_colourFailure);
            m_colourFailure.reset();
            return Error::withMessage(std::move(reason));
        }
        m_colourModes.push_back(mode);
        return Done{};
    }

    bool printerInstalled() const override { return m_installed; }

private:
    std::string m_folder;
    output::PdfPrinter m_pdf;
    std::optional<std::string> m_jobFailure;
    std::optional<std::string> m_colourFailure;
    std::vector<output::JobOptions> m_jobs;
    std::vector<int> m_colourModes;
    int m_completed = 0;
    bool m_installed = true;
};

}  // namespace selvio::test
