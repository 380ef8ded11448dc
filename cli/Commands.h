#pragma once
// The subcommands of selvio-cli. Each takes its arguments after the subcommand's name,
// writes its result in UTF-8 to `out` and its complaints to `err`, and returns the exit code.

#include <iosfwd>
#include <span>
#include <string_view>

namespace selvio::cli {

using Arguments = std::span<const std::string_view>;

int infoCommand(Arguments args, std::ostream& out, std::ostream& err);
int recordCommand(Arguments args, std::ostream& out, std::ostream& err);
int searchCommand(Arguments args, std::ostream& out, std::ostream& err);

}  // namespace selvio::cli
