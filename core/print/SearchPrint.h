#pragma once
// The search print's output ("stampa ricerca"): the heading, the line of the search texts
// and the lines of every found record, formatted as PrintText gives them into the buffer
// the search run hands over. Where the text goes is the subclass's write(); the print
// window and the command line each give their own. startPrint() marks the heading (the
// print window's old text is replaced), recordPrinted() each found record printed.

#include "core/search/SearchSinks.h"

namespace selvio::print {

class SearchPrintOutput : public search::PrintSink {
public:
    void printHeading(const Workspace& ws, std::string& out) override;
    void printSummary(const Workspace& ws, bool rangeLine, std::string& out) override;
    void appendPrint(const search::RecordContext& record, const PrintState& print, long long r, std::string& out) override;

protected:
    virtual void startPrint() {}
    virtual void recordPrinted() {}
};

}  // namespace selvio::print
