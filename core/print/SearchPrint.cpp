/*
 * Passes the search run's print calls on to the PrintText formatters. The startPrint() and
 * recordPrinted() hooks run first, before the heading or record they announce has been appended to
 * the buffer.
 */
#include "SearchPrint.h"

#include "PrintText.h"

namespace selvio::print {

void SearchPrintOutput::printHeading(const Workspace& ws, std::string& out)
{
    startPrint();
    appendPrintHeading(out, ws);
}

void SearchPrintOutput::printSummary(const Workspace& ws, bool rangeLine, std::string& out)
{
    appendPrintSummary(out, ws, rangeLine);
}

void SearchPrintOutput::appendPrint(const search::RecordContext& record, const PrintState& print, long long,
                                    std::string& out)
{
    recordPrinted();
    appendRecordLines(out, print, record.file, record.values);
}

}  // namespace selvio::print
