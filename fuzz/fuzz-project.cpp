// Fuzz target: the EpiData 4 project reader and converter on any bytes (plain XML, or the
// zip and gzip forms the bytes may start with). Traps on a broken property:
// - a refusal carries a fault (it says why) and writes no file;
// - a conversion that succeeds writes a .rec whose header declares as many definition lines
//   as it has, and a record count no larger than the records the reader met.

#include "core/epx/ProjectConversion.h"
#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace selvio::epx;
    static const std::string folder = [] {
        char pattern[] = "/tmp/fuzz-project-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    const std::string rec = folder + "/out.rec";
    ::unlink(rec.c_str());
    ::unlink((folder + "/out.chk").c_str());

    auto source = ProjectSource::ofBytes(std::string(reinterpret_cast<const char*>(data), size));
    if (!source) {
        check(source.error().fault != selvio::Fault::none || source.error().code);
        return 0;
    }
    ConversionOptions options;
    options.replaceUnmappable = size % 2 == 0;
    const auto converted = convertProject(*source, rec, options);
    if (!converted) {
        check(converted.error().fault != selvio::Fault::none || converted.error().code);
        check(::access(rec.c_str(), F_OK) != 0);
        return 0;
    }
    std::ifstream in(rec, std::ios::binary);
    check(static_cast<bool>(in));
    std::string first;
    std::getline(in, first);
    const long long declared = std::stoll(first);
    long long lines = 0;
    for (std::string line; lines < declared && std::getline(in, line);)
        ++lines;
    check(lines == declared);
    check(converted->records >= converted->deleted);
    return 0;
}
