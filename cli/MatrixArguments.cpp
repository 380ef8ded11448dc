#include "MatrixArguments.h"
#include "FailureWording.h"

#include "print/MatrixFile.h"
#include "print/PrintText.h"
#include "text/Cp1252.h"

#include <algorithm>
#include <charconv>
#include <ostream>

namespace selvio::cli {

OptionRead readMatrixOption(Arguments args, std::size_t& i, MatrixArguments& parsed, std::string_view command,
                            std::ostream& err)
{
    const std::string_view arg = args[i];
    if (arg != "--matrix" && arg != "--header" && arg != "--margin")
        return OptionRead::notSearchOption;
    if (i + 1 >= args.size()) {
        err << "selvio-cli " << command << ": " << arg << " needs a value\n";
        return OptionRead::refused;
    }
    const std::string_view v = args[++i];
    if (arg == "--header") {
        parsed.header = std::string(v);
    } else if (arg == "--margin") {
        double margin = -1;
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), margin);
        if (ec != std::errc() || end != v.data() + v.size() || !(margin >= 0) || margin > print::kMaxMargin) {
            err << "selvio-cli " << command << ": --margin needs a number from 0 to " << print::kMaxMargin
                << ", not '" << v << "'\n";
            return OptionRead::refused;
        }
        parsed.margin = margin;
    } else {
        parsed.fields = splitFieldList(v);
        if (parsed.fields->empty() && !v.empty()) {
            err << "selvio-cli " << command << ": --matrix needs F,F,..., not '" << v << "'\n";
            return OptionRead::refused;
        }
    }
    return OptionRead::read;
}

OptionRead readSearchOrMatrixOption(Arguments args, std::size_t& i, SearchArguments& search,
                                    MatrixArguments& matrix, std::string_view command, std::ostream& err)
{
    const OptionRead read = readSearchOption(args, i, search, command, err);
    return read == OptionRead::notSearchOption ? readMatrixOption(args, i, matrix, command, err) : read;
}

bool applyMatrixArguments(const MatrixArguments& parsed, Workspace& ws, const std::string& path,
                          std::string_view command, std::ostream& err)
{
    const auto refuse = [&](auto&&... parts) {
        ((err << "selvio-cli " << command << ": ") << ... << parts) << '\n';
        return false;
    };
    loadMatrixFileForCommand(ws, command, err);
    if (parsed.fields) {
        std::vector<int> numbers;
        if (!checkFieldList(*parsed.fields, ws, path, command, numbers, err))
            return false;
        for (auto k = numbers.begin(); k != numbers.end(); ++k)
            if (std::find(numbers.begin(), k, *k) != k)
                return refuse("--matrix names field ", *k, " twice");
        ws.print.campiMatrice.fill(0);
        std::copy(numbers.begin(), numbers.end(), ws.print.campiMatrice.begin() + 1);
        ws.print.numCampiMatrice = static_cast<int>(numbers.size());
    }
    if (parsed.header) {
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
