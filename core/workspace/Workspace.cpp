/*
 * Resets the workspace and fills it from a parsed header. Opening a file needs the full reset
 * first and the header load after it, because the load adds to the record lengths that the reset
 * has set to zero. The two lighter resets keep the open file's layout: one clears values and
 * selection, the other only restores the record range, and both refuse to act while record
 * printing is on.
 */
#include "Workspace.h"

#include "core/recfile/RecordLayout.h"
#include "core/text/NumericValue.h"

#include <algorithm>

namespace selvio {

void Workspace::resetta()
{
    std::fill(campi.begin(), campi.end(), MaskField{});
    // Starts at 1, so entry 0 of these tables keeps what it holds.
    for (int i = 1; i < kFieldSlots; ++i) {
        valoreCampo[i].clear();
        search.testoRicerca[i].clear();
        valoreRicerca[i].clear();
        output.testoSostituito[i].clear();
        search.campiSel[i] = 0;
        print.campiMatrice[i] = 0;
        search.campiUniti[i] = 0;
    }
    for (int i = 1; i < kSearchWords; ++i)
        search.paroleRicerca[i] = "0";
    search.numCampiSel = search.numCampiUniti = stats.numCampiSomma = search.numGruppo1 = 0;
    print.numCampiMatrice = print.numCampiMatriceSalvato = 0;
    rekordCorrente = 0;
    daRekord = 1;
    aRekord = 0;
    numCampi = 0;
    declaredFieldCount = 0;
    definedFieldCount = 0;
    lungRekord = righeRekord = numRekord = posPrimoRekord = lungRekordByte = 0;
    lineEndBytes = 2;
    nomeFile.clear();
    nomeFileBase.clear();
    checkFile = {};
    checkFileUnread.clear();
    search.ultimoCampo = stats.tagliaData = 0;
    print.righeGriglia = print.contaRekordGriglia = 0;
    print.dopoStampa = 0;
    stats.prossimoX = stats.prossimoY = 1;
    maxLungCampo = 250;
}

bool Workspace::azzeravar(bool stamp1Checked)
{
    if (stamp1Checked)
        return false;
    // Covers the open file's fields only; with numCampi 0 it clears nothing.
    for (int i = 1; i <= numCampi; ++i) {
        valoreCampo[i].clear();
        search.campiSel[i] = 0;
        valoreRicerca[i].clear();
        search.testoRicerca[i].clear();
    }
    for (int i = 1; i <= 10; ++i)
        search.paroleRicerca[i] = "0";
    search.numCampiSel = search.numCampiUniti = stats.numCampiSomma = search.numGruppo1 = 0;
    return true;
}

bool Workspace::cancella(bool stamp1Checked)
{
    if (stamp1Checked)
        return false;
    daRekord = 1;
    aRekord = numRekord;
    rekordCorrente = 0;
    return true;
}

// header.fields must hold at most 200 entries, since campi has slots 0 to 200.
void Workspace::loadHeader(const recfile::RecHeader& header)
{
    declaredFieldCount = header.line1.fieldCount;
    definedFieldCount = header.definedFields;
    numCampi = static_cast<int>(header.fields.size());
    for (int i = 1; i <= numCampi; ++i) {
        const recfile::FieldDefinition& def = header.fields[static_cast<std::size_t>(i - 1)];
        MaskField& field = campi[static_cast<std::size_t>(i)];
        static_cast<recfile::FieldDefinition&>(field) = def;
        // lungRekord is the sum of the widths so far: widths 5, 10 and 3 give positions 0, 5 and
        // 15 and a length of 18.
        field.posCampo = lungRekord;
        field.width = recfile::fieldWidth(def.lungCampo);
        valoreCampo[i] = def.nomeCampo10;
        lungRekord += field.width;
    }
    // Fields past the 200 of the mask still occupy record characters.
    long long shown = 0;
    for (const auto& def : header.fields)
        shown += recfile::fieldWidth(def.lungCampo);
    lungRekord += header.recordLength - shown;

    posPrimoRekord = header.dataStart;
    righeRekord = recfile::linesForLength(lungRekord);
    lungRekordByte += header.bytesPerRecord;
    lineEndBytes = header.lineEndBytes;
}

}  // namespace selvio
