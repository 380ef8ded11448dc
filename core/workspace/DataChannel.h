#pragma once
// The data file channel: the one handle on the open data file, held from the open command
// until the next open, the launch of EpiData or the end of the program. Every navigation
// step, list pick and search run starts with reopen(), which closes the handle, opens the
// file again and recounts, so that records EpiData appended meanwhile become reachable (and
// a file opened with no record gets record 1 measured once it has one). Opening never
// blocks and refuses what is not a regular file; a file replaced meanwhile by a pipe or a
// device is refused at the next reopen.
//
// The header read at the open is kept: a reopen or a loop handle that finds other header
// bytes (the file rewritten with other fields) is refused, since its records would be read
// at the old places.
//
// The channel reads the layout from the Workspace it was given, which must outlive it. The
// opener is the seam through which tests hand out a file that changes between two steps.

#include "core/Result.h"
#include "Workspace.h"
#include "core/recfile/RecordFile.h"

#include <functional>
#include <optional>
#include <string>

namespace selvio {

using DataFileOpener = std::function<Result<recfile::RecordFile>(const std::string& path)>;

class DataChannel {
public:
    // Opens with RecordFile::open unless another opener is given.
    explicit DataChannel(Workspace& ws, DataFileOpener opener = {});

    // The open command's reading: resetta, the file opened and its header, layout and
    // record count read into the workspace. On failure no file is open.
    Status open(const std::string& path);
    void close() { m_file.reset(); }
    bool isOpen() const { return m_file.has_value(); }

    // Closes and opens ws.nomeFile again, then recounts. On failure the channel is closed.
    Status reopen();

    // Reads record k (1-based) for showing, within its own bytes. A record the file no
    // longer holds whole (cut short since the recount, or k outside 1 .. the file's end) is
    // an error, not a short record.
    Status readRecord(long long k, bool capitals, recfile::RecordRead& out);

    // A handle of its own on ws.nomeFile for a long loop (the search run), so that what the
    // loop's sinks read through the channel never disturbs the loop's buffer.
    Result<recfile::RecordFile> openLoopHandle() const;

    // The open handle, or null.
    recfile::RecordFile* file() { return m_file ? &*m_file : nullptr; }

private:
    // Done when `file` starts with the header read at the open.
    Status sameHeader(const recfile::RecordFile& file) const;

    Workspace& m_ws;
    DataFileOpener m_opener;
    std::optional<recfile::RecordFile> m_file;
    std::string m_header;  // the bytes before record 1, as the open read them
};

}  // namespace selvio
