/*
 * Works out the contents of a new .rec file and decides whether its target may be written.
 * ExportLayout::of settles the fields, their widths and a blank record once; appendHeader and
 * appendRecord then share that layout, which keeps the widths in the header in line with the
 * records. Both only append to the caller's string, and no function here writes to disk.
 * checkTarget belongs before the target is opened for writing, since it protects the source data
 * file and its companions from being replaced.
 */
#include "RecExport.h"

#include "core/files/SameFile.h"
#include "core/labels/CheckFileBeside.h"
#include "core/labels/DataAndCheckFileWrite.h"
#include "core/print/MatrixFile.h"
#include "core/recfile/FieldDefinition.h"
#include "core/recfile/HeaderLine1.h"
#include "core/recfile/RecordLayout.h"
#include "core/recfile/RecordLines.h"
#include "core/text/NumberText.h"
#include "core/text/NumericValue.h"
#include "core/text/PreparedText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace selvio::recexport {
namespace {

// The lists count from 1 and slot 0 is not an entry: a count of 3 takes slots 1 to 3. The clamp
// keeps a count from reading past the array, and a negative one gives an empty list.
std::vector<int> listed(const FieldNumbers& list, int count)
{
    count = std::clamp(count, 0, kFieldSlots - 1);
    return std::vector<int>(list.begin() + 1, list.begin() + 1 + count);
}

}  // namespace

std::vector<int> exportedFields(const Workspace& ws, ExportMode mode)
{
    switch (mode) {
    case ExportMode::matrix:
        return listed(ws.print.campiMatrice, ws.print.numCampiMatrice);
    case ExportMode::searchFields:
        return listed(ws.search.campiSel, ws.search.numCampiSel);
    case ExportMode::allFields:
        break;
    }
    std::vector<int> all(static_cast<std::size_t>(std::clamp(ws.numCampi, 0, kFieldSlots - 1)));
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<int>(i) + 1;
    return all;
}

ExportLayout ExportLayout::of(const Workspace& ws, ExportMode mode)
{
    ExportLayout layout;
    layout.fields = exportedFields(ws, mode);
    // Never below zero, because std::clamp needs its upper bound to be no less than its lower one.
    const long long widest = std::max(ws.maxLungCampo, 0LL);
    for (const int f : layout.fields)
        layout.widths.push_back(static_cast<std::size_t>(std::clamp(ws.campi[f].width, 0LL, widest)));
    // Lines of 78 characters; a full line is closed with the continuation mark only when
    // more text follows it.
    constexpr auto kLineChars = static_cast<std::size_t>(recfile::kCharsPerLine);
    std::size_t column = 0;
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
        // Splits a field over as many lines as it needs. With widths 50 and 40, the second field
        // has 28 characters at the end of the first line and 12 on the next, which start after the
        // continuation mark and line end. A field of width 0 gets no piece.
        for (std::size_t from = 0; from < layout.widths[i];) {
            if (column == kLineChars) {
                layout.blankRecord += recfile::kContinuationMark;
                layout.blankRecord += recfile::kLineEnd;
                column = 0;
            }
            const std::size_t length = std::min(layout.widths[i] - from, kLineChars - column);
            // The position is the record's length before this piece's blanks are added, so the
            // append must come after it.
            layout.pieces.push_back({i, layout.blankRecord.size(), from, length});
            layout.blankRecord.append(length, ' ');
            column += length;
            from += length;
        }
    }
    return layout;
}

void appendHeader(const Workspace& ws, ExportMode mode, const ExportLayout& layout, std::string& out)
{
    out += recfile::headerLine1Text(static_cast<long long>(layout.fields.size()), ws.coloreSfondo);
    out += recfile::kLineEnd;
    const std::string widest = text::decimalText(ws.maxLungCampo);
    long long sequence = 0;
    for (const int f : layout.fields) {
        const MaskField& def = ws.campi[f];
        // A width within the limit keeps its text as it stands in the source definition. With
        // maxLungCampo 80, "120" is written as "80" and "12" stays "12".
        const std::string_view width =
            text::numericValue(def.lungCampo) > static_cast<double>(ws.maxLungCampo) ? std::string_view(widest)
                                                                                      : std::string_view(def.lungCampo);
        if (mode == ExportMode::allFields) {
            out += recfile::fieldDefinitionLine(def, def.domandaY, def.campoY, width);
        } else {
            const std::string y = text::signedNumberText(++sequence);
            out += recfile::fieldDefinitionLine(def, y, y, width);
        }
        out += recfile::kLineEnd;
    }
}

void appendRecord(const RecordValues& values, const FieldTexts& testoSostituito, const ExportLayout& layout,
                  RecordChanges changes, std::string& out)
{
    const bool changed = changes.any();
    const bool replacing = changed && changes.replaceFields;
    const std::size_t start = out.size();
    out += layout.blankRecord;
    // Taken after the append, which may move the string's memory. Nothing more may be appended to
    // `out` until all the pieces are copied.
    char* const record = out.data() + start;
    // One past the last index, so that the first piece always loads its field's value. The pieces
    // of a field lie together, so each value is then looked up once.
    std::size_t field = layout.fields.size();
    std::string_view value;
    for (const ExportLayout::Piece& piece : layout.pieces) {
        if (piece.field != field) {
            field = piece.field;
            const int f = layout.fields[field];
            value = values.valoreCampo[f];
            // A replacement is left-aligned in the field's own width, which is never less
            // than the written one: cutting and filling to the written width gives the same text.
            if (replacing && !text::trimBlanks(testoSostituito[f]).empty())
                value = testoSostituito[f];
            value = value.substr(0, layout.widths[field]);
        }
        // A value that ends before this piece leaves its blanks alone; without the test, the
        // unsigned subtraction would wrap to a huge length. For a piece from 28 of length 12, a
        // value of 30 characters copies 2.
        if (piece.from < value.size())
            std::memcpy(record + piece.at, value.data() + piece.from, std::min(piece.length, value.size() - piece.from));
    }
    // Only the first character of fineRekord is used. An empty one adds nothing, unless the record
    // is being marked as deleted.
    char status = values.fineRekord.empty() ? '\0' : values.fineRekord.front();
    if (changed && changes.markDeleted)
        status = recfile::kDeletedMark;
    if (status != '\0')
        out += status;
    out += recfile::kLineEnd;
}

Status refuseSourceFile(const std::string& target, const std::string& source)
{
    if (files::sameFile(target, source))
        return Error::found(Fault::sourceFile, std::string(kSourceFileMessage));
    return Done{};
}

Status refuseDataFileOutput(const std::string& target, const std::string& dataFile)
{
    if (auto refused = refuseSourceFile(target, dataFile); !refused)
        return refused;
    // Each companion goes with its extension, which the refusal's message and subject then name.
    std::vector<std::pair<std::string, std::string_view>> companions = {{print::matrixFileName(dataFile), ".mtr"}};
    for (std::string& check : labels::checkFileNames(dataFile))
        companions.emplace_back(std::move(check), ".chk");
    for (const auto& [companion, kind] : companions) {
        if (files::sameFile(target, companion))
            return Error::found(Fault::companionFile,
                                "Errore!! non è possibile sostituire il file " + std::string(kind) + " del file origine!! ",
                                std::string(kind));
    }
    return Done{};
}

Status checkTarget(const Workspace& ws, ExportMode mode, const std::string& target)
{
    if (mode == ExportMode::matrix && ws.print.numCampiMatrice <= 0)
        return Error::found(Fault::emptyMatrix, std::string(kEmptyMatrixMessage));
    // The fields past the mask's 200 are not read: a file of every field would lack them.
    if (mode == ExportMode::allFields && ws.definedFieldCount > ws.numCampi)
        return Error::found(Fault::tooManyFields,
                            "Errore!! il file ha " + std::to_string(ws.definedFieldCount) +
                                " campi: l'esportazione di tutti i campi ne scrive al massimo " +
                                std::to_string(recfile::kMaxFields) + "!! ",
                            {}, ws.definedFieldCount, recfile::kMaxFields);
    if (auto refused = refuseDataFileOutput(target, ws.nomeFile); !refused)
        return refused;
    // The check file beside the new file is written or removed with it.
    for (const std::string& check : labels::checkFileNames(target)) {
        if (auto refused = refuseDataFileOutput(check, ws.nomeFile); !refused) {
            // The message still names the source's file, but the fault and subject are changed so
            // the caller can tell that the check file beside the target was refused, not the
            // target.
            Error error = refused.error();
            error.fault = Fault::checkFileOfSource;
            error.subject = check;
            return error;
        }
    }
    if (auto refused = labels::refuseCheckFileOverTarget(target); !refused) {
        Error error = refused.error();
        error.message = "Errore!! " + error.message + "!! ";  // as the refusals above read
        return error;
    }
    return Done{};
}

bool fileExists(const std::string& path)
{
    // O_NONBLOCK keeps the open from waiting on a pipe that has no writer. A file that exists but
    // cannot be read counts as absent.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

}  // namespace selvio::recexport
