/*
 * Holds the data file's handle and stores it only after all the reading has succeeded, so a failed
 * open or reopen leaves the channel closed. The open comes first: it sets the file name and keeps
 * the bytes before record 1. Later handles must start with the same bytes, which is what lets the
 * layout in the workspace serve them too.
 */
#include "DataChannel.h"

#include "DataFile.h"
#include "core/text/NumberText.h"

#include <algorithm>

namespace selvio {

DataChannel::DataChannel(Workspace& ws, DataFileOpener opener) : m_ws(ws), m_opener(std::move(opener))
{
    if (!m_opener)
        m_opener = &recfile::RecordFile::open;
}

Status DataChannel::open(const std::string& path)
{
    close();
    m_ws.resetta();
    auto opened = m_opener(path);
    if (!opened)
        return opened.error();
    if (auto loaded = loadDataFile(m_ws, path, *opened); !loaded)
        return loaded;
    // A negative offset would turn into a huge size, hence the floor of 0.
    auto header = opened->readUnbuffered(0, static_cast<std::size_t>(std::max(m_ws.recordOffset(1), 0LL)));
    if (!header)
        return header.error();
    m_header = std::move(header).value();
    m_file.emplace(std::move(opened).value());
    return Done{};
}

Status DataChannel::reopen()
{
    close();
    auto opened = m_opener(m_ws.nomeFile);
    if (!opened)
        return opened.error();
    // Compared before the recount, so a refused file leaves numRekord and aRekord as they were.
    if (auto same = sameHeader(*opened); !same)
        return same;
    if (auto counted = recount(m_ws, *opened); !counted)
        return counted;
    m_file.emplace(std::move(opened).value());
    return Done{};
}

Status DataChannel::readRecord(long long k, bool capitals, recfile::RecordRead& out)
{
    if (!m_file)
        return Error::found(Fault::noDataFile, "il file dati non è aperto");
    // With a record length of 0 record 1 is not measured yet, and no offset can be worked out.
    if (k < 1 || m_ws.lungRekordByte <= 0)
        return recordGone(k);
    if (auto read = readRecordAt(m_ws, *m_file, k, capitals, out); !read)
        return read;
    return wholeRecord(m_ws, *m_file, k, out);
}

Result<recfile::RecordFile> DataChannel::openLoopHandle() const
{
    auto opened = m_opener(m_ws.nomeFile);
    if (opened) {
        if (auto same = sameHeader(*opened); !same)
            return same.error();
    }
    return opened;
}

Status DataChannel::sameHeader(const recfile::RecordFile& file) const
{
    auto header = file.readUnbuffered(0, m_header.size());
    if (!header)
        return header.error();
    if (*header != m_header)
        return Error::found(Fault::fileRewritten, "il file dati è stato riscritto con altri campi: va aperto di nuovo");
    return Done{};
}

}  // namespace selvio
