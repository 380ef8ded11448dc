#include "PackageExport.h"

#include "PackageFile.h"
#include "PackageRows.h"

#include "core/files/AtomicWrite.h"
#include "core/recfile/RecHeader.h"
#include "core/search/SearchSinks.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

namespace selvio::packageexport {
namespace {

constexpr long long kRowsAheadBytes = 16LL << 20;

// One run's work with the records handed to the file sink of the export's mode.
class Pass {
public:
    virtual ~Pass() = default;
    virtual bool begin() = 0;
    // Const because several threads may call it at once: an implementation appends its coding to
    // `out` and changes no member. Whatever needs a total or an order is left to write().
    virtual void record(const RecordValues& values, long long record, std::string& out) const = 0;
    virtual Status write(std::string_view bytes) = 0;
    // `keep` says whether the result is wanted: the writing pass commits its file only when it is
    // true, the counting pass ignores it.
    virtual Status close(bool keep) = 0;
};

// The pass as the sink of each mode.
class MatrixSink final : public search::MatrixFileSink {
public:
    explicit MatrixSink(Pass& pass) : m_pass(pass) {}
    bool filemat1(Workspace&, std::string&) override { return m_pass.begin(); }
    void filemat2(const search::RecordContext& record, long long r, std::string& out) const override
    {
        m_pass.record(record.values, r, out);
    }
    Status write(std::string_view bytes) override { return m_pass.write(bytes); }
    Status closeFile(bool keep) override { return m_pass.close(keep); }

private:
    Pass& m_pass;
};

class SearchFieldsSink final : public search::SearchFieldsFileSink {
public:
    explicit SearchFieldsSink(Pass& pass) : m_pass(pass) {}
    bool creafile1(Workspace&, std::string&) override { return m_pass.begin(); }
    void creafile2(const search::RecordContext& record, long long r, std::string& out) const override
    {
        m_pass.record(record.values, r, out);
    }
    Status write(std::string_view bytes) override { return m_pass.write(bytes); }
    Status closeFile(bool keep) override { return m_pass.close(keep); }

private:
    Pass& m_pass;
};

class AllFieldsSink final : public search::AllFieldsFileSink {
public:
    explicit AllFieldsSink(Pass& pass) : m_pass(pass) {}
    bool creafiletutto(Workspace&, std::string&) override { return m_pass.begin(); }
    // The unnamed flag is ignored: the columns come from the pass's own field list, so a record is
    // coded alike in the three modes.
    void filematutto(const search::RecordContext& record, long long r, bool, std::string& out) const override
    {
        m_pass.record(record.values, r, out);
    }
    Status write(std::string_view bytes) override { return m_pass.write(bytes); }
    Status closeFile(bool keep) override { return m_pass.close(keep); }

private:
    Pass& m_pass;
};

// What was handed on in pieces that may end inside a record: the whole records are read
// from it, the rest waits for the next piece.
class PieceJoiner {
public:
    // `read` gets the view by reference and must move it past what it has used; the remainder is
    // the cut record. With records of 10 bytes and pieces of 25 and 5, the first call uses 20 and
    // keeps 5, the second joins 5 and 5 and leaves nothing.
    template <class Read>
    Status take(std::string_view bytes, Read read)
    {
        // With nothing carried over, the piece is read where it lies and only its tail is copied.
        if (m_carry.empty()) {
            Status done = read(bytes);
            m_carry.assign(bytes);
            return done;
        }
        m_carry += bytes;
        // The view is taken after the append, which may move the string's storage. The erase below
        // ends the life of views into it, so `read` must be done with its rows before it returns.
        std::string_view all = m_carry;
        Status done = read(all);
        m_carry.erase(0, m_carry.size() - all.size());
        return done;
    }
    bool empty() const { return m_carry.empty(); }

private:
    std::string m_carry;
};

class CountingPass final : public Pass {
public:
    CountingPass(const Workspace& ws, const std::vector<int>& fields)
        : m_fields(fields), m_shaped(shapedFields(ws, fields)), m_facts(fields.size())
    {
    }

    bool begin() override { return true; }
    void record(const RecordValues& values, long long, std::string& out) const override
    {
        addRecordFacts(values, m_fields, m_shaped, out);
    }
    Status write(std::string_view bytes) override
    {
        return m_joiner.take(bytes, [this](std::string_view& rest) -> Status {
            m_records += addFactSums(rest, m_facts);
            return Done{};
        });
    }
    Status close(bool) override { return Done{}; }

    long long records() const { return m_records; }
    const std::vector<FieldFacts>& facts() const { return m_facts; }

private:
    // A reference: the caller's vector must outlive the pass.
    const std::vector<int>& m_fields;
    const std::vector<char> m_shaped;
    std::vector<FieldFacts> m_facts;
    long long m_records = 0;
    PieceJoiner m_joiner;
};

class WritingPass final : public Pass {
public:
    WritingPass(ColumnPlan& plan, std::string path, long long rows)
        : m_plan(plan), m_path(std::move(path)), m_rows(rows), m_invalid(plan.columns.size())
    {
    }

    bool begin() override
    {
        // begin() can only return false, so the error is also stored in m_failure, where
        // exportForPackage finds it.
        auto file = files::AtomicWrite::begin(m_path);
        if (!file) {
            m_failure = file.error();
            return false;
        }
        m_out.emplace(std::move(file).value());
        // The writer is given *m_out by reference, so it is made after the emplace and close()
        // releases it first.
        m_file = m_plan.format == Format::csv ? csvFile(m_plan, *m_out) : readStatFile(m_plan, *m_out);
        // Emptying m_out on failure makes a later close() find no file and do nothing.
        if (Status begun = m_file->begin(m_rows); !begun) {
            m_failure = begun.error();
            m_out.reset();
            return false;
        }
        return true;
    }

    // On the workers: the record's row as the file holds it, after a RowHead.
    void record(const RecordValues& values, long long record, std::string& out) const override
    {
        const std::size_t start = out.size();
        const std::size_t cellsAt = start + sizeof(RowHead);
        out.resize(cellsAt);
        appendCells(m_plan, values, out);
        const std::size_t cellsEnd = out.size();
        const std::size_t columns = m_plan.columns.size();
        const auto cells = [&] { return std::string_view(out).substr(cellsAt, cellsEnd - cellsAt); };

        RowHead head;
        head.record = record;
        const auto eachCell = [&](auto take) {
            const char* at = out.data() + cellsAt;
            Cell cell;
            for (std::size_t i = 0; i < columns; ++i) {
                at = readCell(at, cell);
                take(i, cell.tag);
            }
        };
        eachCell([&head](std::size_t i, Cell::Tag tag) {
            if (tag == Cell::Tag::refused && head.refused == 0)
                head.refused = static_cast<std::uint32_t>(i + 1);
            head.invalid += tag == Cell::Tag::invalid;
        });
        if (head.refused == 0) {  // a refused row stops the export before it is written
            out.resize(cellsEnd + m_file->rowBound(cellsEnd - cellsAt, columns));
            const PackageFile::Encoded encoded = m_file->encodeRow(cells(), columns, out.data() + cellsEnd);
            head.bytes = static_cast<std::uint32_t>(encoded.bytes);
            head.guarded = static_cast<std::uint32_t>(encoded.guarded);
            head.failure = encoded.failure;
        }
        // Then the columns of the invalid cells, and all of it moved up to the head.
        std::size_t end = cellsEnd + head.bytes;
        out.resize(end + head.invalid * sizeof(std::uint32_t));
        eachCell([&](std::size_t i, Cell::Tag tag) {
            if (tag != Cell::Tag::invalid)
                return;
            const auto column = static_cast<std::uint32_t>(i);
            std::memcpy(out.data() + end, &column, sizeof column);
            end += sizeof column;
        });
        std::memmove(out.data() + cellsAt, out.data() + cellsEnd, end - cellsEnd);
        out.resize(cellsAt + (end - cellsEnd));
        head.length = static_cast<std::uint32_t>(out.size() - start);
        std::memcpy(out.data() + start, &head, sizeof head);
    }

    Status write(std::string_view bytes) override
    {
        if (m_failure)
            return *m_failure;
        return m_joiner.take(bytes, [this](std::string_view& rest) -> Status {
            RowHead head;
            while (rest.size() >= sizeof head) {
                std::memcpy(&head, rest.data(), sizeof head);
                if (rest.size() < head.length)
                    break;
                if (Status written = writeRow(head, rest.substr(sizeof head, head.length - sizeof head)); !written)
                    return fail(written.error());
                rest.remove_prefix(head.length);
            }
            return Done{};
        });
    }

    Status close(bool keep) override
    {
        if (!m_out)
            return Done{};
        // An unwanted file closes as Done without a commit, and so does one that has already
        // failed: that error was returned by write() and stays in failure().
        Status closed = !keep || m_failure ? Status(Done{}) : finish();
        m_file.reset();
        m_out.reset();  // after a failure, this drops the temporary
        return closed;
    }

    long long written() const { return m_written; }
    const std::optional<Error>& failure() const { return m_failure; }

    // Notes of the values written as missing because they are not of their field's kind.
    void addInvalidNotes(std::vector<ExportNote>& notes) const
    {
        for (std::size_t i = 0; i < m_invalid.size(); ++i) {
            const Column& column = m_plan.columns[i];
            if (m_invalid[i].count == 0)
                continue;
            // appendCell marks only number and date columns invalid, so a column that is not a
            // date is a number here.
            notes.push_back({column.kind == Kind::date ? ExportNote::What::notADate : ExportNote::What::notANumber,
                             column.sourceName, {}, m_invalid[i].count, m_invalid[i].first});
        }
    }

private:
    struct Invalid {
        long long count = 0, first = 0;
    };
    // Before each row the workers made: then its bytes in the file, then the columns of its
    // invalid cells.
    struct RowHead {
        std::uint32_t length = 0;   // of all of it, this head included
        std::uint32_t bytes = 0;    // the row's bytes in the file
        std::uint32_t invalid = 0;  // cells not of their column's kind
        std::uint32_t refused = 0;  // 1 + the column of the first cell no file can carry; 0: none
        std::uint32_t guarded = 0;
        std::int32_t failure = 0;
        std::int64_t record = 0;
    };

    Error changedError() const
    {
        return Error::found(Fault::recordsChanged, "Errore!! il file dati è cambiato durante l'esportazione!! ", {},
                            m_rows, m_written);
    }

    // The file's end, then the file in its place.
    Status finish()
    {
        // Too few rows show up here, too many already in writeRow: with 100 counted, a run that
        // ends at 98 fails here, while a 101st row fails there.
        if (m_written != m_rows)
            return fail(changedError());
        if (Status ended = m_file->end(); !ended)
            return fail(ended.error());
        // The commit comes last because end() may still send bytes to m_out.
        if (Status committed = m_out->commit(); !committed)
            return fail(committed.error());
        return Done{};
    }

    // The calling thread's part of a row: its checks, its notes, and its bytes to the file.
    Status writeRow(const RowHead& head, std::string_view body)
    {
        for (std::uint32_t k = 0; k < head.invalid; ++k) {
            std::uint32_t column = 0;
            std::memcpy(&column, body.data() + head.bytes + k * sizeof column, sizeof column);
            if (head.refused != 0 && column >= head.refused - 1)
                break;  // the row stops at the refused cell
            if (m_invalid[column].count++ == 0)
                m_invalid[column].first = head.record;
        }
        if (head.refused != 0) {
            const std::string& field = m_plan.columns[head.refused - 1].sourceName;
            return Error::found(Fault::valueNotWritable,
                                "Errore!! il rekord " + std::to_string(head.record) + " contiene nel campo " + field +
                                    " un carattere nullo!! ",
                                field, head.record);
        }
        if (++m_written > m_rows)
            return changedError();
        if (head.failure != 0)
            return m_file->failure(head.failure);
        return m_file->row(body.substr(0, head.bytes), head.guarded);
    }

    // Keeps the first error and returns it, whatever is reported later.
    Status fail(Error error)
    {
        if (!m_failure)
            m_failure = std::move(error);
        return *m_failure;
    }

    ColumnPlan& m_plan;
    std::string m_path;
    long long m_rows;
    std::optional<files::AtomicWrite> m_out;
    std::unique_ptr<PackageFile> m_file;
    std::optional<Error> m_failure;
    long long m_written = 0;
    std::vector<Invalid> m_invalid;
    PieceJoiner m_joiner;
};

// One run of the search with `pass` as the sink of the mode.
search::SearchOutcome runWith(Pass& pass, Workspace& ws, DataChannel& channel, const search::SearchOptions& options,
                              const FieldTexts& typed, int enterField, recexport::ExportMode mode,
                              search::ScanThreads threads)
{
    // The adapters are all made but only that of `mode` is linked. They stand before `run`, and so
    // outlive it.
    MatrixSink matrix(pass);
    SearchFieldsSink selected(pass);
    AllFieldsSink all(pass);
    search::SearchSinks sinks;
    if (mode == recexport::ExportMode::matrix)
        sinks.matrixFile = &matrix;
    else if (mode == recexport::ExportMode::searchFields)
        sinks.searchFieldsFile = &selected;
    else
        sinks.allFieldsFile = &all;
    search::SearchRun run(ws, options, sinks, threads);
    return run.run(channel, typed, enterField);
}

}  // namespace

PackageOutcome exportForPackage(Workspace& ws, DataChannel& channel, search::SearchOptions options,
                                const FieldTexts& typed, int enterField, const PackageRequest& request,
                                search::ScanThreads threads)
{
    PackageOutcome outcome;
    if (Status target = recexport::checkTarget(ws, request.mode, request.path); !target) {
        outcome.failure = target.error();
        return outcome;
    }
    using recexport::ExportMode;
    options.matrixFile = request.mode == ExportMode::matrix;
    options.searchFieldsFile = request.mode == ExportMode::searchFields;
    options.allFieldsFile = request.mode == ExportMode::allFields;
    options.replaceFields = false;
    options.markDeleted = false;
    options.listMatches = true;  // nothing is shown and asked about
    options.visibleList = search::ResultList::none;

    // Each worker turns its records into cells, several times the work of writing them:
    // the run may use as many as it would to read.
    threads.writingThreads = threads.threads;
    const std::vector<int> fields = dataFields(ws, request.mode);
    // A run ends by clearing the search fields; the writing run needs them again.
    const Selection selection = ws.search;
    const int sumFields = ws.stats.numCampiSomma;
    CountingPass counting(ws, fields);
    outcome.search = runWith(counting, ws, channel, options, typed, enterField, request.mode, threads);
    outcome.counted = counting.records();
    if (outcome.search.end != search::SearchEnd::finished)
        return outcome;

    ColumnPlan plan = planColumns(ws, fields, counting.facts(), request.format, !options.skipDeleted);
    plan.rawText = request.rawText;
    WritingPass writing(plan, request.path, outcome.counted);
    ws.search = selection;
    ws.stats.numCampiSomma = sumFields;
    // The writing run reads the records the counting run read: those appended since its
    // recount are left out of the file, and said.
    const long long recordsRead = ws.numRekord;
    if (options.wholeFile && recordsRead > 0) {
        options.wholeFile = false;
        options.rangeFirst = "1";
        options.rangeLast = std::to_string(recordsRead);
    }
    // The rows waiting to be written take more bytes than their records (a .sav row pads
    // every text to its column's width): a narrower window keeps the memory of the first pass.
    threads.aheadBytes = std::min(threads.aheadBytes, kRowsAheadBytes);
    outcome.search = runWith(writing, ws, channel, options, typed, enterField, request.mode, threads);
    if (outcome.search.end == search::SearchEnd::finished && channel.file()) {
        const auto now = recfile::countRecords(*channel.file(), ws.posPrimoRekord, ws.lungRekordByte, ws.lineEndBytes);
        if (now && *now > recordsRead) {
            outcome.search.recordsAtStart = recordsRead;
            outcome.search.recordsNow = *now;
        }
    }
    outcome.written = writing.written();
    outcome.failure = writing.failure();
    outcome.notes = std::move(plan.notes);
    writing.addInvalidNotes(outcome.notes);
    return outcome;
}

}  // namespace selvio::packageexport
