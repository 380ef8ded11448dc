/*
 * Keeps the survey's mask as one constant table and derives from it the record length and the
 * header text. The generator walks the same table for its values, so a row's width and place
 * govern both the header line that describes the field and the characters written for it. A new
 * row also needs a SurveyField value and a case in the generator. Reordering rows changes the
 * layout of the records, not just the look of the form.
 */
#include "SurveyMask.h"

#include "core/recfile/FieldDefinition.h"
#include "core/recfile/HeaderLine1.h"
#include "core/recfile/RecordLines.h"
#include "core/text/Cp1252.h"

#include <array>
#include <cstdio>

namespace selvio::data {

namespace {

using F = SurveyField;

// clang-format off
constexpr std::array<MaskEntry, 30> kMask = {{
    // field          name         w  type  qX qY qCol   fX fY fCol  question
    {F::Titolo,    "TITOLO",     0,  0,  24,  1, 30,   24,  1,  0, "INDAGINE SULLA SALUTE DELLA POPOLAZIONE ADULTA - 2024"},
    {F::SezioneA,  "SEZIONEA",   0,  0,   2,  3, 71,    2,  3,  0, "A. Dati anagrafici"},
    {F::Id,        "ID",         7,  0,   2,  4,  0,   24,  4,  0, "Numero questionario"},
    {F::CodFisc,   "CODFISC",   16,  1,  55,  4,  0,   72,  4,  0, "Codice fiscale"},
    {F::Cognome,   "COGNOME",   24,  1,   2,  5,  0,   24,  5,  0, "Cognome"},
    {F::Nome,      "NOME",      20,  1,  55,  5,  0,   72,  5,  0, "Nome"},
    {F::Sesso,     "SESSO",      1,  1,   2,  6,  0,   24,  6,  0, "Sesso (M/F)"},
    {F::DataNasc,  "DATANASC",  10, 11,  30,  6,  0,   47,  6,  0, "Data di nascita"},
    {F::Eta,       "ETA",        3,  0,  62,  6,  0,   72,  6,  0, "Età"},
    {F::Indirizzo, "INDIRIZZO", 30,  1,   2,  7,  0,   24,  7,  0, "Indirizzo"},
    {F::Cap,       "CAP",        5,  1,  62,  7,  0,   72,  7,  0, "CAP"},
    {F::Comune,    "COMUNE",    24,  1,   2,  8,  0,   24,  8,  0, "Comune di residenza"},
    {F::Provincia, "PROVINCIA",  2,  1,  62,  8,  0,   72,  8,  0, "Provincia"},
    {F::Telefono,  "TELEFONO",  10,  1,   2,  9,  0,   24,  9,  0, "Telefono"},
    {F::SezioneB,  "SEZIONEB",   0,  0,   2, 11, 71,    2, 11,  0, "B. Stato di salute e stili di vita"},
    {F::Peso,      "PESO",       5,  0,   2, 12,  0,   28, 12,  0, "Peso (kg)"},
    {F::Altezza,   "ALTEZZA",    3,  0,  40, 12,  0,   64, 12,  0, "Altezza (cm)"},
    {F::Fumo,      "FUMO",       1,  1,   2, 13,  0,   28, 13,  0, "Fuma? (s/n)"},
    {F::Sigarette, "SIGARETTE",  2,  0,  40, 13,  0,   64, 13,  0, "Sigarette al giorno"},
    {F::Alcol,     "ALCOL",      1,  0,   2, 14,  0,   28, 14,  0, "Consumo di alcol (0-3)"},
    {F::AttFisica, "ATTFISICA",  1,  0,  40, 14,  0,   64, 14,  0, "Attività fisica (1-4)"},
    {F::Salute,    "SALUTE",     1,  0,   2, 15,  0,   28, 15,  0, "Salute percepita (1-5)"},
    {F::Ipertens,  "IPERTENS",   1,  1,   2, 16,  0,   28, 16,  0, "Ipertensione (s/n)"},
    {F::Diabete,   "DIABETE",    1,  1,  40, 16,  0,   64, 16,  0, "Diabete (s/n)"},
    {F::Farmaci,   "FARMACI",    2,  0,   2, 17,  0,   28, 17,  0, "Farmaci assunti (numero)"},
    {F::Medico,    "MEDICO",    30,  1,   2, 18,  0,   28, 18,  0, "Medico di base"},
    {F::SezioneC,  "SEZIONEC",   0,  0,   2, 20, 71,    2, 20,  0, "C. Intervista"},
    {F::DataInt,   "DATAINT",   10, 11,   2, 21,  0,   24, 21,  0, "Data intervista"},
    {F::Intervist, "INTERVIST",  3,  0,  40, 21,  0,   64, 21,  0, "Codice intervistatore"},
    {F::Note,      "NOTE",      90,  1,   2, 23, 14,    8, 23,  0, "Note"},
}};
// clang-format on

std::string column3(int value)
{
    // Right-aligned in three characters: 7 gives two blanks and 7, 71 gives one blank and 71.
    // Three is a minimum, so a value above 999 would give a longer string; the table stays well
    // below that.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%3d", value);
    return buffer;
}

}  // namespace

// A view of the constant table, not a copy, so it stays valid for the whole run.
std::span<const MaskEntry> surveyMask()
{
    return kMask;
}

// The rows add up to 303 characters, headings counting 0. Line ends and marks of the record lines
// are not included.
int surveyRecordLength()
{
    int length = 0;
    for (const MaskEntry& entry : kMask)
        length += entry.width;
    return length;
}

std::string surveyHeaderText()
{
    // The count is the number of rows, headings included, because each of them gets a definition
    // line below.
    std::string out = recfile::headerLine1Text(static_cast<long long>(kMask.size()), kSurveyBackground);
    out += recfile::kLineEnd;
    for (const MaskEntry& entry : kMask) {
        // A new definition for each row, so no value carries over from the row before.
        recfile::FieldDefinition def;
        def.primoCarattere = " ";
        def.nomeCampo10 = std::string(entry.name);
        // Makes the name exactly 10 characters: ID gets eight blanks, and a longer name would lose
        // its end.
        def.nomeCampo10.resize(10, ' ');
        def.domandaX = column3(entry.questionX);
        def.coloreDomanda = column3(entry.questionColour);
        def.campoX = column3(entry.fieldX);
        def.tipoCampo = column3(entry.type);
        def.coloreCampo = column3(entry.fieldColour);
        // Converted before the line is built, so that its characters are single bytes: Età is four
        // bytes in UTF-8 and three here.
        def.testoDomanda = text::utf8ToCp1252(entry.question);
        // The two line numbers and the width travel outside `def`, as strings of the same type;
        // swapping them would still compile and would write a wrong layout.
        out += recfile::fieldDefinitionLine(def, column3(entry.questionY), column3(entry.fieldY),
                                            column3(entry.width));
        // The last definition is ended too, so records can be appended straight after the header.
        out += recfile::kLineEnd;
    }
    return out;
}

}  // namespace selvio::data
