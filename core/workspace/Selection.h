#pragma once
// What a search looks for: the selected fields in click order, the texts typed for them, the
// words of the word kinds and the merge groups. Set by the user before a run and constant
// during it.

#include "FieldTables.h"

#include <array>
#include <string>

namespace selvio {

struct Selection {
    FieldNumbers campiSel{};
    int numCampiSel = 0;
    FieldTexts testoRicerca;
    std::array<std::string, kSearchWords> paroleRicerca;
    FieldNumbers campiUniti{};
    int numCampiUniti = 0;
    int numGruppo1 = 0;
    int ultimoCampo = 0;
};

}  // namespace selvio
