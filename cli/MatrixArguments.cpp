/*
 * Turns the matrix options into print settings of the workspace. The option readers only keep or
 * check single values in a MatrixArguments; applyMatrixArguments later loads the data file's .mtr
 * and lays the given options over it. An option left out stays unset, so the loaded value remains.
 * The workspace must hold the opened file by then, because the field list is checked against it.
 */
#include "MatrixArguments.h"
#include "FailureWording.h"

#include "core/print/MatrixFile.h"
#include "core/print/PrintText.h"
#include "core/text/Cp1252.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <ostream>

namespace selvio::cli {

OptionTable matrixOptions(MatrixArguments& parsed)
{
    return {
        {"--matrix", "F,F,...", "the print-matrix fields, numbers or names in print order (FILE's .mtr otherwise)",
         Option::Takes::value,
         [&parsed](std::string_view v) -> std::optional<std::string> {
             // An empty value passes and leaves an engaged but empty list, which is not the same
             // as the option not being given.
             parsed.fields = splitFieldList(v);
             if (parsed.fields->empty() && !v.empty())
                 return "--matrix needs F,F,..., not '" + std::string(v) + "'";
             return std::nullopt;
         }},
        {"--header", "TEXT", "the print heading", Option::Takes::value,
         [&parsed](std::string_view v) -> std::optional<std::string> {
             parsed.header = std::string(v);
             return std::nullopt;
         }},
        {"--margin", "N", "the print margin", Option::Takes::value,
         [&parsed](std::string_view v) -> std::optional<std::string> {
             double margin = -1;
             const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), margin);
             // The end test refuses trailing text: 2.5 passes, 2.5cm does not. Writing !(margin >=
             // 0) rather than margin < 0 also refuses nan, which from_chars can read and which
             // would fail both plain comparisons.
             if (ec != std::errc() || end != v.data() + v.size() || !(margin >= 0) || margin > print::kMaxMargin)
                 return "--margin needs a number from 0 to " + std::to_string(print::kMaxMargin) + ", not '" +
                        std::string(v) + "'";
             parsed.margin = margin;
             return std::nullopt;
         }},
    };
}

bool applyMatrixArguments(const MatrixArguments& parsed, Workspace& ws, const std::string& path,
                          std::string_view command, std::ostream& err)
{
    const auto refuse = [&](auto&&... parts) {
        ((err << "selvio-cli " << command << ": ") << ... << parts) << '\n';
        return false;
    };
    // Loaded before the options are applied, since loading afterwards would write over them.
    loadMatrixFileForCommand(ws, command, err);
    if (parsed.fields) {
        std::vector<int> numbers;
        if (!checkFieldList(*parsed.fields, ws, path, command, numbers, err))
            return false;
        // Looks for each number among those before it: in 3,5,3 the third finds the first. Names
        // are numbers by now, so a field given once by name and once by number is caught too.
        for (auto k = numbers.begin(); k != numbers.end(); ++k)
            if (std::find(numbers.begin(), k, *k) != k)
                return refuse("--matrix names field ", *k, " twice");
        // The fields start at index 1 and the rest is zeroed, so nothing of a longer matrix from
        // the .mtr survives: 7,2 gives 0,7,2,0 and so on, with a count of 2.
        ws.print.campiMatrice.fill(0);
        std::copy(numbers.begin(), numbers.end(), ws.print.campiMatrice.begin() + 1);
        ws.print.numCampiMatrice = static_cast<int>(numbers.size());
    }
    if (parsed.header) {
        // A refusal here comes after the fields were stored, so on false the workspace may be
        // partly changed and the command has to end.
        auto header = text::utf8ToCp1252Exact(*parsed.header);
        if (!header)
            return refuse("--header: ", reasonOf(header.error()));
        ws.print.intestazioneStampa = std::move(header).value();
    }
    if (parsed.margin)
        ws.print.margineStampa = parsed.margin;
    return true;
}

std::string loadMatrixFileForCommand(Workspace& ws, std::string_view command, std::ostream& err)
{
    std::vector<std::string> leftOut;
    std::string templateRtf = print::loadMatrixFile(ws, &leftOut);
    if (!leftOut.empty()) {
        err << "selvio-cli " << command << ": " << print::matrixFileName(ws.nomeFile)
            << ": entries naming no field of the file, or repeated, left out of the matrix:";
        for (const std::string& entry : leftOut)
            err << ' ' << entry;
        err << '\n';
    }
    return templateRtf;
}

void warnIfMatrixEmpty(const Workspace& ws, std::string_view command, std::ostream& err)
{
    if (ws.print.numCampiMatrice == 0)
        err << "selvio-cli " << command << ": the print matrix is empty: only the separator lines are printed\n";
}

}  // namespace selvio::cli
