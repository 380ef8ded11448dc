// selvio-gen: writes a made-up EpiData survey file, the same bytes for the same seed.
//   selvio-gen [--records N] [--seed S] [--output FILE] [--copy FILE [--change P]]
// --copy also writes a second copy of the survey with P % of its values changed (1 by default).
// Without --output the file goes to standard output. Exit 0 on success, 1 when writing
// fails, 2 on a wrong command line.

#include "SurveyOutput.h"

#include <charconv>
#include <cstdlib>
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
    std::cerr << "usage: selvio-gen [--records N] [--seed S] [--output FILE] [--copy FILE [--change P]]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    selvio::data::SurveyRequest request;
    std::string output;
    selvio::data::CopyRequest copy;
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
        } else if (option == "--copy") {
            copy.path = value;
        } else if (option == "--change") {
            const std::string text(value);
            char* end = nullptr;
            copy.percent = std::strtod(text.c_str(), &end);
            if (text.empty() || *end != '\0' || !(copy.percent >= 0 && copy.percent <= 100))
                return usage();
        } else {
            return usage();
        }
    }
    if (!copy.path.empty()) {
        selvio::data::CopyChanges changes;
        const selvio::Status both = selvio::data::writeSurveyAndCopy(STDOUT_FILENO, output, request, copy, changes);
        if (!both) {
            std::cerr << "selvio-gen: " << both.error().message << '\n';
            return 1;
        }
        std::cerr << "selvio-gen: " << copy.path << ": " << changes.values << " values changed in " << changes.records
                  << " records\n";
        return 0;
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
