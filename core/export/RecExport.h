#pragma once
// New .rec files from a search: the fields written, the header and the record of each file,
// the changes of the all-fields file (field replacement, deletion marks) and the refusal of
// the data file as a target. The file sinks of the search run that use them are in
// RecFileWriters.h.

#include "core/Result.h"
#include "core/workspace/Workspace.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace selvio::recexport {

inline constexpr std::string_view kSourceFileMessage = "Errore!! non è possibile sostituire il file origine!! ";
inline constexpr std::string_view kEmptyMatrixMessage = "Errore!! matrice vuota!! ";

// Which fields a new file holds: the print matrix, the search fields, or every field.
enum class ExportMode { matrix, searchFields, allFields };

// The changes the all-fields file makes in the records that match every search field.
struct RecordChanges {
    bool replaceFields = false;  // sostituisci: the replacement texts go into their fields
    bool markDeleted = false;    // cancellarec: the record ends with "?"
    bool any() const { return replaceFields || markDeleted; }
};

// The fields of the file in their order: the matrix entries, the selected fields in click
// order, or 1 .. numCampi.
std::vector<int> exportedFields(const Workspace& ws, ExportMode mode);

// The fields of a new file with the width each has there: its own, or maxLungCampo when
// wider; and the record they make as lines of 78 characters, worked out once: the record of
// blank fields with its continuation marks and line ends (up to the status mark), and where
// each field's text goes in it, one piece a line.
struct ExportLayout {
    struct Piece {
        std::size_t field;   // index in `fields`
        std::size_t at;      // in the blank record
        std::size_t from;    // in the field's text
        std::size_t length;
    };
    std::vector<int> fields;
    std::vector<std::size_t> widths;
    std::string blankRecord;
    std::vector<Piece> pieces;

    static ExportLayout of(const Workspace& ws, ExportMode mode);
};

// Header line 1 and one definition line per field, CR LF ended. The selection modes number
// question Y and field Y 1, 2, ... in the order written; the all-fields mode keeps them. A
// width above maxLungCampo is written as maxLungCampo.
void appendHeader(const Workspace& ws, ExportMode mode, const ExportLayout& layout, std::string& out);

// The record in values.valoreCampo / values.fineRekord as lines of 78 characters. Each value is cut
// to its written width and, when the record was short, filled with blanks to it, so that
// every record of the new file has the length its header gives. `changes` are those this
// record takes (sostrec; none for a record copied unchanged): each field
// with a replacement text (testoSostituito) not of blanks only takes that text as typed,
// left-aligned, cut to the field's width or filled with blanks to it; the deletion mark
// replaces the record's own. Reads only its arguments, so records may be formatted on several
// threads at once.
void appendRecord(const RecordValues& values, const FieldTexts& testoSostituito, const ExportLayout& layout,
                  RecordChanges changes, std::string& out);

// Refuses `target` when it is the data file `source` under any spelling: by device and
// inode when the target exists (links, relative paths, "." and ".."), by canonical path
// when it does not. Fails with kSourceFileMessage.
Status refuseSourceFile(const std::string& target, const std::string& source);

// refuseSourceFile for the data file `dataFile`, and the same for its companion files (its
// matrix file, and its check file under either case of ".chk"), which an output never
// replaces either: "Errore!! non è possibile sostituire il file .mtr del file origine!! ".
Status refuseDataFileOutput(const std::string& target, const std::string& dataFile);

// What must hold before a file is made: a print matrix in matrix mode (kEmptyMatrixMessage),
// every field of the data file in the mask in all-fields mode (a file of over 200 fields is
// refused, never written without the rest), and a target that is neither the data file nor
// one of its companion files, with a check file beside it (written or removed with it) that
// is none of them either, nor the target itself through a link.
Status checkTarget(const Workspace& ws, ExportMode mode, const std::string& target);

// The existence test of the overwrite question: the file opens for reading.
bool fileExists(const std::string& path);

}  // namespace selvio::recexport
