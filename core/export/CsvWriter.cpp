#include "PackageFile.h"

#include <cstring>

namespace selvio::packageexport {
namespace {

class CsvFile final : public PackageFile {
public:
    CsvFile(ColumnPlan& plan, files::AtomicWrite& out) : m_plan(plan), m_out(out) {}

    Status begin(long long) override
    {
        m_line.clear();
        const auto append = [this](std::string_view bytes) { m_line += bytes; };
        for (std::size_t i = 0; i < m_plan.columns.size(); ++i) {
            if (i > 0)
                m_line += ',';
            appendValue(m_plan.columns[i].name, {}, append);
        }
        m_line += "\r\n";
        return flush(0);
    }

    // A text cell's coding takes 6 bytes more than its text, which quoted takes at most
    // twice its length and 3 more: twice the coding, a comma a column and the line end.
    std::size_t rowBound(std::size_t codedBytes, std::size_t columns) const override
    {
        return 2 * codedBytes + columns + 2;
    }

    Encoded encodeRow(std::string_view cells, std::size_t columns, char* to) const override
    {
        char* const start = to;
        const long long guarded = line(cells, columns, [&to](std::string_view bytes) {
            if (bytes.empty())  // an empty view may hold no pointer, which memcpy may not take
                return;
            std::memcpy(to, bytes.data(), bytes.size());
            to += bytes.size();
        });
        return {static_cast<std::size_t>(to - start), guarded, 0};
    }

    Status row(std::string_view bytes, long long guarded) override
    {
        m_guarded += guarded;
        m_line += bytes;
        return flush(kFlushBytes);
    }

    Status failure(int) override { return Done{}; }

    Status end() override
    {
        if (m_guarded > 0)
            m_plan.notes.push_back({ExportNote::What::formulasGuarded, {}, {}, m_guarded, 0});
        return flush(0);
    }

private:
    // The file is written in blocks of this size, which go out without a copy of their own.
    static constexpr std::size_t kFlushBytes = 1 << 20;

    // The first characters by which a spreadsheet takes a cell for a formula or a command.
    static bool startsFormula(std::string_view text)
    {
        return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
    }

    // The row's line, given in pieces to `emit`; returns the text cells written after a '.
    template <class Emit>
    long long line(std::string_view cells, std::size_t columns, Emit emit) const
    {
        long long guarded = 0;
        const char* at = cells.data();
        Cell cell;
        for (std::size_t i = 0; i < columns; ++i) {
            if (i > 0)
                emit(",");
            at = readCell(at, cell);
            if (cell.tag != Cell::Tag::text)
                continue;
            if (!m_plan.rawText && m_plan.columns[i].kind == Kind::text && startsFormula(cell.text)) {
                ++guarded;
                appendValue(cell.text, "'", emit);
            } else {
                appendValue(cell.text, {}, emit);
            }
        }
        emit("\r\n");
        return guarded;
    }

    template <class Emit>
    static void appendValue(std::string_view value, std::string_view prefix, Emit& emit)
    {
        if (value.find_first_of(",\"\r\n") == std::string_view::npos) {
            emit(prefix);
            emit(value);
            return;
        }
        emit("\"");
        emit(prefix);
        for (std::size_t quote = value.find('"'); quote != std::string_view::npos; quote = value.find('"')) {
            emit(value.substr(0, quote + 1));
            emit("\"");
            value.remove_prefix(quote + 1);
        }
        emit(value);
        emit("\"");
    }

    Status flush(std::size_t atLeast)
    {
        if (m_line.size() < atLeast || m_line.empty())
            return Done{};
        // A failed append is reported through the status; the buffer is emptied either way.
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
