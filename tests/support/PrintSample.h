#pragma once
// The print text of the small survey file the print tests of the window and of the command
// line share (surname 20 wide, first name 12, town 12), so both check one expectation.

#include "RecFixture.h"

#include <string>
#include <vector>

namespace selvio::test {

inline std::vector<FieldRow> printSurveyFields()
{
    return {{"COGNOME", 20, "Cognome", 2, 1, 20, 1}, {"NOME", 12, "Nome", 2, 3, 20, 3}, {"COMUNE", 12, "Comune", 2, 5, 20, 5}};
}

// One printed record of the matrix surname, town with a margin of 2.
inline std::string printedSurveyRecord(std::string surname, std::string town)
{
    surname.resize(20, ' ');
    town.resize(12, ' ');
    return "  Cognome" + surname + "\r\n  Comune" + town + "\r\n  " + std::string(78, '<') + "\r\n";
}

}  // namespace selvio::test
