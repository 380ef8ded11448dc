#pragma once
// The outcome of a core operation that can fail: a value, or an error with the system's
// description. Core functions return this instead of throwing across layers; dropping one
// unread is a warning (an error in the test build), so no failure goes unnoticed.

#include <string>
#include <system_error>
#include <utility>
#include <variant>

namespace selvio {

// What a failure the program detects itself is, for a caller that words it in its own language:
// `message` is the window's Italian text, the command line words the fault in English.
enum class Fault : unsigned char {
    none,               // a system error (`code`), or a failure only `message` describes
    isFolder,           // a file to read is a folder, a pipe, a device or another file that is
    isPipe,             // not a regular one
    isDevice,
    notRegularFile,
    emptyFile,          // the data file is empty
    headerLineTooLong,  // count: the header line, limit: the most characters it may have
    notUtf8,            // a text is not valid UTF-8
    notInCp1252,        // subject: the character (UTF-8) that Windows-1252 lacks
    sourceFile,         // an output would replace the file it is made from
    companionFile,      // subject: ".mtr" or ".chk", an output would replace that file of the data file
    cellTooLong,        // limit: the most bytes a cell of an imported table may have
    rowTooLong,         // limit: the most bytes a row of an imported table may have
    emptyMatrix,        // an output of the print-matrix fields while the matrix is empty
    outputClosed,       // subject: an output file written to after it was ended
    fileRewritten,      // the data file was rewritten with other fields while open
    recordGone,         // count: a record no longer whole in the file
    matrixIsDataFile,   // subject: a matrix file that is the data file itself
    tooManyChartValues, // count: the values on the Y axis, limit: the most a chart has
    noFieldCount,       // the header's first line holds no field count followed by a blank
    noDataFile,         // no data file is open
    libraryFailure,     // subject: the outside library's own description (English)
    pictureNotEncoded,  // a picture could not be encoded
    printNotStarted,    // the print system did not start the job,
    printPageRefused,   // did not take a new page,
    printNotEnded,      // or did not end the job
    checkFileBeside,    // subject: the check file beside an output, which could not be written or removed (code: why)
    checkFileOfSource,  // subject: the check file beside an output, which is the data file or one of its companion files
    checkFileIsTarget,  // subject: the check file beside an output, which is that output itself (a link)
    outputNotWritten,   // subject: an output file that could not be made, written or put in place (code: why)
    tooManyFields,      // count: the data file's fields, limit: the most an export of every field writes
    recordsChanged,     // count: the records an export counted, limit: those it then found
    valueNotWritable,   // subject: the field, count: the record whose value holds a NUL character
    // An EpiData 4 project that cannot be converted; count: the line of the project, where one is named.
    projectXml,         // subject: the XML parser's description (English), detail: the open element
    projectEntity,      // the project declares an entity or a document type, which is never read
    projectTooDeep,     // detail: the element, limit: the most nested elements read
    projectTextTooLong, // detail: the element, limit: the most bytes of text one element may hold
    projectTooLarge,    // limit: the most bytes the fields, headings and labels of a project may hold
    projectRecordElement,  // count: the line, subject: the dataset's id, detail: an element in a record, limit: the record
    projectEncrypted,   // the project's data are encrypted
    projectNoDataset,   // the project holds no dataset
    projectNoFields,    // subject: the dataset's id, which holds no field
    projectArchive,     // subject: what is wrong with the .epz archive (English)
    projectExpands,     // limit: the most times an archive may expand its compressed bytes
    projectUnmappable,  // subject: the character (UTF-8), detail: the field, count: the record
    noSuchDataset,      // subject: the dataset asked for, count: the datasets the project holds
    // Not a fault: how many kinds there are above, for a table with one entry each. Stays last.
    numberOfFaults,
};

struct Error {
    std::error_code code;  // empty for failures the program detects itself
    std::string message;   // the text shown after a fixed prefix such as "Errore!! "
    Fault fault = Fault::none;
    std::string subject = {};         // what the fault names, UTF-8
    long long count = 0, limit = 0;   // the figures the fault names
    long long row = 0, column = 0;    // where in a table the fault lies; 0 for nowhere
    std::string detail = {};          // a second name the fault gives, UTF-8

    static Error fromErrno(int errnum);
    static Error withMessage(std::string text) { return Error{{}, std::move(text)}; }
    static Error found(Fault fault, std::string text, std::string subject = {}, long long count = 0,
                       long long limit = 0)
    {
        return Error{{}, std::move(text), fault, std::move(subject), count, limit};
    }
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_state(std::move(value)) {}
    Result(Error error) : m_state(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(m_state); }
    explicit operator bool() const { return ok(); }

    T& value() & { return std::get<T>(m_state); }
    const T& value() const& { return std::get<T>(m_state); }
    T&& value() && { return std::get<T>(std::move(m_state)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    const Error& error() const { return std::get<Error>(m_state); }

private:
    std::variant<T, Error> m_state;
};

// For operations that produce nothing but can fail.
struct Done {};
using Status = Result<Done>;

}  // namespace selvio
