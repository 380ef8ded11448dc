#pragma once
// A small census file with a check file beside it: sex (M, F) labelled by its own pairs,
// marital status (1, 2, 3) by a named set whose third label is too long for the room beside
// its box, and an age field on sex's row that has none (kAgeLabels gives it two). Test code
// only.

#include "SearchWindow.h"

namespace selvio::test {

class LabelledCensusWindow : public SearchWindow {
protected:
    static std::vector<FieldRow> censusFields()
    {
        return {{"SESSO", 1, "Sesso", 2, 1, 20, 1},
                {"STATO", 1, "Stato civile", 2, 3, 20, 3},
                {"ETA", 3, "Eta", 60, 1, 66, 1}};
    }
    // Sex by marital status over 6 records: M by 1, 2, 3 is 2, 1, 0; F is 1, 1, 1.
    static std::vector<RecordValues> censusRecords()
    {
        return {{{"M", "1", "100"}}, {{"F", "2", "41"}}, {{"M", "2", "52"}},
                {{"F", "3", "9"}},   {{"M", "1", "74"}}, {{"F", "1", "85"}}};
    }
    static constexpr const char* kCensusLabels =
        "* labels of the census\r\n"
        "LABELBLOCK\r\n"
        "  LABEL stato\r\n"
        "    1 \"Celibe o nubile\"\r\n"
        "    2 Coniugato\r\n"
        "    3 \"Vedovo o vedova, dopo un matrimonio durato a lungo: il nome di questo stato civile non entra nello spazio a destra della sua casella\"\r\n"
        "  END\r\n"
        "END\r\n"
        "sesso\r\n"
        "  COMMENT LEGAL\r\n"
        "    M Maschio\r\n"
        "    F Femmina\r\n"
        "  END\r\n"
        "END\r\n"
        "STATO\r\n"
        "  COMMENT LEGAL USE stato\r\n"
        "END\r\n";

    // Labels of two ages, whose codes sort as numbers, not as texts.
    static constexpr const char* kAgeLabels = "ETA\r\n  COMMENT LEGAL\r\n    9 nove\r\n    100 cento\r\n  END\r\nEND\r\n";

    // Writes the census as `name`.rec with `checkFile` as its .chk (none when null); its path.
    std::string writeCensus(const std::string& name, const char* checkFile = kCensusLabels)
    {
        if (checkFile)
            folder.write(name + ".chk", checkFile);
        return writeRec(name + ".rec", censusFields(), censusRecords());
    }
};

}  // namespace selvio::test
