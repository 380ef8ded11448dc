/*
 * Streams the header and then the records through one reused buffer to a write callback, so memory
 * use does not grow with the record count; the first failed write ends the run, and the named file
 * is committed only after every write succeeded.
 */
#include "SurveyOutput.h"

#include "SurveyGenerator.h"
#include "SurveyMask.h"

#include "core/files/AtomicWrite.h"

#include <string_view>

namespace selvio::data {

namespace {

constexpr std::size_t kChunk = 1 << 20;

// Header and records, handed to `write` in chunks of about a megabyte.
template <class Write>
Status generate(const SurveyRequest& request, Write write)
{
    std::string buffer = surveyHeaderText();
    // The extra 4096 bytes take the record that crosses the limit, so the buffer need not grow.
    buffer.reserve(kChunk + 4096);
    SurveyGenerator generator(request.seed);
    for (long long i = 0; i < request.records; ++i) {
        generator.appendNextRecord(buffer);
        if (buffer.size() >= kChunk) {
            if (auto written = write(buffer); !written)
                return written;
            buffer.clear();
        }
    }
    // Writes what is left, which is the header alone when no records were asked for.
    return write(buffer);
}

}  // namespace

Status writeSurvey(int fd, const SurveyRequest& request)
{
    return generate(request, [fd](std::string_view bytes) { return files::writeAll(fd, bytes); });
}

Status writeSurveyFile(const std::string& path, const SurveyRequest& request)
{
    auto file = files::AtomicWrite::begin(path);
    if (!file)
        return file.error();
    if (auto written = generate(request, [&](std::string_view bytes) { return file->append(bytes); }); !written)
        return written;
    return file->commit();
}

}  // namespace selvio::data
