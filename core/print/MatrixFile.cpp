#include "MatrixFile.h"

#include "core/files/AtomicWrite.h"
#include "core/files/CompanionFile.h"
#include "core/files/RegularFile.h"
#include "core/files/SameFile.h"
#include "core/recfile/RecordFile.h"
#include "core/text/NumberText.h"
#include "core/text/NumericValue.h"
#include "core/workspace/Workspace.h"

#include <algorithm>
#include <bitset>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <sys/stat.h>

namespace selvio::print {
namespace {

// Larger files are no matrix file (a template with pictures stays far below).
constexpr long long kMaxMatrixFileBytes = 64 * 1024 * 1024;

// One line at a time, CR LF or LF ends, the line end not included.
class LineReader {
public:
    explicit LineReader(std::string_view bytes) : m_bytes(bytes) {}

    std::optional<std::string_view> next()
    {
        if (m_pos >= m_bytes.size())
            return std::nullopt;
        const auto lf = m_bytes.find('\n', m_pos);
        const auto end = lf == std::string_view::npos ? m_bytes.size() : lf;
        std::string_view line = m_bytes.substr(m_pos, end - m_pos);
        m_pos = lf == std::string_view::npos ? m_bytes.size() : lf + 1;
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        return line;
    }

    std::string_view rest() const { return m_bytes.substr(m_pos); }

private:
    std::string_view m_bytes;
    std::size_t m_pos = 0;
};

// The field number of a line in the writer's entry form (a blank, digits, a blank and
// nothing else; a lost trailing blank is accepted), or nothing when the line is something
// else. Numbers beyond any field are held as kMaxMatrixEntries + 1.
std::optional<int> entryNumber(std::string_view line)
{
    if (line.ends_with(' '))
        line.remove_suffix(1);
    if (line.size() < 2 || line[0] != ' ')
        return std::nullopt;
    int value = 0;
    for (const char c : line.substr(1)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = std::min(value * 10 + (c - '0'), kMaxMatrixEntries + 1);
    }
    return value;
}

std::string_view trimBlankEdges(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The template item: a quoted text that may span lines, or, without quotes, its line.
std::string templateItem(std::string_view rest)
{
    rest = rest.substr(std::min(rest.size(), rest.find_first_not_of(' ')));
    if (rest.starts_with('"')) {
        rest.remove_prefix(1);
        return std::string(rest.substr(0, rest.find('"')));
    }
    LineReader line(rest);
    return std::string(trimBlankEdges(line.next().value_or(std::string_view{})));
}

Error isDataFile(const std::string& matrixPath)
{
    return Error::found(Fault::matrixIsDataFile,
                        "il file matrice " + matrixPath + " coincide con il file dati e non viene usato", matrixPath);
}

}  // namespace

std::string matrixFileName(std::string_view dataFilePath)
{
    return files::companionFileName(dataFilePath, ".mtr");
}

MatrixFileContent parseMatrixFile(std::string_view bytes, int fieldCount)
{
    MatrixFileContent content;
    LineReader lines(bytes);
    std::bitset<kMaxMatrixEntries + 1> taken;
    std::optional<std::string_view> line;
    // The entries are the leading lines in the entry form, at most 200; one naming no field
    // of the file, or a field already listed, is left out and the list goes on.
    for (int read = 0; read < kMaxMatrixEntries && (line = lines.next()); ++read) {
        const std::optional<int> field = entryNumber(*line);
        if (!field)
            break;
        if (*field < 1 || *field > fieldCount || taken[static_cast<std::size_t>(*field)]) {
            content.leftOut.emplace_back(trimBlankEdges(*line));
        } else {
            taken[static_cast<std::size_t>(*field)] = true;
            content.fields.push_back(*field);
        }
        line.reset();
    }
    if (!line)
        line = lines.next();  // after a full list, or at the end of the file
    if (!line)
        return content;
    content.header = std::string(line->substr(0, kHeaderReadLength));

    line = lines.next();
    if (!line)
        return content;
    content.hasMarginLine = true;
    if (!trimBlankEdges(*line).empty()) {
        const double margin = text::numericValue(*line);
        if (std::isfinite(margin))
            content.margin = margin;
    }
    content.templateRtf = templateItem(lines.rest());
    return content;
}

std::string escapeTemplateQuotes(std::string_view rtf)
{
    std::string out;
    out.reserve(rtf.size());
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '\\' && i + 1 < rtf.size()) {
            // A control word or symbol: the character after the backslash is no bare quote.
            // "\"" is no RTF control symbol; the quote it meant is written as text.
            if (rtf[i + 1] != '"')
                out += c;
            out += rtf[i + 1] == '"' ? std::string_view("\\'22") : rtf.substr(i + 1, 1);
            ++i;
        } else if (c == '"') {
            out += "\\'22";
        } else {
            out += c;
        }
    }
    return out;
}

std::string writtenHeader(std::string_view header)
{
    std::string line(header);
    std::replace_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    if (entryNumber(line))
        line.erase(0, line.find_first_not_of(' '));
    return line;
}

std::string matrixFileBytes(const MatrixFileContent& content)
{
    std::string out;
    for (int field : content.fields)
        out += text::signedNumberText(static_cast<long long>(field)) + " \r\n";
    out += writtenHeader(content.header) + "\r\n";
    if (content.margin)
        out += text::signedNumberText(*content.margin) + " ";
    out += "\r\n";
    out += '"' + escapeTemplateQuotes(content.templateRtf) + "\"\r\n";
    return out;
}

Result<MatrixFileContent> readMatrixFile(const std::string& dataFilePath, int fieldCount)
{
    const std::string path = matrixFileName(dataFilePath);
    if (files::sameFile(path, dataFilePath))
        return isDataFile(path);
    auto bytes = files::readRegularFile(path, kMaxMatrixFileBytes);
    if (!bytes)
        return bytes.error();
    return parseMatrixFile(*bytes, fieldCount);
}

Status writeMatrixFile(const std::string& dataFilePath, const MatrixFileContent& content)
{
    if (dataFilePath.empty())
        return Error::found(Fault::noDataFile, "nessun file dati aperto");
    const std::string path = matrixFileName(dataFilePath);
    if (files::sameFile(path, dataFilePath))
        return isDataFile(path);
    return files::writeFileAtomically(path, matrixFileBytes(content));
}

MatrixFileContent matrixFileContent(const Workspace& ws, std::string templateRtf)
{
    MatrixFileContent content;
    const int count = std::clamp(ws.print.numCampiMatrice, 0, kMaxMatrixEntries);
    content.fields.assign(ws.print.campiMatrice.begin() + 1, ws.print.campiMatrice.begin() + 1 + count);
    content.header = ws.print.intestazioneStampa;
    content.hasMarginLine = true;
    content.margin = ws.print.margineStampa;
    content.templateRtf = std::move(templateRtf);
    return content;
}

void applyMatrixFile(Workspace& ws, const MatrixFileContent& content)
{
    ws.print.campiMatrice.fill(0);
    const int count = static_cast<int>(std::min<std::size_t>(content.fields.size(), kMaxMatrixEntries));
    std::copy_n(content.fields.begin(), count, ws.print.campiMatrice.begin() + 1);
    ws.print.numCampiMatrice = count;
    ws.print.intestazioneStampa = content.header;
    if (content.hasMarginLine)
        ws.print.margineStampa = content.margin;
}

std::string loadMatrixFile(Workspace& ws, std::vector<std::string>* leftOut)
{
    auto read = ws.nomeFile.empty() ? Result<MatrixFileContent>(Error::found(Fault::noDataFile, "nessun file dati aperto"))
                                    : readMatrixFile(ws.nomeFile, ws.numCampi);
    if (!read) {
        applyMatrixFile(ws, MatrixFileContent{});
        return {};
    }
    applyMatrixFile(ws, *read);
    if (leftOut)
        *leftOut = std::move(read->leftOut);
    return std::move(read->templateRtf);
}

std::string leftOutEntriesMessage(const std::vector<std::string>& leftOut)
{
    if (leftOut.empty())
        return {};
    std::string message = "Attenzione !! Voci del file matrice senza campo o ripetute, tolte dalla matrice di stampa:";
    for (const std::string& entry : leftOut)
        message += " " + entry;
    return message;
}

Status matrice(const Workspace& ws, std::string templateRtf)
{
    return writeMatrixFile(ws.nomeFile, matrixFileContent(ws, std::move(templateRtf)));
}

}  // namespace selvio::print
