#include "DataChannel.h"

#include "DataFile.h"
#include "text/NumberText.h"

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
    m_file.emplace(std::move(opened).value());
    return Done{};
}

Status DataChannel::reopen()
{
    close();
    auto opened = m_opener(m_ws.nomeFile);
    if (!opened)
        return opened.error();
    if (auto counted = recount(m_ws, *opened); !counted)
        return counted;
    m_file.emplace(std::move(opened).value());
    return Done{};
}

Status DataChannel::readRecord(long long k, bool capitals, recfile::RecordRead& out)
{
    if (!m_file)
        return Error::withMessage("il file dati non è aperto");
    if (k < 1 || m_ws.lungRekordByte <= 0)
        return recordGone(k);
    if (auto read = readRecordAt(m_ws, *m_file, k, capitals, out); !read)
        return read;
    return wholeRecord(m_ws, *m_file, k, out);
}

Result<recfile::RecordFile> DataChannel::openLoopHandle() const
{
    return m_opener(m_ws.nomeFile);
}

}  // namespace selvio
