/*
 * Sends a job either to one system printer, made when first needed, or to the PDF writer, by
 * whether its destination names a PDF file. open() records that decision in m_jobToPdfFile, and
 * close(), abort() and outputFailure() follow it, so they belong after open(). setColourMode()
 * goes by its own destination argument instead and needs no open job.
 */
#include "QtPrinter.h"

#include "output/QtText.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace selvio::app {

namespace {

constexpr const char* kNoPrinter = "nessuna stampante installata o predefinita nel sistema";
constexpr const char* kUnknownPrinter = "la stampante scelta non è più nel sistema: ";
constexpr const char* kNoColourMode = "la stampante non accetta la modalità di colore";

}  // namespace

// Defaulted here, where QPrinter is complete: the header only declares it, and unique_ptr needs
// the whole type to delete it.
QtPrinter::QtPrinter() = default;
QtPrinter::~QtPrinter() = default;

Status QtPrinter::select(const std::string& printerName)
{
    const QPrinterInfo info = printerName.empty() ? QPrinterInfo::defaultPrinter()
                                                  : QPrinterInfo::printerInfo(fromUtf8(printerName));
    if (info.isNull())
        return Error::withMessage(printerName.empty() ? std::string(kNoPrinter) : kUnknownPrinter + printerName);
    // The printer is made on first use and kept; a later job for another name points the same
    // object at that printer, so the address open() hands out stays the same.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    else if (m_printer->printerName() != info.printerName())
        m_printer->setPrinterName(info.printerName());
    m_printer->setOutputFormat(QPrinter::NativeFormat);
    if (!m_printer->isValid())
        return Error::withMessage(kNoPrinter);
    return Done{};
}

Result<QPagedPaintDevice*> QtPrinter::open(const output::JobOptions& options)
{
    m_jobToPdfFile = !options.destination.pdfFile.empty();
    if (m_jobToPdfFile) {
        m_pdfFile.setTarget(options.destination.pdfFile);
        return m_pdfFile.open(options);
    }
    if (auto selected = select(options.destination.printerName); !selected)
        return selected.error();
    if (auto colour = setColourMode(options.destination, options.colourMode); !colour)
        return colour.error();
    m_printer->setCopyCount(options.copies);
    m_printer->setDocName(QStringLiteral("Selvio"));
    return static_cast<QPagedPaintDevice*>(m_printer.get());
}

Status QtPrinter::close(bool complete)
{
    if (m_jobToPdfFile)
        return m_pdfFile.close(complete);
    return Done{};
}

void QtPrinter::abort()
{
    if (!m_jobToPdfFile && m_printer)
        m_printer->abort();
}

std::optional<Error> QtPrinter::outputFailure() const
{
    return m_jobToPdfFile ? m_pdfFile.outputFailure() : std::nullopt;
}

bool QtPrinter::printerInstalled() const
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

Status QtPrinter::setColourMode(const output::Destination& destination, int mode)
{
    if (!destination.pdfFile.empty())
        return m_pdfFile.setColourMode(destination, mode);  // a PDF file takes either mode
    if (auto selected = select(destination.printerName); !selected)
        return selected;
    // A mode other than kColour means greyscale. setColorMode reports nothing, so the mode is read
    // back to learn whether the printer took it.
    const QPrinter::ColorMode wanted = mode == output::kColour ? QPrinter::Color : QPrinter::GrayScale;
    m_printer->setColorMode(wanted);
    if (m_printer->colorMode() != wanted)
        return Error::withMessage(kNoColourMode);
    return Done{};
}

}  // namespace selvio::app
