#include "SearchRun.h"

#include "ResultItems.h"
#include "text/Cp1252.h"
#include "text/NumberText.h"
#include "text/NumericValue.h"
#include "text/PreparedText.h"
#include "workspace/DataFile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

namespace selvio::search {
namespace {

constexpr long long kNoLimit = std::numeric_limits<long long>::max();

long long wholeNumber(std::string_view text)
{
    return text::wholeValue(text, -kNoLimit, kNoLimit);
}

constexpr std::uint64_t kBlanks = 0x2020202020202020ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// The capitals of eight bytes: ASCII letters in one step, a word with any byte above 0x7F
// through the table.
std::uint64_t capitalWord(std::uint64_t word)
{
    if ((word & kHighBits) == 0) {
        // High bit of a byte set when the byte is at least 'a', and when it is above 'z'.
        const std::uint64_t fromA = word + 0x1F1F1F1F1F1F1F1FULL;
        const std::uint64_t aboveZ = word + 0x0505050505050505ULL;
        return word ^ ((fromA & ~aboveZ & kHighBits) >> 2);
    }
    unsigned char bytes[8];
    std::memcpy(bytes, &word, 8);
    for (unsigned char& b : bytes)
        b = static_cast<unsigned char>(text::upperCp1252(static_cast<char>(b)));
    std::memcpy(&word, bytes, 8);
    return word;
}

constexpr std::size_t kScratch = 256;  // longest value prepared eight bytes at a time
constexpr bool kWordwise = std::endian::native == std::endian::little;

// The prepared text of a raw value of at most kScratch bytes, cased and trimmed eight bytes
// at a time into `scratch` (kScratch + 8 bytes), the last word padded with blanks; the
// result is a view into scratch.
std::string_view preparedInto(char* scratch, std::string_view raw)
{
    const std::size_t whole = raw.size() / 8;
    const std::size_t rest = raw.size() % 8;
    std::size_t first = std::string::npos, end = 0;  // first non-blank, one past the last
    const auto take = [&](std::size_t i, std::uint64_t word) {
        if (const std::uint64_t other = word ^ kBlanks; other != 0) {
            // Little-endian: the lowest bits belong to the first byte.
            first = std::min(first, i * 8 + static_cast<std::size_t>(std::countr_zero(other)) / 8);
            end = i * 8 + 8 - static_cast<std::size_t>(std::countl_zero(other)) / 8;
        }
        word = capitalWord(word);
        std::memcpy(scratch + i * 8, &word, 8);
    };
    for (std::size_t i = 0; i < whole; ++i) {
        std::uint64_t word;
        std::memcpy(&word, raw.data() + i * 8, 8);
        take(i, word);
    }
    if (rest > 0) {
        std::uint64_t word = kBlanks;
        for (std::size_t b = 0; b < rest; ++b)
            word = (word & ~(0xFFULL << (8 * b))) |
                   (std::uint64_t{static_cast<unsigned char>(raw[whole * 8 + b])} << (8 * b));
        take(whole, word);
    }
    return end == 0 ? std::string_view{} : std::string_view(scratch + first, end - first);
}

// The prepared text of a raw value into a reused string: no allocation once the string has
// held a value this long.
void assignPrepared(std::string& out, std::string_view raw)
{
    if (kWordwise && raw.size() <= kScratch) {
        alignas(8) char scratch[kScratch + 8];
        out.assign(preparedInto(scratch, raw));
        return;
    }
    out.assign(text::trimBlanks(raw));
    text::toUpperInPlace(out);
}

}  // namespace

bool sumGroupsUnequal(const Workspace& ws, const SearchOptions& options)
{
    if (!options.tabella || !options.sommcamp)
        return false;
    const bool oneGroup = ws.numGruppo1 == ws.numCampiSomma;
    const bool twoEqualGroups = ws.numCampiSomma % 2 == 0 && ws.numGruppo1 == ws.numCampiSomma / 2;
    return !oneGroup && !twoEqualGroups;
}

Status checkSearchTexts(const Workspace& ws, const SearchOptions& options, const FieldTexts& typed)
{
    if (!isWordKind(options.kind))
        return Done{};
    for (int i = 1; i <= ws.numCampiSel; ++i) {
        const int k = ws.campiSel[i];
        if (k >= 1 && k < kFieldSlots && splitWords(text::prepared(typed[k])).overflow)
            return Error::withMessage(std::string(kTooManyWordsMessage));
    }
    return Done{};
}

std::vector<int> neededFields(const Workspace& ws, const SearchOptions& options, int enterField)
{
    std::vector<int> fields(ws.campiSel.begin() + 1, ws.campiSel.begin() + 1 + ws.numCampiSel);
    if (options.stamp2 || options.stamp1 || options.check3 || options.creamat1)
        fields.insert(fields.end(), ws.campiMatrice.begin() + 1, ws.campiMatrice.begin() + 1 + ws.numCampiMatrice);
    if (options.sommcamp)
        fields.insert(fields.end(), ws.campiSomma.begin() + 1, ws.campiSomma.begin() + 1 + ws.numCampiSomma);
    if (options.creamatutto)
        for (int i = 1; i <= ws.numCampi; ++i)
            fields.push_back(i);
    // The list items show the value of the field of the Enter key; cut it even when that
    // field was not clicked, so that the item never shows a value of another record.
    if (options.elencorekord && enterField >= 1 && enterField < kFieldSlots)
        fields.push_back(enterField);
    return fields;
}

SearchRun::SearchRun(Workspace& ws, const SearchOptions& options, SearchSinks sinks)
    : m_ws(ws),
      m_options(options),
      m_results(sinks.results ? *sinks.results : m_noResults),
      m_statistics(sinks.statistics ? *sinks.statistics : m_noStatistics),
      m_outputs(sinks.outputs ? *sinks.outputs : m_noOutputs)
{
}

SearchOutcome SearchRun::run(std::optional<recfile::RecordFile>& file, const FieldTexts& typed, int enterField)
{
    const bool stamp1 = m_options.stamp1;
    m_outcome = SearchOutcome{};
    m_outcome.label3 = m_options.label3;
    m_outcome.label8 = m_options.label8;
    m_enterField = enterField;

    if (sumGroupsUnequal(m_ws, m_options)) {
        m_ws.azzeravar(stamp1);
        m_ws.cancella(stamp1);
        m_ws.numCampiSel = m_ws.numCampiUniti = m_ws.numGruppo1 = 0;
        m_outcome.end = SearchEnd::sumGroupsUnequal;
        m_outcome.message = kSumGroupsMessage;
        return m_outcome;
    }
    if (auto checked = checkSearchTexts(m_ws, m_options, typed); !checked) {
        m_outcome.end = SearchEnd::tooManyWords;
        m_outcome.message = checked.error().message;
        return m_outcome;
    }
    if (m_options.ricparz && m_options.text3.empty())
        m_outcome.focus = FocusTarget::text3;
    if (m_options.stamp2)
        m_outputs.printHeading(m_ws);
    if (m_options.check3)
        m_outputs.grigliaintest(m_ws);

    for (int i = 1; i <= m_ws.numCampiSel; ++i) {
        const int k = m_ws.campiSel[i];
        m_ws.testoRicerca[k] = text::prepared(typed[k]);
        m_outcome.label8 += " " + text::decimalText(static_cast<long long>(k)) + "." + m_ws.testoRicerca[k] + "  ";
    }

    // Reopen and recount, so that the run sees the file as it is now.
    file.reset();
    auto opened = recfile::RecordFile::open(m_ws.nomeFile);
    if (!opened) {
        m_outcome.end = SearchEnd::fileError;
        m_outcome.message = opened.error().message;
        endOfRun();
        return m_outcome;
    }
    file.emplace(std::move(opened).value());
    // The loop reads through a handle of its own, so that sinks reading the window's file
    // (showing a record) never disturb the loop's buffer.
    auto loopFile = recfile::RecordFile::open(m_ws.nomeFile);
    if (!loopFile) {
        m_outcome.end = SearchEnd::fileError;
        m_outcome.message = loopFile.error().message;
        endOfRun();
        return m_outcome;
    }
    if (auto counted = recount(m_ws, *file); !counted) {
        m_outcome.end = SearchEnd::fileError;
        m_outcome.message = counted.error().message;
        endOfRun();
        return m_outcome;
    }
    m_outcome.label9 = " " + text::signedNumberText(m_ws.numRekord);

    // The range. Record numbers are whole: a typed fraction counts by its whole part.
    if (!m_options.rictot) {
        m_ws.daRekord = wholeNumber(m_options.text3);
        if (m_ws.daRekord <= 0) {
            m_outcome.end = SearchEnd::rangeRefused;
            return m_outcome;
        }
        const long long last = wholeNumber(m_options.text4);
        if (last <= 0 || last > m_ws.numRekord) {
            m_outcome.end = SearchEnd::rangeRefused;
            m_outcome.focus = FocusTarget::text4;
            return m_outcome;
        }
        m_ws.aRekord = last;
    } else {
        m_ws.daRekord = 1;
    }
    if (m_options.stamp2)
        m_outputs.printSummary(m_ws, m_options.ricparz);

    if (startFiles()) {
        if (m_options.eliminapuntegg)
            for (int i = 1; i <= m_ws.numCampiSel; ++i)
                toglipunti(m_ws.testoRicerca[m_ws.campiSel[i]]);
        m_patterns.assign(1, SearchPattern{});
        for (int i = 1; i <= m_ws.numCampiSel; ++i)
            m_patterns.emplace_back(m_options.kind, m_ws.testoRicerca[m_ws.campiSel[i]]);
        if (isWordKind(m_options.kind) && m_ws.numCampiSel > 0) {
            const auto& words = m_patterns.back().words();
            for (std::size_t w = 0; w < words.size(); ++w)
                m_ws.paroleRicerca[w + 1] = words[w];
        }

        m_plainFields.clear();
        for (int i = 1; i <= m_ws.numCampiSel; ++i) {
            const int k = m_ws.campiSel[i];
            m_plainFields.push_back({&m_ws.valoreCampo[k], &m_ws.valoreRicerca[k], &m_patterns[static_cast<std::size_t>(i)]});
        }
        m_countsFoundFields = countsFoundFields(m_options.kind);
        m_stepsForEveryRecord = m_options.freq || (m_options.creamatutto && (m_options.sostituisci || m_options.cancellarec));
        m_reader.prepare(m_ws, *loopFile, neededFields(m_ws, m_options, enterField), m_options.impostMaiusc,
                         m_ws.aRekord);
        const bool quick = prepareQuickScan();
        bool stopped = false;
        const char* uncut = nullptr;  // the last record the quick scan passed over uncut
        // A record tested in place whose compared values are not in the workspace yet; they
        // are put there before the buffer holding it is read over.
        const char* lastTested = nullptr;
        for (long long r = m_ws.daRekord; r <= m_ws.aRekord && !stopped; ++r) {
            if (lastTested && !m_reader.holds(r)) {
                assignComparedValues(lastTested);
                lastTested = nullptr;
            }
            if (quick) {
                auto peeked = m_reader.peekClean(r);
                if (!peeked) {
                    m_outcome.end = SearchEnd::fileError;
                    m_outcome.message = peeked.error().message;
                    break;
                }
                if (const char* record = *peeked) {
                    uncut = record;
                    if (m_options.norec && m_reader.statusOf(record) == '?')
                        continue;
                    if (!fieldsFoundIn(record)) {
                        lastTested = record;
                        continue;
                    }
                    lastTested = uncut = nullptr;
                    m_reader.cutRecord(record);
                    stopped = !recordSteps(r);
                    m_ws.numCampiOk = 0;
                    m_ws.rekordOk = 0;
                    continue;
                }
            }
            uncut = nullptr;
            if (auto read = m_reader.caricastring(r); !read) {
                m_outcome.end = SearchEnd::fileError;
                m_outcome.message = read.error().message;
                break;
            }
            if (!(m_options.norec && m_ws.fineRekord == "?"))
                stopped = !recordSteps(r);
            m_ws.numCampiOk = 0;
            m_ws.rekordOk = 0;
        }
        // The workspace ends holding the last record read, as if every record had been cut.
        if (lastTested)
            assignComparedValues(lastTested);
        if (uncut)
            m_reader.cutRecord(uncut);
        m_outcome.fastReads = m_reader.fastReads();
        m_outcome.lineReads = m_reader.lineReads();
        if (stopped)
            m_outcome.end = SearchEnd::stoppedByUser;
        else if (m_outcome.end == SearchEnd::finished && (m_options.freq || m_options.tabella) &&
                 !m_options.grigliarek) {
            if (m_options.menExcel)
                m_statistics.ExcelStat(m_ws);
            else
                m_statistics.grigliastat(m_ws);
        }
    }
    m_outcome.focus = FocusTarget::command1;
    endOfRun();
    return m_outcome;
}

bool SearchRun::startFiles()
{
    // Each writer's preparation may switch its mode off (cancelled, not made): then no
    // record is read.
    const std::pair<bool, bool (OutputSink::*)(Workspace&)> steps[] = {
        {m_options.creamat1, &OutputSink::filemat1},
        {m_options.creamat2, &OutputSink::creafile1},
        {m_options.creamatutto, &OutputSink::creafiletutto},
    };
    for (const auto& [checked, prepareFile] : steps)
        if (checked && !(m_outputs.*prepareFile)(m_ws)) {
            m_outputs.closeOutputFile();
            return false;
        }
    return true;
}

bool SearchRun::prepareQuickScan()
{
    // Only a run whose records not found feed nothing may pass over them uncut.
    if (!kWordwise || m_options.unirek || m_options.eliminapuntegg || m_stepsForEveryRecord)
        return false;
    m_quickSpans.clear();
    for (int i = 1; i <= m_ws.numCampiSel; ++i) {
        const auto span = m_reader.spanOf(m_ws.campiSel[i]);
        if (!span || span->length > kScratch)
            return false;
        m_quickSpans.push_back(*span);
    }
    return true;
}

bool SearchRun::fieldsFoundIn(const char* record) const
{
    // The tests of countFoundFields on the raw bytes in the read buffer, the compared values
    // kept in a scratch buffer; capitals do not matter, the compared value is in capitals.
    alignas(8) char scratch[kScratch + 8];
    for (std::size_t i = 0; i < m_plainFields.size(); ++i) {
        const SearchRecordReader::Span span = m_quickSpans[i];
        if (!m_plainFields[i].pattern->matches(preparedInto(scratch, {record + span.offset, span.length})))
            return false;
    }
    return true;
}

void SearchRun::assignComparedValues(const char* record)
{
    // What countFoundFields leaves in valoreRicerca for this record.
    for (std::size_t i = 0; i < m_plainFields.size(); ++i) {
        const PlainField& field = m_plainFields[i];
        const SearchRecordReader::Span span = m_quickSpans[i];
        assignPrepared(*field.prepared, {record + span.offset, span.length});
        if (!field.pattern->matches(*field.prepared))
            return;
    }
}

int SearchRun::countFoundFields()
{
    // A record fails at its first field not found, unless the replacement and deletion
    // writer needs the exact count of fields found.
    const bool exactCount = m_options.creamatutto && (m_options.sostituisci || m_options.cancellarec);
    int count = 0;
    if (!m_options.unirek && !m_options.eliminapuntegg) {
        for (const PlainField& field : m_plainFields) {
            assignPrepared(*field.prepared, *field.raw);
            if (field.pattern->matches(*field.prepared))
                ++count;
            else if (!exactCount)
                break;
        }
    } else {
        count = countFoundFieldsMerged(exactCount);
    }
    if (m_countsFoundFields)
        m_ws.numCampiOk = count;
    return count;
}

int SearchRun::countFoundFieldsMerged(bool exactCount)
{
    const int selected = m_ws.numCampiSel;
    const int merged = m_ws.numCampiUniti;
    const int m = selected - merged;
    bool groupsMade = false;
    int count = 0;
    for (int i = 1; i <= selected; ++i) {
        const int k = m_ws.campiSel[i];
        std::string& value = m_ws.valoreRicerca[k];
        if (m_options.unirek && i > m) {
            if (!groupsMade) {
                m_group1.clear();
                m_group2.clear();
                std::string part;
                for (int j = 1; j <= merged; ++j) {
                    assignPrepared(part, m_ws.valoreCampo[m_ws.campiUniti[j]]);
                    (j <= m_ws.numGruppo1 ? m_group1 : m_group2) += part;
                }
                groupsMade = true;
            }
            value = i <= m + m_ws.numGruppo1 ? m_group1 : m_group2;
        } else {
            assignPrepared(value, m_ws.valoreCampo[k]);
        }
        if (m_options.eliminapuntegg)
            toglipunti(value);
        if (m_patterns[static_cast<std::size_t>(i)].matches(value))
            ++count;
        else if (!exactCount)
            break;
    }
    return count;
}

bool SearchRun::recordSteps(long long r)
{
    const SearchOptions& o = m_options;
    const int count = countFoundFields();
    const bool allFound = count == m_ws.numCampiSel;
    // A record not found only sets prossimoX for the frequency table and feeds the
    // replacement and deletion writer; with neither on, nothing below would act on it.
    if (!allFound && !m_stepsForEveryRecord)
        return true;

    if (o.freq) {
        if (allFound)
            o.sommcamp ? m_statistics.statistica2(m_ws) : m_statistics.statistica(m_ws);
        m_ws.prossimoX = 1;
    }
    if (o.tabella && allFound) {
        if (!o.sommcamp)
            m_statistics.statistica(m_ws);
        else if (m_ws.numCampiSomma == m_ws.numGruppo1)
            m_statistics.statistica2(m_ws);
        else if (m_ws.numGruppo1 > 0)
            m_statistics.statistica3(m_ws);
    }
    if (!o.sommcamp)
        m_ws.rekordOk = 1;
    const bool match = allFound && m_ws.rekordOk == 1;

    if (match && !o.elencorekord) {
        m_outcome.label3 = text::decimalText(text::numericValue(m_outcome.label3) + 1);
        ++m_outcome.found;
        if (!m_results.showAndAsk(r, m_outcome.label3)) {
            m_ws.azzeravar(o.stamp1);
            m_ws.cancella(o.stamp1);
            return false;
        }
    }
    if (match && o.elencorekord) {
        if (o.visibleList != ResultList::none) {
            const std::string& value = m_ws.valoreCampo[m_enterField];
            std::string second;
            if (o.check2 && m_ws.numCampiSel >= 1)
                second = text::trimRightBlanks(m_ws.valoreCampo[m_ws.campiSel[m_ws.numCampiSel - 1]]);
            const std::string item = o.visibleList == ResultList::list1 ? list1Item(r, value, second)
                                                                        : list2Item(r, value, second, o.maxel);
            m_results.listItem(o.visibleList, item, r);
        }
        ++m_outcome.found;
        m_outcome.label3 = " " + text::decimalText(m_outcome.found);
    }
    if (match && o.creamat1)
        m_outputs.filemat2(m_ws, r);
    if (match && o.creamat2)
        m_outputs.creafile2(m_ws, r);
    if (match && o.creamatutto && !o.sostituisci && !o.cancellarec)
        m_outputs.filematutto(m_ws, r);
    if (o.creamatutto && (o.sostituisci || o.cancellarec) && m_ws.rekordOk == 1) {
        m_ws.campiTrovati = count;
        m_outputs.filematutto(m_ws, r);
    }
    if (match && !o.stamp2 && o.check3 && !o.statEnabled)
        o.check4 ? m_outputs.Excel(m_ws, r) : m_outputs.griglia(m_ws, r);
    if (match && (o.freq || o.tabella) && o.grigliarek)
        o.menExcel ? m_outputs.Excel(m_ws, r) : m_outputs.griglia(m_ws, r);
    if (match && o.stamp2 && !o.check3)
        m_outputs.appendPrint(m_ws, r);
    return true;
}

void SearchRun::endOfRun()
{
    m_ws.numCampiSel = 0;
    m_ws.numCampiUniti = 0;
    m_ws.numGruppo1 = 0;
    m_outputs.closeOutputFile();
    // Empty the statistic table.
    const int lastY = std::clamp(m_ws.prossimoY, 0, kStatRows - 1);
    const int lastX = std::clamp(m_ws.prossimoX, 0, kStatColumns - 1);
    for (int y = 1; y <= lastY; ++y) {
        m_ws.asseY[y].clear();
        m_ws.totaleRiga[y] = 0;
        for (int x = 1; x <= lastX; ++x)
            m_ws.conteggioAt(y, x) = 0;
    }
    for (int x = 1; x <= lastX; ++x) {
        m_ws.asseX[x].clear();
        m_ws.totaleColonna[x] = 0;
    }
    m_ws.prossimoY = 1;
    m_ws.prossimoX = 1;
    m_ws.numCampiSomma = 0;
}

}  // namespace selvio::search
