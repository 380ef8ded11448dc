#pragma once
// The options that set the print matrix, shared by every command that prints or writes the
// matrix fields: --matrix F,F,... (field numbers or names, in print order), --header TEXT and
// --margin N. Without them a command uses what the data file's .mtr holds, read as the
// window's open reads it; each given option overrides its part.

#include "Commands.h"
#include "SearchArguments.h"

#include "core/workspace/Workspace.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace selvio::cli {

struct MatrixArguments {
    std::optional<std::vector<std::string>> fields;  // as given (UTF-8)
    std::optional<std::string> header;               // UTF-8
    std::optional<double> margin;
};

// The three options of a command's table, read into `parsed`.
OptionTable matrixOptions(MatrixArguments& parsed);

// Reads the file's .mtr into the workspace, then applies the options over it: every field
// must be one of the file's, named once, at most 200; the header must fit Windows-1252. On a
// mistake writes it to err and returns false.
bool applyMatrixArguments(const MatrixArguments& parsed, Workspace& ws, const std::string& path,
                          std::string_view command, std::ostream& err);

// Reads FILE.mtr into the workspace as the open sequence does and returns its template;
// entries left out of the matrix (no such field, or repeated) are reported to err once.
std::string loadMatrixFileForCommand(Workspace& ws, std::string_view command, std::ostream& err);

// The warning of an empty matrix, to err; the command goes on (separator lines only).
void warnIfMatrixEmpty(const Workspace& ws, std::string_view command, std::ostream& err);

}  // namespace selvio::cli
