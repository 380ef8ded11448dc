#pragma once
// The three new-file sinks of the search run: the print-matrix fields (filemat1/filemat2),
// the search fields (creafile1/creafile2) and all fields with replacement and deletion
// marks (creafiletutto/filematutto).
//
// Who asks for the file is an ExportTarget: the window's save dialog and questions, or the
// command line's -o. The writer then checks the choice again (the data file is never a
// target, the matrix mode needs a matrix) and writes through an atomic write, together with
// the check file of its labels beside it (DataAndCheckFileWrite): the file takes
// the target's place when the run ends normally, also when the user stops it at
// "continuo?"; after a failed write or a data-file error the temporary is discarded and
// the old target, if any, stays as it was.

#include "RecExport.h"

#include "core/labels/DataAndCheckFileWrite.h"
#include "core/search/SearchSinks.h"

#include <optional>
#include <string>
#include <vector>

namespace selvio::recexport {

struct ExportChoice {
    std::string path;
    RecordChanges changes;  // read for the all-fields file only
    // The check file beside the new file with the labels of its fields (when the source has
    // any for them); off, none is written. Either way a check file already beside the target
    // is not left there (see DataAndCheckFileWrite).
    bool withLabels = true;
};

class ExportTarget {
public:
    virtual ~ExportTarget() = default;
    // The file to write for `mode`, or nullopt when the mode was switched off (cancelled,
    // refused, not to be overwritten); any message was shown.
    virtual std::optional<ExportChoice> chooseFile(ExportMode mode, const Workspace& ws) = 0;
    // The chosen file cannot be made: `message` is the whole text to show; the mode goes off.
    virtual void fileNotMade(ExportMode mode, std::string_view message) = 0;
    // The failure behind the fileNotMade that follows, for a target that words it itself.
    virtual void notMadeBecause(const Error&) {}
};

// The work common to the three sinks.
class ExportWriter {
public:
    ExportWriter(ExportMode mode, ExportTarget& target) : m_mode(mode), m_target(target) {}

    // Chooses and opens the file and formats the header; false when the mode went off.
    bool begin(const Workspace& ws, std::string& out);
    // Formats one record; reads only `record` and what begin() settled, so several threads
    // may call it at once, each with its own record and text.
    // `changesApply`: the record takes the replacements and the deletion mark chosen for
    // the all-fields file.
    void record(const search::RecordContext& record, std::string& out, bool changesApply = false) const;
    Status write(std::string_view bytes);
    // Puts the file in place (`keep`) or discards it; nothing to do when none was opened.
    Status close(bool keep);

    // Of the last file begun: its path, and whether a write or the commit failed.
    const std::string& path() const { return m_path; }
    bool failed() const { return m_failed; }

private:
    ExportMode m_mode;
    ExportTarget& m_target;
    std::optional<labels::DataAndCheckFileWrite> m_file;
    bool m_failed = false;
    ExportLayout m_layout;
    RecordChanges m_changes;
    std::string m_path;
};

// What the three sinks share: the writer behind the run's writes and the close.
template <class Sink>
class ExportFileSink : public Sink {
public:
    ExportFileSink(ExportMode mode, ExportTarget& target) : m_writer(mode, target) {}
    Status write(std::string_view bytes) final { return m_writer.write(bytes); }
    Status closeFile(bool keep) final { return m_writer.close(keep); }
    const ExportWriter& writer() const { return m_writer; }

protected:
    ExportWriter m_writer;
};

class MatrixFileWriter final : public ExportFileSink<search::MatrixFileSink> {
public:
    explicit MatrixFileWriter(ExportTarget& target) : ExportFileSink(ExportMode::matrix, target) {}
    bool filemat1(Workspace& ws, std::string& out) override { return m_writer.begin(ws, out); }
    void filemat2(const search::RecordContext& record, long long, std::string& out) const override
    {
        m_writer.record(record, out);
    }
};

class SearchFieldsFileWriter final : public ExportFileSink<search::SearchFieldsFileSink> {
public:
    explicit SearchFieldsFileWriter(ExportTarget& target) : ExportFileSink(ExportMode::searchFields, target) {}
    bool creafile1(Workspace& ws, std::string& out) override { return m_writer.begin(ws, out); }
    void creafile2(const search::RecordContext& record, long long, std::string& out) const override
    {
        m_writer.record(record, out);
    }
};

class AllFieldsFileWriter final : public ExportFileSink<search::AllFieldsFileSink> {
public:
    explicit AllFieldsFileWriter(ExportTarget& target) : ExportFileSink(ExportMode::allFields, target) {}
    bool creafiletutto(Workspace& ws, std::string& out) override { return m_writer.begin(ws, out); }
    void filematutto(const search::RecordContext& record, long long, bool changesApply, std::string& out) const override
    {
        m_writer.record(record, out, changesApply);
    }
};

}  // namespace selvio::recexport
