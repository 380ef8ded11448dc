/*
 * Builds a chain in open(), from QPdfWriter through AtomicWriteDevice to AtomicWrite, and takes it
 * apart in that order in close(). The device remembers the first append that failed, and close()
 * looks at it before committing, so a PDF with missing bytes is not put in place.
 */
#include "PdfPrinter.h"

#include <QIODevice>
#include <QPageSize>

#include <string_view>

namespace selvio::output {

// The PDF writer's bytes appended to the atomic write, which keeps the first failure with
// the system's reason.
class AtomicWriteDevice final : public QIODevice {
public:
    explicit AtomicWriteDevice(files::AtomicWrite& file) : m_file(file) {}
    const std::optional<Error>& failure() const { return m_failure; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override
    {
        // After one failure nothing more is appended, so no bytes follow a gap.
        if (m_failure)
            return -1;
        if (auto appended = m_file.append(std::string_view(data, static_cast<std::size_t>(length))); !appended) {
            m_failure = appended.error();
            return -1;
        }
        return length;
    }

private:
    files::AtomicWrite& m_file;
    std::optional<Error> m_failure;
};

PdfPrinter::PdfPrinter(std::string target) : m_target(std::move(target)) {}

PdfPrinter::~PdfPrinter() = default;

Result<QPagedPaintDevice*> PdfPrinter::open(const JobOptions& options)
{
    m_lastOptions = options;
    auto file = files::AtomicWrite::begin(m_target);
    if (!file)
        return file.error();
    m_file.emplace(std::move(file).value());
    m_pdf = std::make_unique<AtomicWriteDevice>(*m_file);
    m_pdf->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    m_writer = std::make_unique<QPdfWriter>(m_pdf.get());
    m_writer->setPageSize(QPageSize(QPageSize::A4));
    m_writer->setCreator(QStringLiteral("Selvio"));
    return static_cast<QPagedPaintDevice*>(m_writer.get());
}

Status PdfPrinter::close(bool complete)
{
    m_writer.reset();  // the painter has ended: the PDF is written
    std::optional<Error> failure;
    if (m_pdf) {
        // Read before the device is destroyed, because the failure is stored in it.
        failure = outputFailure();
        m_pdf->close();
        m_pdf.reset();
    }
    std::optional<files::AtomicWrite> file = std::move(m_file);
    // A moved-from optional still holds a value, so it is emptied explicitly.
    m_file.reset();
    // A dropped job gives Done even when a write of it failed; the failure matters only for a file
    // that was to be kept.
    if (!complete || !file)
        return Done{};  // the temporary file goes with `file`
    if (failure)
        return *failure;
    return file->commit();
}

std::optional<Error> PdfPrinter::outputFailure() const
{
    return m_pdf ? m_pdf->failure() : std::nullopt;
}

Status PdfPrinter::setColourMode(const Destination&, int)
{
    return Done{};
}

}  // namespace selvio::output
