#include "RecExport.h"

#include "files/SameFile.h"
#include "recfile/FieldDefinition.h"
#include "recfile/HeaderLine1.h"
#include "recfile/RecordLines.h"
#include "text/NumberText.h"
#include "text/NumericValue.h"
#include "text/PreparedText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace selvio::recexport {
namespace {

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
    const long long widest = std::max(ws.maxLungCampo, 0LL);
    for (const int f : layout.fields) {
        layout.widths.push_back(static_cast<std::size_t>(std::clamp(ws.campi[f].width, 0LL, widest)));
        layout.length += layout.widths.back();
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

void appendRecord(const Workspace& ws, const ExportLayout& layout, RecordChanges changes, std::string& out,
                  std::string& scratch)
{
    const bool changed = changes.any() && ws.search.campiTrovati == ws.search.numCampiSel;
    const bool replacing = changed && changes.replaceFields;
    scratch.resize(layout.length);
    char* at = scratch.data();
    for (std::size_t i = 0; i < layout.fields.size(); ++i) {
        const int f = layout.fields[i];
        const std::size_t width = layout.widths[i];
        std::string_view value = ws.valoreCampo[f];
        // A replacement is left-aligned in the field's own width, which is never less than
        // the written one: cutting and filling to the written width gives the same text.
        if (replacing && !text::trimBlanks(ws.output.testoSostituito[f]).empty())
            value = ws.output.testoSostituito[f];
        const std::size_t kept = std::min(value.size(), width);
        std::memcpy(at, value.data(), kept);
        if (kept < width)
            std::memset(at + kept, ' ', width - kept);
        at += width;
    }
    char status = ws.fineRekord.empty() ? '\0' : ws.fineRekord.front();
    if (changed && changes.markDeleted)
        status = recfile::kDeletedMark;
    recfile::appendRecordLines(out, scratch, status);
}

Status refuseSourceFile(const std::string& target, const std::string& source)
{
    if (files::sameFile(target, source))
        return Error::withMessage(std::string(kSourceFileMessage));
    return Done{};
}

Status checkTarget(const Workspace& ws, ExportMode mode, const std::string& target)
{
    if (mode == ExportMode::matrix && ws.print.numCampiMatrice <= 0)
        return Error::withMessage(std::string(kEmptyMatrixMessage));
    return refuseSourceFile(target, ws.nomeFile);
}

bool fileExists(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

}  // namespace selvio::recexport
