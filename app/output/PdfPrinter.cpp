#include "PdfPrinter.h"

#include "text/QtText.h"

#include <QPageSize>

namespace selvio::output {

PdfPrinter::~PdfPrinter() = default;

Result<QPagedPaintDevice*> PdfPrinter::open(const JobOptions& options)
{
    m_lastOptions = options;
    auto file = files::AtomicWrite::begin(m_target);
    if (!file)
        return file.error();
    m_file.emplace(std::move(file).value());
    m_writer = std::make_unique<QPdfWriter>(app::fromPath(m_file->temporaryPath()));
    m_writer->setPageSize(QPageSize(QPageSize::A4));
    m_writer->setCreator(QStringLiteral("Selvio"));
    return static_cast<QPagedPaintDevice*>(m_writer.get());
}

Status PdfPrinter::close(bool complete)
{
    m_writer.reset();  // the painter has ended: the file is written and closed
    std::optional<files::AtomicWrite> file = std::move(m_file);
    m_file.reset();
    if (!complete || !file)
        return Done{};  // the temporary file goes with `file`
    return file->commit();
}

Status PdfPrinter::setColourMode(const std::string&, int)
{
    return Done{};
}

}  // namespace selvio::output
