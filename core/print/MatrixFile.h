#pragma once
// The matrix file kept beside each data file (`nomeFileBase` & ".mtr"): the print matrix, the
// print header line, the print margin and the document template, as CR LF lines:
//
//     one line per matrix entry, the field number between two blanks (" 7 ")
//     the header line as held
//     the margin between two blanks, or an empty line when none was set
//     the template (RTF) in double quotes, spanning as many lines as it has
//
// There is no count line: the entries are the leading lines in the form the writer gives
// them (a blank, digits, a blank and nothing else), at most 200; the writer keeps a header
// out of that form, so a header such as "12 mesi" or "2026" reads back whole. An entry
// naming no field of the file (the file was rebuilt with fewer fields, or the matrix file
// came from another) or a field already listed is left out of the matrix and reported; the
// header, margin and template are still read from their own lines, and the next write keeps
// them with the valid entries. Only the first 78 characters of the header are read.
//
// A double quote inside the template is written as the RTF escape \'22, which RTF readers
// turn back into the quote; templates without quotes are written unchanged.
//
// Reading and parsing never fail on content: whatever the bytes, the result is a valid
// matrix. The file functions report a missing, unreadable or unwritable file as an Error; a
// matrix file that is the data file itself is never read and never written.

#include "core/Result.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace selvio {
struct Workspace;
}

namespace selvio::print {

inline constexpr int kMaxMatrixEntries = 200;
inline constexpr std::size_t kHeaderReadLength = 78;

struct MatrixFileContent {
    std::vector<int> fields;           // campiMatrice(1 .. numCampiMatrice)
    std::string header;                // intestazioneStampa
    bool hasMarginLine = false;        // false: the file ended before it; the old margin stays
    std::optional<double> margin;      // margineStampa; empty line = never set
    std::string templateRtf;           // the document template, without its quotes
    std::vector<std::string> leftOut;  // entries read but left out of the matrix ("25")

    bool operator==(const MatrixFileContent&) const = default;
};

// `nomeFileBase` & ".mtr": the data file's path without its last four characters.
std::string matrixFileName(std::string_view dataFilePath);

// The content of a matrix file's bytes, for a data file of `fieldCount` fields.
MatrixFileContent parseMatrixFile(std::string_view bytes, int fieldCount);

// The file's bytes for `content` (what the writer `matrice` puts in the file).
std::string matrixFileBytes(const MatrixFileContent& content);

// The header line as the file holds it: a line break in it would end it early and shift
// every later item, so line breaks are written as blanks; a header that reads like a list
// entry (" 12 ") loses its leading blanks, so that it is not read back as one.
std::string writtenHeader(std::string_view header);

// The template with every bare double quote written as \'22.
std::string escapeTemplateQuotes(std::string_view rtf);

// Reads the matrix file of the data file `dataFilePath`. Fails when there is none, when it
// is not a regular file or cannot be read, or when it is the data file itself.
Result<MatrixFileContent> readMatrixFile(const std::string& dataFilePath, int fieldCount);

// Rewrites the matrix file of `dataFilePath` whole, through the atomic write: a failure
// leaves the old file as it was. Refuses a matrix file that is the data file itself.
Status writeMatrixFile(const std::string& dataFilePath, const MatrixFileContent& content);

// The workspace's part of the file, with the template the document box holds.
MatrixFileContent matrixFileContent(const Workspace& ws, std::string templateRtf);

// Puts a read matrix into the workspace as the open sequence does: matrix, header, and the
// margin when the file had its line. MatrixFileContent{} stands for a missing file (empty
// matrix and header, margin unchanged).
void applyMatrixFile(Workspace& ws, const MatrixFileContent& content);

// The open sequence's read of the matrix file of ws.nomeFile (none while no file is open):
// applies it to the workspace and returns the stored template ("" when there is no file).
// The entries left out go to `leftOut` when given.
std::string loadMatrixFile(Workspace& ws, std::vector<std::string>* leftOut = nullptr);

// The window's word about the entries left out, or "" when none was.
std::string leftOutEntriesMessage(const std::vector<std::string>& leftOut);

// `matrice`: rewrites the matrix file of ws.nomeFile from the workspace and the template.
Status matrice(const Workspace& ws, std::string templateRtf);

}  // namespace selvio::print
