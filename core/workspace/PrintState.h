#pragma once
// The print matrix, the print window's heading and margin, and the numbering of the grids'
// rows. Part of the window's workspace; a search run reads the matrix and the margin and
// numbers the grid rows it makes on the window's thread.

#include "FieldTables.h"

#include <optional>
#include <string>

namespace selvio {

struct PrintState {
    FieldNumbers campiMatrice{};
    int numCampiMatrice = 0;
    int numCampiMatriceSalvato = 0;
    std::string intestazioneStampa;
    std::optional<double> margineStampa;  // empty until set
    long long righeGriglia = 0;
    long long contaRekordGriglia = 0;
    int dopoStampa = 0;
};

}  // namespace selvio
