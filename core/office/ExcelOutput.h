#pragma once
// The record rows and the statistic table written into the sheet (Excel, ExcelStat).
//
// Excel: one found record a row, numbered in column A (" 1", " 2" ...) under a bold "Num"
// heading, the raw values of the print-matrix fields under their field names. The values stay
// texts, so codes keep their leading zeros. The numbering is contaRekordGriglia, which goes on
// across searches, so a second search appends its rows below the first one's.
//
// ExcelStat: the statistic table with its labels (texts, also "1"), counts, totals and
// numeric sums (numbers), in the colours and borders of its parts.

#include "Sheet.h"

#include "core/search/SearchSinks.h"
#include "core/stats/LabelledValues.h"

#include <optional>
#include <string>

namespace selvio {
struct Workspace;
}

namespace selvio::office {

// The colours of the sheet's parts.
inline constexpr Rgb kLightYellow{255, 255, 0};   // palette 14
inline constexpr Rgb kLightGreen{0, 255, 0};      // palette 10
inline constexpr Rgb kLightCyan{0, 255, 255};     // palette 11
inline constexpr Rgb kCyan{0, 128, 128};          // palette 3
inline constexpr Rgb kBlue{0, 0, 128};            // palette 1
inline constexpr Rgb kBlack{0, 0, 0};             // palette 0
inline constexpr Rgb kPaleGreen{192, 255, 192};
inline constexpr Rgb kPaleYellow{255, 255, 128};
inline constexpr Rgb kPureGreen{0, 255, 0};

// Shown once when a search has more records than the sheet has rows; the rows already
// written stay.
std::string sheetFullMessage(long long recordsLeftOut);

// The record rows of a search (the spreadsheet output of the record loop).
class ExcelRows : public search::SpreadsheetRowSink {
public:
    // `stampcol`: the colour option "stampa colore", which colours the heading row and
    // borders the numbers. `valueLabels`: labelled fields show each value followed by its
    // label ("1 Female"), the labels found in the file's check file at the first row.
    ExcelRows(Sheet& sheet, bool stampcol, bool valueLabels = false)
        : m_sheet(sheet), m_stampcol(stampcol), m_valueLabels(valueLabels)
    {
    }

    void Excel(const search::RecordContext& record, PrintState& print, long long r) override;

    // Records that found no row left in the sheet, and the message for them (empty when
    // every record has its row).
    long long recordsLeftOut() const { return m_leftOut; }
    std::string message() const { return m_leftOut > 0 ? sheetFullMessage(m_leftOut) : std::string(); }

private:
    Sheet& m_sheet;
    bool m_stampcol;
    bool m_valueLabels;
    bool m_labelsFound = false;
    stats::LabelledValues m_labels;
    long long m_leftOut = 0;
};

// The check marks ExcelStat reads.
struct ExcelStatOptions {
    bool crossTable = false;    // tabella; otherwise frequency (freq)
    bool sommcamp = false;      // the headings come from the analogous fields
    bool sommaCampNum = false;  // SommaCampNum: the numeric sums row
    bool valueLabels = false;   // the headings show each value followed by its label
};

// Writes the statistic table of `ws` (prossimoY, prossimoX) over what the sheet holds, with
// the totals of stats::totalsOf. Changes nothing in `ws`: the caller empties the table
// afterwards (stats::emptyStatTable).
void ExcelStat(Sheet& sheet, const Workspace& ws, const ExcelStatOptions& options);

}  // namespace selvio::office
