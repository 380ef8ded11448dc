#pragma once
// A workspace with a few fields (question texts and widths) for the statistics tests, and
// helpers that put one record's values where the search run leaves them.

#include "core/stats/CellTable.h"
#include "core/text/PreparedText.h"
#include "core/workspace/Workspace.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace selvio::stats::test {

struct StatsWorkspace {
    Workspace ws;

    // Fields 1 .. n with these question texts and widths.
    explicit StatsWorkspace(std::initializer_list<std::pair<const char*, int>> fields)
    {
        ws.resetta();
        int f = 0;
        for (const auto& [question, width] : fields) {
            ++f;
            ws.campi[f].testoDomanda = question;
            ws.campi[f].lungCampo = std::to_string(width);
            widths.push_back(width);
        }
        ws.numCampi = f;
    }

    void select(std::initializer_list<int> fields)
    {
        ws.search.numCampiSel = 0;
        for (int f : fields)
            ws.search.campiSel[++ws.search.numCampiSel] = f;
    }
    void sumFields(std::initializer_list<int> fields)
    {
        ws.stats.numCampiSomma = 0;
        for (int f : fields)
            ws.stats.campiSomma[++ws.stats.numCampiSomma] = f;
    }

    // One record's raw values of fields 1, 2, ... (padded to the field width, as read) and
    // their prepared forms.
    void record(std::initializer_list<const char*> values)
    {
        int f = 0;
        for (const char* v : values) {
            ++f;
            std::string raw = v;
            if (raw.size() < static_cast<std::size_t>(widths[f - 1]))
                raw.resize(static_cast<std::size_t>(widths[f - 1]), ' ');
            ws.valoreCampo[f] = raw;
            ws.valoreRicerca[f] = text::prepared(raw);
        }
    }

    std::vector<int> widths;
};

// The texts of a table of cells, row by row.
using Rows = std::vector<std::vector<std::string>>;
inline Rows texts(const CellTable& cells)
{
    Rows rows(static_cast<std::size_t>(cells.rows()));
    for (int r = 0; r < cells.rows(); ++r)
        for (int c = 0; c < cells.columns(); ++c)
            rows[static_cast<std::size_t>(r)].emplace_back(cells.text(r, c));
    return rows;
}

}  // namespace selvio::stats::test
