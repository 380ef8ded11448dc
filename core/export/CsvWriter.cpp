#include "PackageFile.h"

#include <charconv>

namespace selvio::packageexport {
namespace {

class CsvFile final : public PackageFile {
public:
    CsvFile(ColumnPlan& plan, files::AtomicWrite& out) : m_plan(plan), m_out(out) {}

    Status begin(long long) override
    {
        m_line.clear();
        for (std::size_t i = 0; i < m_plan.columns.size(); ++i) {
            if (i > 0)
                m_line += ',';
            appendValue(m_plan.columns[i].name);
        }
        m_line += "\r\n";
        return flush(0);
    }

    Status row(const Row& row) override
    {
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            if (i > 0)
                m_line += ',';
            const Cell& cell = row.cells[i];
            if (cell.tag != Cell::Tag::text)
                continue;
            if (!m_plan.rawText && m_plan.columns[i].kind == Kind::text && startsFormula(cell.text)) {
                ++m_guarded;
                appendValue(cell.text, "'");
            } else {
                appendValue(cell.text);
            }
        }
        m_line += "\r\n";
        return flush(kFlushBytes);
    }

    Status end() override
    {
        if (m_guarded > 0)
            m_plan.notes.push_back({ExportNote::What::formulasGuarded, {}, {}, m_guarded, 0});
        return flush(0);
    }

private:
    static constexpr std::size_t kFlushBytes = 1 << 16;

    // The first characters by which a spreadsheet takes a cell for a formula or a command.
    static bool startsFormula(std::string_view text)
    {
        return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
    }

    void appendValue(std::string_view value, std::string_view prefix = {})
    {
        if (value.find_first_of(",\"\r\n") == std::string_view::npos) {
            m_line += prefix;
            m_line += value;
            return;
        }
        m_line += '"';
        m_line += prefix;
        for (const char c : value) {
            if (c == '"')
                m_line += '"';
            m_line += c;
        }
        m_line += '"';
    }

    Status flush(std::size_t atLeast)
    {
        if (m_line.size() < atLeast || m_line.empty())
            return Done{};
        Status written = m_out.append(m_line);
        m_line.clear();
        return written;
    }

    ColumnPlan& m_plan;
    files::AtomicWrite& m_out;
    std::string m_line;
    long long m_guarded = 0;  // text cells written after a '
};

}  // namespace

std::unique_ptr<PackageFile> csvFile(ColumnPlan& plan, files::AtomicWrite& out)
{
    return std::make_unique<CsvFile>(plan, out);
}

}  // namespace selvio::packageexport
