/*
 * Gives the steps of the result, statistics and output sinks bodies that do nothing, and answers
 * true wherever a step has a verdict, so that such a step never stops a run.
 */
#include "SearchSinks.h"

namespace selvio::search {

// True stands for going on; false would count as No to "continuo?" and end the run.
bool ResultSink::showAndAsk(long long, std::string_view) { return true; }
void ResultSink::listItem(ResultList, std::string_view, long long) {}

void StatisticsSink::statistica(Workspace&) {}
void StatisticsSink::statistica2(Workspace&) {}
void StatisticsSink::statistica3(Workspace&) {}
void StatisticsSink::grigliastat(Workspace&) {}
void StatisticsSink::ExcelStat(Workspace&) {}

void OutputSink::printHeading(Workspace&) {}
void OutputSink::grigliaintest(Workspace&) {}
void OutputSink::printSummary(Workspace&, bool) {}
// False would mean that the new-file mode switched itself off, and then no record is read.
bool OutputSink::filemat1(Workspace&) { return true; }
bool OutputSink::creafile1(Workspace&) { return true; }
bool OutputSink::creafiletutto(Workspace&) { return true; }
void OutputSink::filemat2(Workspace&, long long) {}
void OutputSink::creafile2(Workspace&, long long) {}
void OutputSink::filematutto(Workspace&, long long) {}
void OutputSink::griglia(Workspace&, long long) {}
void OutputSink::Excel(Workspace&, long long) {}
void OutputSink::appendPrint(Workspace&, long long) {}
void OutputSink::closeOutputFile() {}

}  // namespace selvio::search
