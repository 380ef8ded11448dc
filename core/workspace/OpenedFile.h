#pragma once
// The open data file as the workspace knows it: its name, the field table of its mask and its
// record layout. Set when a file is opened and constant during a run, so the workers of a
// run may all read it.

#include "FieldTables.h"
#include "core/labels/CheckFileReader.h"
#include "core/recfile/FieldDefinition.h"

#include <string>
#include <string_view>
#include <vector>

namespace selvio {

// One field of the mask: its definition line as read, where its value starts in the record
// text and its width parsed once.
struct MaskField : recfile::FieldDefinition {
    long long posCampo = 0;
    long long width = 0;
};

struct OpenedFile {
    // Field table, indexed by field number; entry 0 exists and stays unused.
    std::vector<MaskField> campi = std::vector<MaskField>(kFieldSlots);

    std::string nomeFile;
    std::string nomeFileBase;
    int numCampi = 0;  // fields of the mask: at most 200 (see declaredFieldCount)
    double coloreSfondo = 0;
    long long lungRekord = 0;
    long long righeRekord = 0;
    long long posPrimoRekord = 0;
    long long lungRekordByte = 0;
    long long numRekord = 0;
    long long maxLungCampo = 250;
    // Line end measured on record 1's last line; lets the count include a final record
    // that lacks its line end.
    long long lineEndBytes = 2;
    // Fields as declared by header line 1, which may exceed what the mask shows.
    long long declaredFieldCount = 0;
    // Fields with a definition line: more than numCampi when the file has over 200, whose
    // values the mask, the search and the exports never see.
    long long definedFieldCount = 0;

    // The value labels of the check file beside the data file, read when it is opened. A check
    // file that is not understood costs the labels only: its reading names the line. One that
    // is there but cannot be read at all leaves the labels empty and says why in checkFileUnread.
    labels::CheckFileReading checkFile;
    std::string checkFileUnread;

    // nomeFile and nomeFileBase for a chosen path.
    void setFile(const std::string& path);

    // The field value of `field` in a record text: lungCampo(field) characters from
    // posCampo(field), fewer when the text is short.
    std::string_view fieldValue(std::string_view recordText, int field) const;

    // Byte offset (0-based) of record k.
    long long recordOffset(long long k) const;
};

}  // namespace selvio
