// selvio-gen: writes a made-up EpiData survey file, the same bytes for the same seed.
//   selvio-gen [--records N] [--seed S] [--output FILE]
// Without --output the file goes to standard output. Exit 0 on success, 1 when writing
// fails, 2 on a wrong command line.

#include "SurveyOutput.h"

#include <charconv>
#include <cstring>
#include <iostream>
#include <string_view>
#include <unistd.h>

namespace {

template <class T>
bool parseWhole(std::string_view text, T& value)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && end == text.data() + text.size();
}

int usage()
{
    std::cerr << "usage: selvio-gen [--records N] [--seed S] [--output FILE]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    selvio::data::SurveyRequest request;
    std::string output;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (i + 1 >= argc)
            return usage();
        const std::string_view value = argv[++i];
        if (option == "--records") {
            if (!parseWhole(value, request.records) || request.records < 0)
                return usage();
        } else if (option == "--seed") {
            if (!parseWhole(value, request.seed))
                return usage();
        } else if (option == "--output") {
            output = value;
        } else {
            return usage();
        }
    }
    const selvio::Status written = output.empty() ? selvio::data::writeSurvey(STDOUT_FILENO, request)
                                                  : selvio::data::writeSurveyFile(output, request);
    if (!written) {
        std::cerr << "selvio-gen: " << (output.empty() ? "standard output" : output) << ": "
                  << written.error().message << '\n';
        return 1;
    }
    return 0;
}
