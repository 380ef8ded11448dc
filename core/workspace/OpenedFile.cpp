/*
 * Cuts values and finds records by the stored layout, so a header must be loaded first.
 */
#include "OpenedFile.h"

#include "core/recfile/RecordLayout.h"

#include "core/files/CompanionFile.h"

namespace selvio {

void OpenedFile::setFile(const std::string& path)
{
    nomeFile = path;
    nomeFileBase = files::companionFileName(path, "");
}

std::string_view OpenedFile::fieldValue(std::string_view recordText, int field) const
{
    const MaskField& def = campi[static_cast<std::size_t>(field)];
    // substr throws for a start past the end but shortens a width: start 8, width 5 in 10
    // characters gives 2.
    const auto start = static_cast<std::size_t>(def.posCampo);
    if (start >= recordText.size())
        return {};
    return recordText.substr(start, static_cast<std::size_t>(def.width));
}

long long OpenedFile::recordOffset(long long k) const
{
    return recfile::recordOffset(posPrimoRekord, lungRekordByte, k);
}

}  // namespace selvio
