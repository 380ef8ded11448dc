/*
 * Runs one search over a data file, from checking the typed texts to closing the outputs. run()
 * chains prepare, openAndRange, startOutputs and recordLoop, and the first to return false ends
 * the chain. Records go one after another through loopOnOneCore, or in stretches to several
 * workers through stretchLoop, which can hand the rest back to loopOnOneCore. Text for buffered
 * outputs gathers in m_texts, and flush writes each slot to the sink m_outputs holds for it.
 * m_outcome collects counts, captions and the way the run ended; endOfRun resets the selection and
 * statistic table left in the workspace.
 */
#include "SearchRun.h"

#include "ResultItems.h"
#include "core/recfile/RecHeader.h"
#include "core/text/NumberText.h"
#include "core/text/NumericValue.h"
#include "core/text/PreparedText.h"
#include "core/workspace/DataFile.h"

#include <algorithm>
#include <limits>

namespace selvio::search {
namespace {

constexpr long long kNoLimit = std::numeric_limits<long long>::max();

// The limits are symmetric, since -kNoLimit fits a long long while the negated minimum would not.
// Refusing zero, negative or too high numbers is left to openAndRange.
long long wholeNumber(std::string_view text)
{
    return text::wholeValue(text, -kNoLimit, kNoLimit);
}

// The fields the grid, spreadsheet and print rows of a found record show: the print matrix.
std::vector<int> rowFields(const PrintState& print)
{
    std::vector<int> fields;
    // The list starts at index 1. The clamp turns a negative count into no fields and keeps a high
    // one within the field slots.
    for (int j = 1; j <= std::clamp(print.numCampiMatrice, 0, kFieldSlots - 1); ++j)
        if (const int f = print.campiMatrice[static_cast<std::size_t>(j)]; f >= 1 && f < kFieldSlots)
            fields.push_back(f);
    // unique drops only neighbours, so the sort must come first: 5, 2, 5 becomes 2, 5. The result
    // tells which values a row needs, not the order of its columns.
    std::sort(fields.begin(), fields.end());
    fields.erase(std::unique(fields.begin(), fields.end()), fields.end());
    return fields;
}

}  // namespace

// Applies only to a cross table with sums. The sum fields must form one group or two of equal
// size: with 6 of them, numGruppo1 may be 6 or 3, and 4 is refused.
bool sumGroupsUnequal(const Workspace& ws, const SearchOptions& options)
{
    if (!options.crossTable || !options.sums)
        return false;
    const bool oneGroup = ws.search.numGruppo1 == ws.stats.numCampiSomma;
    // The parity test is needed because the division drops the remainder: 5 / 2 gives 2, so 5
    // fields with a first group of 2 would otherwise pass as equal groups.
    const bool twoEqualGroups = ws.stats.numCampiSomma % 2 == 0 && ws.search.numGruppo1 == ws.stats.numCampiSomma / 2;
    return !oneGroup && !twoEqualGroups;
}

// Splits the same prepared form of each text that prepare() later stores, so a text accepted here
// is the one searched for. The first text with too many words decides; kinds that are not word
// kinds pass unchecked.
Status checkSearchTexts(const Workspace& ws, const SearchOptions& options, const FieldTexts& typed)
{
    if (!isWordKind(options.kind))
        return Done{};
    for (int i = 1; i <= ws.search.numCampiSel; ++i) {
        const int k = ws.search.campiSel[i];
        if (k >= 1 && k < kFieldSlots && splitWords(text::prepared(typed[k])).overflow)
            return Error::withMessage(std::string(kTooManyWordsMessage));
    }
    return Done{};
}

// Collects the fields whose values the run will look at. A field left out would keep an earlier
// record's value, because cutting touches only the listed ones. Repeats and order do not matter to
// SearchRecordReader::prepare, which sorts the list and drops doubles. The counts are used as they
// stand, so each must lie within its array.
std::vector<int> neededFields(const Workspace& ws, const SearchOptions& options, int enterField)
{
    std::vector<int> fields(ws.search.campiSel.begin() + 1, ws.search.campiSel.begin() + 1 + ws.search.numCampiSel);
    if (options.searchPrinting || options.recordPrinting || options.gridOfMatrixFields || options.matrixFile)
        fields.insert(fields.end(), ws.print.campiMatrice.begin() + 1, ws.print.campiMatrice.begin() + 1 + ws.print.numCampiMatrice);
    if (options.sums)
        fields.insert(fields.end(), ws.stats.campiSomma.begin() + 1, ws.stats.campiSomma.begin() + 1 + ws.stats.numCampiSomma);
    if (options.allFieldsFile)
        for (int i = 1; i <= ws.numCampi; ++i)
            fields.push_back(i);
    // The list items show the value of the field of the Enter key; cut it even when that
    // field was not clicked, so that the item never shows a value of another record.
    if (options.listMatches && enterField >= 1 && enterField < kFieldSlots)
        fields.push_back(enterField);
    return fields;
}

// Appends to out without clearing it, so the caller empties it between items. The second value is
// a view into values and must be used before the next record is cut; it stays empty when the
// option is off or no field is selected.
void appendListItem(const Selection& sel, const RecordValues& values, const SearchOptions& o, int enterField,
                    long long r, std::string& out)
{
    const std::string& value = values.valoreCampo[enterField];
    std::string_view second;
    if (o.itemsWithSecondValue && sel.numCampiSel >= 1)
        second = text::trimRightBlanks(values.valoreCampo[sel.campiSel[sel.numCampiSel - 1]]);
    if (o.visibleList == ResultList::list1)
        appendList1Item(r, value, second, out);
    else
        appendList2Item(r, value, second, o.wideSortedItems, out);
}

// m_steps is built from the members, not the parameters, because options has already been moved
// from. Members are initialized in the order of their declaration, so m_options and m_sinks must
// stay declared before m_steps.
SearchRun::SearchRun(Workspace& ws, SearchOptions options, SearchSinks sinks, ScanThreads threads)
    : m_ws(ws), m_options(std::move(options)), m_sinks(sinks), m_threads(threads), m_steps(m_options, m_sinks)
{
}

// Resets what the previous run left, so one object can run several times. m_channel and m_loopFile
// are set only while a run lasts.
SearchOutcome SearchRun::run(DataChannel& channel, const FieldTexts& typed, int enterField)
{
    m_outcome = SearchOutcome{};
    m_enterField = enterField;
    m_channel = &channel;
    m_outputs = {};
    for (std::string& text : m_texts)
        text.clear();
    m_buffered = false;
    m_startedFiles.clear();
    m_listed = nullptr;
    m_item.clear();

    // The order matters: texts are checked before the file is reopened, and the range is settled
    // before startOutputs, so a refused search starts no output file. Growth is looked at and the
    // table shown only after a loop that went through to its end.
    if (prepare(typed) && openAndRange(channel) && startOutputs() && recordLoop()) {
        noteGrowth();
        afterLoop();
    }
    if (!m_outcome.ended())
        flush(false);  // a refused range: the print heading is already made
    // endOfRun may still turn the result into a file error, through its last flush or a failed
    // close. afterLoop may have set the count caption already; setting it again is harmless
    // because it is assigned, not appended.
    if (m_outcome.ended()) {
        endOfRun();
        m_outcome.focus = FocusTarget::nextRecordButton;
        listedCountCaption();
    }
    m_loopFile.reset();
    m_channel = nullptr;
    // A member is not moved by a plain return, hence the explicit move. The emptied m_outcome is
    // replaced at the start of the next run.
    return std::move(m_outcome);
}

// Returns false so that a caller can report and leave in one statement. The first file error is
// kept: a later one, such as a failed close after a failed write, does not replace it. An end of
// another kind, such as a stop by the user, is replaced.
bool SearchRun::fail(Error error)
{
    if (m_outcome.end != SearchEnd::fileError) {
        m_outcome.end = SearchEnd::fileError;
        m_outcome.message = error.message;
        m_outcome.failure = std::move(error);
    }
    return false;
}

bool SearchRun::prepare(const FieldTexts& typed)
{
    const SearchOptions& o = m_options;
    m_outcome.foundCaption = o.foundCaption;
    m_outcome.textsCaption = o.textsCaption;
    // Counting goes on from the number in the caption: if it reads 12, the next record shown by
    // showOrList gets 13, while m_outcome.found starts at 0.
    m_shownCount = text::numericValue(o.foundCaption);

    if (sumGroupsUnequal(m_ws, o)) {
        m_ws.search.numCampiSel = m_ws.search.numCampiUniti = m_ws.search.numGruppo1 = 0;
        m_outcome.end = SearchEnd::sumGroupsUnequal;
        m_outcome.message = kSumGroupsMessage;
        return false;
    }
    if (auto checked = checkSearchTexts(m_ws, o, typed); !checked) {
        m_outcome.end = SearchEnd::tooManyWords;
        m_outcome.message = checked.error().message;
        return false;
    }
    if (o.partialRange && o.rangeFirst.empty())
        m_outcome.focus = FocusTarget::rangeStart;
    // The print slot is connected here rather than in startOutputs, because the heading is made
    // before the range is known. printSummary later appends to the same text, so heading and
    // summary keep their order.
    if (o.searchPrinting && m_sinks.print) {
        m_outputs[printSlot] = m_sinks.print;
        m_buffered = true;
        m_sinks.print->printHeading(m_ws, m_texts[printSlot]);
    }
    if (o.gridOfMatrixFields && m_sinks.grid)
        m_sinks.grid->grigliaintest(m_ws);
    // listedText may give null. Then m_listed stays null, and showOrList passes the items to the
    // results sink one by one instead of formatting them into the list slot.
    if (o.listMatches && o.visibleList != ResultList::none && m_sinks.results)
        m_listed = m_sinks.results->listedText(o.visibleList);
    if (m_listed) {
        m_outputs[listSlot] = m_listed;
        m_buffered = true;
    }

    // The texts must be in the workspace before searchTextsSummary reads it for the caption, and
    // before recordLoop prepares them further for the matcher.
    for (int i = 1; i <= m_ws.search.numCampiSel; ++i) {
        const int k = m_ws.search.campiSel[i];
        m_ws.search.testoRicerca[k] = text::prepared(typed[k]);
    }
    m_outcome.textsCaption += searchTextsSummary(m_ws);
    if (m_sinks.results)
        m_sinks.results->showCaptions(m_outcome.foundCaption, m_outcome.textsCaption);
    return true;
}

// Only for runs that list their matches; runs that ask at each record update the caption in
// showOrList. With nothing found, the caption stays as it was.
void SearchRun::listedCountCaption()
{
    if (m_options.listMatches && m_outcome.found > 0)
        m_outcome.foundCaption = " " + text::decimalText(m_outcome.found);
}

bool SearchRun::openAndRange(DataChannel& channel)
{
    // Reopen and recount, so that the run sees the file as it is now. The loop reads
    // through a handle of its own, so that sinks reading through the channel (showing a
    // record) never disturb the loop's buffer.
    if (auto reopened = channel.reopen(); !reopened)
        return fail(reopened.error());
    auto loopFile = channel.openLoopHandle();
    if (!loopFile)
        return fail(loopFile.error());
    m_loopFile.emplace(std::move(loopFile).value());
    // Taken after the reopen, so the caption shows the new count.
    m_outcome.recordCountCaption = " " + text::signedNumberText(m_ws.numRekord);

    // The range. Record numbers are whole: a typed fraction counts by its whole part.
    if (!m_options.wholeFile) {
        // Stored before it is checked, so a refused number stays in the workspace. A typed 0.5
        // counts as 0 and is refused.
        m_ws.daRekord = wholeNumber(m_options.rangeFirst);
        if (m_ws.daRekord <= 0) {
            // No focus is set here: prepare() has already chosen the range start when a partial
            // range has no first number.
            m_outcome.end = SearchEnd::rangeRefused;
            return false;
        }
        // Must lie within the recounted file: with 100 records 100 is accepted and 101 refused.
        // Unlike the first number, it is stored only once accepted.
        const long long last = wholeNumber(m_options.rangeLast);
        if (last <= 0 || last > m_ws.numRekord) {
            m_outcome.end = SearchEnd::rangeRefused;
            m_outcome.focus = FocusTarget::rangeEnd;
            return false;
        }
        m_ws.aRekord = last;
    } else {
        m_ws.daRekord = 1;
    }
    m_steps.setRange(m_ws.daRekord, m_ws.aRekord);
    if (m_options.searchPrinting && m_sinks.print)
        m_sinks.print->printSummary(m_ws, m_options.partialRange, m_texts[printSlot]);
    return true;
}

// Prepares the chosen output files in turn and stops at the first whose preparation refuses. An
// option that is off, or has no sink, counts as success.
bool SearchRun::startOutputs()
{
    // Each file's preparation may switch its mode off (cancelled, not made): then no record
    // is read and nothing it formatted is written.
    const auto start = [this](bool on, auto* sink, auto begin, TextSlot slot) {
        if (!on || !sink)
            return true;
        // Listed before its preparation runs, so that endOfRun also closes a file whose
        // preparation refused.
        m_startedFiles.push_back(sink);
        if (!(sink->*begin)(m_ws, m_texts[slot])) {
            m_texts[slot].clear();
            return false;
        }
        // Connected only after success: flush skips a slot without an output.
        m_outputs[slot] = sink;
        m_buffered = true;
        return true;
    };
    const SearchOptions& o = m_options;
    return start(o.matrixFile, m_sinks.matrixFile, &MatrixFileSink::filemat1, matrixSlot) &&
           start(o.searchFieldsFile, m_sinks.searchFieldsFile, &SearchFieldsFileSink::creafile1, searchFieldsSlot) &&
           start(o.allFieldsFile, m_sinks.allFieldsFile, &AllFieldsFileSink::creafiletutto, allFieldsSlot);
}

bool SearchRun::recordLoop()
{
    // The search texts are prepared before the matcher takes them up. The matcher is given
    // m_record, the same object the scanner fills in loopOnOneCore, so it sees each record without
    // a copy.
    RecordMatcher::prepareTexts(m_ws.search, m_options);
    m_matcher.prepare(m_ws.search, m_record, m_options);
    if (const auto plan = stretchPlan())
        return stretchLoop(*plan);
    return loopOnOneCore(scanFirst());
}

// A run that rewrites all records must read those outside the range too, to copy them. With range
// 10 to 20 of 100 records it reads 1 to 100, tests 10 to 20 and sends the others to copyUntested.
long long SearchRun::scanFirst() const
{
    return m_options.rewritesEveryRecord() ? 1 : m_ws.daRekord;
}

long long SearchRun::scanLast() const
{
    return m_options.rewritesEveryRecord() ? m_ws.numRekord : m_ws.aRekord;
}

// Decides between the two loops: nullopt sends the run to loopOnOneCore.
std::optional<StretchPlan> SearchRun::stretchPlan() const
{
    if (!scansPerStretch(m_options))
        return std::nullopt;
    // A table is counted per stretch only by a sink that gives each worker a counter.
    if (m_options.countsStatistics() && m_sinks.statistics && !m_sinks.statistics->stretchCounting())
        return std::nullopt;
    // The stretches waiting to be written hold about their own size in text: the window
    // ahead spans no more than that text's bound, in stretches short enough that each
    // worker has two of them in it.
    ScanThreads threads = m_threads;
    if (m_options.writesFiles()) {
        // The calling thread writes every byte of the new files: a few workers cut and
        // format faster than it writes, and more only take processors and memory from it.
        if (threads.fitToWork)
            threads.threads = std::min(threads.threads, std::max(1, threads.writingThreads));
        threads.aheadBytes = std::min(threads.aheadBytes, kStretchTextBytes);
        // Example: with 8 MiB ahead and 4 threads, 8 / (2 * 4) gives stretches of 1 MiB, unless
        // stretchBytes is smaller. With 1 MiB ahead the 128 KiB result is raised to 256 KiB. The
        // inner min keeps the lower bound from passing the upper one, which std::clamp does not
        // allow.
        threads.stretchBytes = std::clamp(threads.aheadBytes / (2 * std::max(1, threads.threads)),
                                          std::min(threads.stretchBytes, 256LL << 10), threads.stretchBytes);
    }
    return planStretches(threads, scanFirst(), scanLast(), m_ws.lungRekordByte);
}

// Scans from first, which is scanFirst() for a whole run or the record where stretchLoop left off.
// Returns true only when the scan reached its end with no failure or stop.
bool SearchRun::loopOnOneCore(long long first)
{
    // Only a run whose records not found feed nothing may pass over them uncut.
    RecordMatcher* quickTest = m_options.actsOnRecordsNotFound() ? nullptr : &m_matcher;
    const long long last = scanLast();
    m_scanner.prepare(m_ws, m_record, *m_loopFile, neededFields(m_ws, m_options, m_enterField),
                      m_options.readInCapitals, ScanRange{first, last, m_options.passesOverDeleted()}, quickTest);
    const RecordContext record = recordContext(m_ws, m_record);
    bool goOn = true;
    long long told = first;  // the record of the last progress
    for (;;) {
        // With a progress the scan pauses every kProgressRecords records, found or not.
        const long long upTo = m_sinks.progress ? told + kProgressRecords : last;
        // Record numbers start at 1, so 0 can mean that none was found up to upTo.
        auto next = m_scanner.next(upTo);
        if (!next) {
            goOn = fail(next.error());
            break;
        }
        if (*next != 0) {
            goOn = recordSteps(record, *next);
            if (!goOn || (m_buffered && !flush(true)))
                break;
        } else if (m_scanner.atEnd()) {
            break;
        }
        // If kProgressRecords were 1000 and told 1, a record found at 400 would report nothing,
        // since 399 is too few. With nothing more found, the scan pauses at 1001 and reports.
        // Progress is counted from scanFirst(), so a loop that resumes later does not start again
        // from zero.
        const long long at = *next != 0 ? *next : upTo;
        if (m_sinks.progress && at - told >= kProgressRecords) {
            told = at;
            if (!m_sinks.progress->progress(at - scanFirst() + 1, last - scanFirst() + 1)) {
                m_outcome.end = SearchEnd::stoppedByUser;
                goOn = false;
                break;
            }
        }
    }
    // After a failed read the buffer may hold nothing of the records passed over.
    if (m_outcome.end != SearchEnd::fileError)
        m_scanner.finish();
    // Added, not assigned, because stretchLoop may already have put the counts of its own part
    // here.
    m_outcome.fastReads += m_scanner.fastReads();
    m_outcome.lineReads += m_scanner.lineReads();
    // A failed flush leaves the loop with goOn still true, so the end must be tested as well.
    return goOn && m_outcome.end == SearchEnd::finished;
}

bool SearchRun::stretchLoop(const StretchPlan& plan)
{
    // Each worker reads through a handle of its own.
    std::vector<recfile::RecordFile> files;
    for (int w = 0; w < plan.workers; ++w) {
        auto file = m_channel->openLoopHandle();
        if (!file)
            return fail(file.error());
        files.push_back(std::move(file).value());
    }
    const bool counting = m_options.countsStatistics() && m_sinks.statistics;
    const std::vector<int> fields = neededFields(m_ws, m_options, m_enterField);
    const RecordContext record = recordContext(m_ws, m_record);
    // The workers get only the sinks for counting and for the new files. Grid, spreadsheet and
    // print rows go through input.rows instead, and the list through input.listed.
    const SearchSinks workerSinks{.statistics = counting ? m_sinks.statistics : nullptr,
                                  .matrixFile = m_sinks.matrixFile,
                                  .searchFieldsFile = m_sinks.searchFieldsFile,
                                  .allFieldsFile = m_sinks.allFieldsFile};
    StretchScanInput input{.record = record,
                           .options = m_options,
                           .fields = fields,
                           .enterField = m_enterField,
                           .testedFirst = m_ws.daRekord,
                           .testedLast = m_ws.aRekord,
                           .sinks = workerSinks,
                           .rows = {},
                           .rowFields = {},
                           .listed = m_listed};
    if (m_options.makesRows()) {
        // Uses the values handed in with the record instead of m_record, which this loop does not
        // fill record by record.
        input.rows = [this, &record](long long r, const RecordValues& values) { gridsAndPrint(record.with(values), r); };
        input.rowFields = rowFields(m_ws.print);
    }
    StretchScanTotals totals = scanInStretches(
        input, plan, files, m_ws.stats, m_sinks.results,
        [this](SlotTexts& texts, const SlotCounts& records) { return takeStretchTexts(texts, records); }, m_sinks.progress);
    // Taken over before the error is looked at, so the outcome also counts the matches of a run
    // that fails.
    m_outcome.found += totals.found;
    m_outcome.fastReads = totals.fastReads;
    m_outcome.lineReads = totals.lineReads;
    if (totals.error)
        return fail(std::move(*totals.error));
    if (totals.stoppedByUser)
        m_outcome.end = SearchEnd::stoppedByUser;
    if (totals.stopped || m_outcome.end != SearchEnd::finished)
        return false;
    // Leaves m_record holding the last record, as the loop on one core would, because afterLoop
    // passes it to grigliastat.
    m_record = std::move(totals.lastRecord);
    // The table fills up in a stretch: from there on as one core counts.
    if (totals.resumeAt > 0)
        return loopOnOneCore(totals.resumeAt);
    return true;
}

// Says nothing when the run ended before the last counted record. A recount that fails is not an
// error of the search: the two numbers just stay unset.
void SearchRun::noteGrowth()
{
    // A run reads the records counted when it starts; those appended meanwhile are left to
    // the next run, and said.
    if (scanLast() != m_ws.numRekord || !m_loopFile)
        return;
    const auto now = recfile::countRecords(*m_loopFile, m_ws.posPrimoRekord, m_ws.lungRekordByte, m_ws.lineEndBytes);
    if (now && *now > m_ws.numRekord) {
        m_outcome.recordsAtStart = m_ws.numRekord;
        m_outcome.recordsNow = *now;
    }
}

// For 100 records at the start and 105 now, the caption is " letti 100/105".
std::string fileGrewCaption(const SearchOutcome& outcome)
{
    return " letti " + text::decimalText(outcome.recordsAtStart) + "/" + text::decimalText(outcome.recordsNow);
}

// Shows the finished statistic table, so it must run before endOfRun empties it. With recordGrid
// on there is nothing to do here, as gridsAndPrint has already put out a row for each match.
void SearchRun::afterLoop()
{
    const SearchOptions& o = m_options;
    if (!o.countsStatistics() || o.recordGrid || !m_sinks.statistics)
        return;
    listedCountCaption();
    if (m_sinks.results)
        m_sinks.results->showCaptions(m_outcome.foundCaption, m_outcome.textsCaption);
    if (o.statisticsToSpreadsheet)
        m_sinks.statistics->ExcelStat(m_ws);
    else
        m_sinks.statistics->grigliastat(m_ws, m_record);
}

// Returns false only when showOrList does, after a stop or a failed write. A record can be acted
// on without being a match, so the list and the rows test verdict.match themselves.
bool SearchRun::recordSteps(const RecordContext& record, long long r)
{
    if (!m_steps.tests(m_record, r)) {
        m_steps.copyUntested(record, r, m_texts, m_outcome.recordsWritten);
        return true;
    }
    const int count = m_matcher.countFoundFields();
    const RecordVerdict verdict = m_steps.test(record, m_ws.stats, count, r);
    if (!verdict.acted)
        return true;
    // Comes before writeFiles: when the user stops at this record, it is counted as found but not
    // written to the files.
    if (verdict.match && !showOrList(record, r))
        return false;
    if (m_options.writesFiles())
        m_steps.writeFiles(record, r, verdict, m_texts, m_outcome.recordsWritten);
    if (verdict.match && m_options.makesRows())
        gridsAndPrint(record, r);
    return true;
}

// Without a list, each match is shown and the user asked whether to go on. With one, the item is
// added and the run continues; matches are counted even if no list is visible.
bool SearchRun::showOrList(const RecordContext& record, long long r)
{
    const SearchOptions& o = m_options;
    ++m_outcome.found;
    if (!o.listMatches) {
        m_shownCount += 1;
        m_outcome.foundCaption = text::decimalText(m_shownCount);
        // What was written so far is there to see while the question waits.
        if (m_buffered && !flush(false))
            return false;
        if (m_sinks.results && !m_sinks.results->showAndAsk(r, m_outcome.foundCaption)) {
            m_outcome.end = SearchEnd::stoppedByUser;
            return false;
        }
        return true;
    }
    if (o.visibleList == ResultList::none || !m_sinks.results)
        return true;
    appendListItem(record.selection, record.values, o, m_enterField, r, m_item);
    if (m_listed)
        m_listed->formatItem(m_item, r, m_texts[listSlot]);
    else
        m_sinks.results->listItem(o.visibleList, m_item, r);
    m_item.clear();
    return true;
}

// Matrix grid rows and printing exclude each other: each is made only while the other's option is
// off. The row for recordGrid depends on neither.
void SearchRun::gridsAndPrint(const RecordContext& record, long long r)
{
    const SearchOptions& o = m_options;
    const SearchSinks& s = m_sinks;
    const auto row = [&](bool toSpreadsheet) {
        if (toSpreadsheet && s.spreadsheetRows)
            s.spreadsheetRows->Excel(record, m_ws.print, r);
        else if (!toSpreadsheet && s.grid)
            s.grid->griglia(record, m_ws.print, r);
    };
    if (!o.searchPrinting && o.gridOfMatrixFields && !o.statisticsMenuEnabled)
        row(o.gridToSpreadsheet);
    if (o.countsStatistics() && o.recordGrid)
        row(o.statisticsToSpreadsheet);
    if (o.searchPrinting && !o.gridOfMatrixFields && s.print)
        s.print->appendPrint(record, m_ws.print, r, m_texts[printSlot]);
}

// With onlyFull, texts shorter than kFlushBytes wait for a later call; without it, whatever is
// there gets written. Returns false once the run has a file error, even one from an earlier call.
bool SearchRun::flush(bool onlyFull)
{
    for (std::size_t slot = 0; slot < textSlotCount; ++slot) {
        std::string& text = m_texts[slot];
        BufferedOutput*& output = m_outputs[slot];
        if (!output || text.empty() || (onlyFull && text.size() < kFlushBytes))
            continue;
        const Status written = output->write(text);
        text.clear();
        if (!written) {
            // output is a reference into m_outputs, so this disconnects the slot for the rest of
            // the run. The other slots are still written.
            output = nullptr;
            fail(written.error());
        }
    }
    return m_outcome.end != SearchEnd::fileError;
}

// Record counts are added even for a slot without text. The strings go back to the caller empty.
bool SearchRun::takeStretchTexts(SlotTexts& texts, const SlotCounts& records)
{
    for (std::size_t slot = 0; slot < textSlotCount; ++slot) {
        m_outcome.recordsWritten[slot] += records[slot];
        if (texts[slot].empty())
            continue;
        if (m_texts[slot].empty())
            m_texts[slot].swap(texts[slot]);  // the stretch reuses the buffer passed on
        else
            m_texts[slot] += texts[slot];
        texts[slot].clear();
    }
    return flush(true);
}

void SearchRun::endOfRun()
{
    m_ws.search.numCampiSel = 0;
    m_ws.search.numCampiUniti = 0;
    m_ws.search.numGruppo1 = 0;
    flush(false);
    // Comes after the last flush, so that a failed final write counts. A run stopped by the user
    // still closes its files with keep set; only a file error clears it.
    const bool keep = m_outcome.end != SearchEnd::fileError;
    for (OutputFileSink* started : m_startedFiles)
        if (auto closed = started->closeFile(keep); !closed)
            fail(closed.error());
    // Empty the statistic table.
    const int lastY = std::clamp(m_ws.stats.prossimoY, 0, kStatRows - 1);
    const int lastX = std::clamp(m_ws.stats.prossimoX, 0, kStatColumns - 1);
    // Clears only as far as prossimoY and prossimoX reach, so it must run before both are set back
    // to 1. The clamps keep the indexes inside the table.
    for (int y = 1; y <= lastY; ++y) {
        m_ws.stats.asseY[y].clear();
        m_ws.stats.totaleRiga[y] = 0;
        for (int x = 1; x <= lastX; ++x)
            m_ws.stats.conteggioAt(y, x) = 0;
    }
    for (int x = 1; x <= lastX; ++x) {
        m_ws.stats.asseX[x].clear();
        m_ws.stats.totaleColonna[x] = 0;
    }
    m_ws.stats.prossimoY = 1;
    m_ws.stats.prossimoX = 1;
    m_ws.stats.numCampiSomma = 0;
}

}  // namespace selvio::search
