#pragma once
// The record mask of the sample survey ("indagine" on the health of the adult population):
// its fields in file order, where each question and entry box stands in the window (character
// cells: X up to about 100, lines 1 to 23), their type and colour codes, and the header text
// the generator writes for them. Width-0 entries are the section headings of the mask.
//
// Type codes: 0 number, 1 text, 11 date dd/mm/yyyy (the codes EpiData and Epi Info readers
// take these for). Colours are the 16-colour codes; a few headings carry packed codes
// (foreground + 16 x background) as EpiData forms often do.

#include <span>
#include <string>
#include <string_view>

namespace selvio::data {

enum class SurveyField {
    Titolo, SezioneA, Id, CodFisc, Cognome, Nome, Sesso, DataNasc, Eta, Indirizzo, Cap,
    Comune, Provincia, Telefono, SezioneB, Peso, Altezza, Fumo, Sigarette, Alcol, AttFisica,
    Salute, Ipertens, Diabete, Farmaci, Medico, SezioneC, DataInt, Intervist, Note,
};

struct MaskEntry {
    SurveyField field;
    std::string_view name;      // at most 10 characters
    int width;                  // 0 for a heading
    int type;
    int questionX, questionY, questionColour;
    int fieldX, fieldY, fieldColour;
    std::string_view question;  // UTF-8 here; written in Windows-1252
};

inline constexpr int kSurveyBackground = 1;  // blue, the colour of header line 1

// Every entry of the mask, in file order.
std::span<const MaskEntry> surveyMask();

// Sum of the widths: the record text length of the survey.
int surveyRecordLength();

// Header line 1 and one definition line per field, each ended by CR LF, in Windows-1252.
std::string surveyHeaderText();

}  // namespace selvio::data
