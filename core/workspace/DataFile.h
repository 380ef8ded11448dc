#pragma once
// The reading steps of opening, recounting and reading records of the data file, on a
// Workspace. The data file channel (DataChannel) runs them on its handle; the window and
// the command line go through the channel.

#include "core/Result.h"
#include "Workspace.h"
#include "core/recfile/RecordFile.h"

#include <string>

namespace selvio {

// The open command's reading of an opened file: the file names, header line 1, then the
// load step's reading (field table, layout, B, record count; aRekord = numRekord). Runs on a
// workspace that resetta has cleared; a failure (the file cannot be read, is empty, a header
// line is too long or line 1 has no blank) leaves it so, with no file named.
Status loadDataFile(Workspace& ws, const std::string& path, recfile::RecordFile& file);

// resetta, then the file opened and loaded.
Result<recfile::RecordFile> openDataFile(Workspace& ws, const std::string& path);

// The recount of every navigation step and search run: numRekord and aRekord from the file
// length now. A file that had no whole record when it was opened gets record 1 measured
// here once EpiData has written one.
Status recount(Workspace& ws, recfile::RecordFile& file);

// The failure of a record that is no longer whole in the file (the file shrank).
Error recordGone(long long k);

// Whether record k, just read from `file` into `read`, is still in the file: a read that
// stopped short of the record's bytes is whole only where the file still holds them (a
// damaged record, with stray line ends or a line running long, is read as the format says),
// but for the line end that the last record of a file may lack. Otherwise recordGone(k):
// the file shrank.
Status wholeRecord(const OpenedFile& ws, recfile::RecordFile& file, long long k, const recfile::RecordRead& read);

// Reads record k (1-based) as the format says, scanning only its own lungRekordByte bytes.
Status readRecordAt(const OpenedFile& ws, recfile::RecordFile& file, long long k, bool capitals,
                    recfile::RecordRead& out);

}  // namespace selvio
