#include "Workspace.h"

#include "recfile/RecordLayout.h"
#include "text/NumericValue.h"

#include <algorithm>

namespace selvio {

void Workspace::resetta()
{
    for (int i = 1; i < kFieldSlots; ++i) {
        for (FieldTexts* table : {&nomeCampo10, &primoCarattere, &domandaX, &domandaY, &coloreDomanda,
                                  &campoX, &campoY, &tipoCampo, &lungCampo, &coloreCampo,
                                  &testoDomanda, &valoreCampo, &testoRicerca, &valoreRicerca,
                                  &testoSostituito})
            (*table)[i].clear();
        campiSel[i] = 0;
        campiMatrice[i] = 0;
        campiUniti[i] = 0;
    }
    for (int i = 1; i < kSearchWords; ++i)
        paroleRicerca[i] = "0";
    numCampiSel = numCampiUniti = numCampiSomma = numGruppo1 = 0;
    numCampiMatrice = numCampiMatriceSalvato = 0;
    rekordCorrente = 0;
    daRekord = 1;
    aRekord = 0;
    numCampi = 0;
    declaredFieldCount = 0;
    lungRekord = righeRekord = numRekord = posPrimoRekord = lungRekordByte = 0;
    lineEndBytes = 2;
    nomeFile.clear();
    nomeFileBase.clear();
    numCampiOk = rekordOk = campiTrovati = ultimoCampo = tagliaData = 0;
    righeGriglia = contaRekordGriglia = 0;
    dopoStampa = 0;
    prossimoX = prossimoY = 1;
    maxLungCampo = 250;
}

bool Workspace::azzeravar(bool stamp1Checked)
{
    if (stamp1Checked)
        return false;
    for (int i = 1; i <= numCampi; ++i) {
        valoreCampo[i].clear();
        campiSel[i] = 0;
        valoreRicerca[i].clear();
        testoRicerca[i].clear();
    }
    for (int i = 1; i <= 10; ++i)
        paroleRicerca[i] = "0";
    numCampiSel = numCampiUniti = numCampiSomma = numGruppo1 = 0;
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

void Workspace::loadHeader(const recfile::RecHeader& header)
{
    declaredFieldCount = header.line1.fieldCount;
    numCampi = static_cast<int>(header.fields.size());
    for (int i = 1; i <= numCampi; ++i) {
        const recfile::FieldDefinition& def = header.fields[static_cast<std::size_t>(i - 1)];
        valoreCampo[i] = def.nomeCampo10;
        nomeCampo10[i] = def.nomeCampo10;
        primoCarattere[i] = def.primoCarattere;
        domandaX[i] = def.domandaX;
        domandaY[i] = def.domandaY;
        coloreDomanda[i] = def.coloreDomanda;
        campoX[i] = def.campoX;
        campoY[i] = def.campoY;
        tipoCampo[i] = def.tipoCampo;
        lungCampo[i] = def.lungCampo;
        coloreCampo[i] = def.coloreCampo;
        testoDomanda[i] = def.testoDomanda;
        posCampo[i] = lungRekord;
        lungRekord += recfile::fieldWidth(def.lungCampo);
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

void Workspace::setFile(const std::string& path)
{
    nomeFile = path;
    nomeFileBase = path.substr(0, path.size() >= 4 ? path.size() - 4 : 0);
}

std::string_view Workspace::fieldValue(std::string_view recordText, int field) const
{
    const auto start = static_cast<std::size_t>(posCampo[field]);
    if (start >= recordText.size())
        return {};
    return recordText.substr(start, static_cast<std::size_t>(recfile::fieldWidth(lungCampo[field])));
}

long long Workspace::recordOffset(long long k) const
{
    return recfile::recordOffset(posPrimoRekord, lungRekordByte, k);
}

}  // namespace selvio
