#pragma once
// One field-definition line of a .rec header, kept as the texts found in its columns
// (blanks included), and the writer of such a line.

#include <string>
#include <string_view>

namespace selvio::recfile {

struct FieldDefinition {
    std::string primoCarattere;  // column 1
    std::string nomeCampo10;     // 2-11
    std::string domandaX;        // 14-16
    std::string domandaY;        // 18-20
    std::string coloreDomanda;   // 22-24
    std::string campoX;          // 26-28
    std::string campoY;          // 30-32
    std::string tipoCampo;       // 34-36
    std::string lungCampo;       // 38-40
    std::string coloreCampo;     // 42-44
    std::string testoDomanda;    // 46 to the end

    bool operator==(const FieldDefinition&) const = default;
};

// A line shorter than a column's start gives empty texts for that column and the later ones.
FieldDefinition parseFieldDefinition(std::string_view line);

// The width in characters: the whole part of the width column, limited to 0..999 (the
// column holds three characters, so anything else is a damaged header).
long long fieldWidth(std::string_view lungCampo);

// Builds a definition line as the writers of new files do: lead character, name, blanks to
// column 16 for the question X, then question Y, question colour, field X, field Y, type,
// width and field colour each right-aligned in 4 characters, one blank, the question text.
// The caller chooses question Y, field Y and the width text; the rest comes from `def`.
std::string fieldDefinitionLine(const FieldDefinition& def, std::string_view questionY,
                                std::string_view fieldY, std::string_view width);

}  // namespace selvio::recfile
