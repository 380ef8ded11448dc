#pragma once
// One dataset of an EpiData 4 project turned into a new .rec file, and the value labels its
// fields use into the check file beside it, written together as the export writes them
// (DataAndCheckFileWrite: a name not ending in ".rec" has no check file, an old one beside the
// target is replaced or removed). The project is never written: a target whose .rec or check
// file would be the project, or each other, is refused before anything is read.
//
// The fields go one a line in the project's order, each heading and section caption as a
// text line (width 0) before the fields that follow it. Field names are the project's,
// cleaned and made unique as the import's are. Each type gets the code EpiData's own .rec
// files give it (core/export/TypeCodes.h):
//   integer, auto number      -> 0, right-aligned
//   float                     -> 100 + decimals (0 without), "." as the decimal point, right-aligned
//   string / upper string     -> 1 / 3
//   DMY / MDY / YMD date      -> 11 / 2 / 19, dd/mm/yyyy, mm/dd/yyyy, yyyy/mm/dd (the auto dates too)
//   time                      -> 1, text of its width, ":" between its parts
//   boolean                   -> 5, Y or N
//   anything else             -> 1, text of its length, with a note
// A value that is not of its field's type is kept as it stands, and counted with a note.
// A width over maxWidth is cut to it, with a note; so are values longer than their field.
// A deleted record ends with the deletion mark.
//
// A text Windows-1252 cannot hold stops the conversion naming the record, the field and the
// character, and nothing is written; with replaceUnmappable each such character becomes "?"
// and they are counted. Records stream from the reader into the atomic write: memory stays
// that of one record.

#include "ProjectReader.h"
#include "core/Result.h"
#include "core/import/FieldNames.h"

#include <functional>
#include <string>
#include <vector>

namespace selvio::epx {

struct ConversionOptions {
    std::string dataset;  // its id, or its position from 1; empty: the first
    std::string lang;     // the language of the texts; empty: the project's own, else the first
    bool replaceUnmappable = false;
    long long maxWidth = 250;  // 80 with the EpiData compatibility
    // Now and then the project file's bytes read and its size; false stops and writes nothing.
    std::function<bool(long long, long long)> keepGoing;
};

struct ConversionNote {
    enum class Kind {
        widthCut,       // field: `name`, count: its width, limit: the width written
        unknownType,    // field: `name`, text: its type
        valuesCut,      // field: `name`, count: the values cut to its width
        questionCut,    // field (or text line): `name`, count: its question's length, limit: the length kept
        labelLineBreaks,  // count: line breaks in labels and codes written as blanks in the check file
        unknownStatus,  // text: the status, count: the records with it (read as not deleted)
        notOfType,      // field: `name`, text: its type, count: values not of it, kept as they are;
                        // limit: the first record holding one
    };
    Kind kind;
    std::string name;  // UTF-8
    std::string text;
    long long count = 0, limit = 0;
};

struct ConversionReport {
    std::string datasetId;
    long long records = 0;
    long long deleted = 0;
    long long fields = 0;         // data fields written
    long long replaced = 0;       // characters written as "?"
    bool labelsWritten = false;   // a check file was written beside the .rec
    std::string language;
    std::vector<import::RenamedField> renamed;  // column: the field's position among the data fields
    std::vector<ConversionNote> notes;
    bool stopped = false;  // keepGoing said no: nothing was written
};

Result<ConversionReport> convertProject(ProjectSource& source, const std::string& recPath,
                                        const ConversionOptions& options);
Result<ConversionReport> convertProject(const std::string& projectPath, const std::string& recPath,
                                        const ConversionOptions& options);

// Whether a path names a project by its extension (.epx, .epz in any case).
bool isProjectPath(std::string_view path);

}  // namespace selvio::epx
