/*
 * Cuts a field-definition line into texts by fixed column and joins such texts into a line again.
 * The writer's padding is chosen so that each text lands in the column the parser reads, as long
 * as the lead character is one character and no text is wider than its place.
 */
#include "FieldDefinition.h"

#include "core/text/NumericValue.h"

namespace selvio::recfile {

namespace {

// Characters from 1-based column `first`, `count` of them (npos: to the end of the line).
std::string column(std::string_view line, std::size_t first, std::size_t count)
{
    // substr throws when its start lies beyond the text, so short lines are caught here.
    if (line.size() < first)
        return {};
    return std::string(line.substr(first - 1, count));
}

void appendRightAligned(std::string& out, std::string_view value)
{
    // A value longer than 4 characters is not cut and pushes the later columns to the right.
    if (value.size() < 4)
        out.append(4 - value.size(), ' ');
    out += value;
}

}  // namespace

FieldDefinition parseFieldDefinition(std::string_view line)
{
    FieldDefinition def;
    def.primoCarattere = column(line, 1, 1);
    def.nomeCampo10 = column(line, 2, 10);
    // Columns between the named ranges, such as 12-13 and 17, are not kept, so anything written
    // there is lost when the line is rebuilt.
    def.domandaX = column(line, 14, 3);
    def.domandaY = column(line, 18, 3);
    def.coloreDomanda = column(line, 22, 3);
    def.campoX = column(line, 26, 3);
    def.campoY = column(line, 30, 3);
    def.tipoCampo = column(line, 34, 3);
    def.lungCampo = column(line, 38, 3);
    def.coloreCampo = column(line, 42, 3);
    def.testoDomanda = column(line, 46, std::string_view::npos);
    return def;
}

long long fieldWidth(std::string_view lungCampo)
{
    return text::wholeValue(lungCampo, 0, 999);
}

std::string fieldDefinitionLine(const FieldDefinition& def, std::string_view questionY,
                                std::string_view fieldY, std::string_view width)
{
    std::string line;
    line.reserve(46 + def.testoDomanda.size());
    line += def.primoCarattere;
    line += def.nomeCampo10;
    // Lead character plus 15 makes question X end in column 16: a 10-character name and a
    // 3-character X get 2 blanks between them. Seven 4-character values then reach column 44, and
    // the blank puts the question text at 46.
    const std::size_t used = def.nomeCampo10.size() + def.domandaX.size();
    if (used < 15)
        line.append(15 - used, ' ');
    line += def.domandaX;
    appendRightAligned(line, questionY);
    appendRightAligned(line, def.coloreDomanda);
    appendRightAligned(line, def.campoX);
    appendRightAligned(line, fieldY);
    appendRightAligned(line, def.tipoCampo);
    appendRightAligned(line, width);
    appendRightAligned(line, def.coloreCampo);
    line += ' ';
    line += def.testoDomanda;
    return line;
}

}  // namespace selvio::recfile
