#include "QtPrinter.h"

#include "text/QtText.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace selvio::app {

namespace {

constexpr const char* kNoPrinter = "nessuna stampante installata o predefinita nel sistema";
constexpr const char* kUnknownPrinter = "la stampante scelta non è più nel sistema: ";
constexpr const char* kNoColourMode = "la stampante non accetta la modalità di colore";

}  // namespace

QtPrinter::QtPrinter() = default;
QtPrinter::~QtPrinter() = default;

Status QtPrinter::select(const std::string& printerName)
{
    const QPrinterInfo info = printerName.empty() ? QPrinterInfo::defaultPrinter()
                                                  : QPrinterInfo::printerInfo(fromUtf8(printerName));
    if (info.isNull())
        return Error::withMessage(printerName.empty() ? std::string(kNoPrinter) : kUnknownPrinter + printerName);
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
    if (auto selected = select(options.printerName); !selected)
        return selected.error();
    if (auto colour = setColourMode(options.printerName, options.colourMode); !colour)
        return colour.error();
    m_printer->setCopyCount(options.copies);
    m_printer->setDocName(QStringLiteral("Selvio"));
    return static_cast<QPagedPaintDevice*>(m_printer.get());
}

Status QtPrinter::close(bool)
{
    return Done{};
}

void QtPrinter::abort()
{
    if (m_printer)
        m_printer->abort();
}

Status QtPrinter::setColourMode(const std::string& printerName, int mode)
{
    if (auto selected = select(printerName); !selected)
        return selected;
    const QPrinter::ColorMode wanted = mode == output::kColour ? QPrinter::Color : QPrinter::GrayScale;
    m_printer->setColorMode(wanted);
    if (m_printer->colorMode() != wanted)
        return Error::withMessage(kNoColourMode);
    return Done{};
}

}  // namespace selvio::app
