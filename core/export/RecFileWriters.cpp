/*
 * Carries one new .rec file from the target's choice to its place on disk. begin() settles the
 * path, layout and changes and formats the header into the caller's text; record() formats from
 * that settled state, write() appends bytes to the open file, and close() commits or drops it. A
 * failed write is remembered in m_failed, so a later close(true) still discards the file.
 */
#include "RecFileWriters.h"

#include "RecExportLabels.h"

namespace selvio::recexport {

bool ExportWriter::begin(const Workspace& ws, std::string& out)
{
    m_file.reset();
    m_failed = false;
    m_path.clear();
    auto choice = m_target.chooseFile(m_mode, ws);
    if (!choice)
        return false;
    if (auto checked = checkTarget(ws, m_mode, choice->path); !checked) {
        m_target.notMadeBecause(checked.error());
        m_target.fileNotMade(m_mode, checked.error().message);
        return false;
    }
    // Made before the file is opened, because its field list decides which labels go into the
    // check file.
    ExportLayout layout = ExportLayout::of(ws, m_mode);
    auto file = labels::DataAndCheckFileWrite::begin(
        choice->path, choice->withLabels ? checkFileBytesOf(ws, layout.fields) : std::string());
    if (!file) {
        m_target.notMadeBecause(file.error());
        // The writers' one text for a file they cannot make, then what the system says.
        m_target.fileNotMade(m_mode, std::string(kSourceFileMessage) + file.error().message);
        return false;
    }
    m_file.emplace(std::move(file).value());
    m_path = std::move(choice->path);
    m_changes = m_mode == ExportMode::allFields ? choice->changes : RecordChanges{};
    m_layout = std::move(layout);
    appendHeader(ws, m_mode, m_layout, out);
    return true;
}

void ExportWriter::record(const search::RecordContext& record, std::string& out, bool changesApply) const
{
    appendRecord(record.values, record.testoSostituito, m_layout, changesApply ? m_changes : RecordChanges{}, out);
}

Status ExportWriter::write(std::string_view bytes)
{
    if (!m_file)
        return Done{};
    Status written = m_file->append(bytes);
    if (!written)
        m_failed = true;
    return written;
}

Status ExportWriter::close(bool keep)
{
    if (!m_file)
        return Done{};
    std::optional<labels::DataAndCheckFileWrite> file = std::move(m_file);
    // A moved-from optional still holds a value; the reset is what makes a second close() or a
    // late write() do nothing.
    m_file.reset();
    if (!keep || m_failed)
        return Done{};  // dropping the write removes the temporary
    Status committed = file->commit();
    m_failed = !committed;
    return committed;
}

}  // namespace selvio::recexport
