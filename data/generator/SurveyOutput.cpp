/*
 * Streams a generated survey to a descriptor or a named file, and can write a changed second copy
 * alongside it. Records are appended to a memory buffer that is written out and emptied each time
 * it passes the chunk size. For the copy, each new record is duplicated into a second buffer and
 * altered there in place, so both buffers stay the same length and are flushed together. Named
 * files are committed only after every byte has been appended.
 */
#include "SurveyOutput.h"

#include "SurveyGenerator.h"
#include "SurveyMask.h"

#include "Random.h"

#include "core/files/AtomicWrite.h"
#include "core/recfile/RecordLayout.h"

#include <optional>
#include <string_view>

namespace selvio::data {

namespace {

constexpr std::size_t kChunk = 1 << 20;

// Header and records, handed to `write` in chunks of about a megabyte.
template <class Write>
Status generate(const SurveyRequest& request, Write write)
{
    std::string buffer = surveyHeaderText();
    // The extra 4096 bytes leave room for the record that carries the buffer past kChunk; clear()
    // below keeps the capacity for the next chunk.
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
    // Writes what is left after the last full chunk; with 0 records that is the header alone.
    return write(buffer);
}

// Changes the record just appended at `from` of `bytes` as the copy asks.
class CopyChanger {
public:
    // Walks the mask once to find where each field starts in the record text. Headings have width
    // 0 and the ID is left out, but its width still moves the start of the fields after it.
    CopyChanger(std::uint64_t seed, double percent)
        : m_rng(seed ^ 0xC0FFEE5EEDull), m_threshold(static_cast<std::uint32_t>(percent * 10000))
    {
        int start = 0;
        for (const MaskEntry& e : surveyMask()) {
            if (e.width > 0 && e.field != SurveyField::Id)
                m_fields.push_back({start, e.width});
            start += e.width;
        }
        m_length = start;
        m_lines = recfile::linesForLength(m_length);
    }

    void change(std::string& bytes, std::size_t from, CopyChanges& changes)
    {
        // The record's lines are 78 characters and a mark, then CR LF: character p of the text
        // lies at line p / 78.
        const auto at = [&](long long p) { return from + static_cast<std::size_t>(p / 78 * 81 + p % 78); };
        // The mark follows the text on the last line. It is found from that line's start because
        // at(m_length) would land on the next line when the text fills its lines exactly: 156
        // characters on 2 lines put the mark at 81 + 78 = 159, while at(156) gives 162.
        const long long lastLine = (m_lines - 1) * 78;
        if (bytes[at(lastLine) + static_cast<std::size_t>(m_length - lastLine)] == '?')
            return;
        bool changed = false;
        for (const auto& [start, width] : m_fields) {
            // One draw per field, made before looking at its value, so whether a field is picked
            // does not depend on what it holds.
            if (m_rng.below(1000000) >= m_threshold)
                continue;
            std::optional<std::size_t> first;
            // Each character goes through at(), since a field may run over a line end.
            for (int i = 0; i < width && !first; ++i)
                if (bytes[at(start + i)] != ' ')
                    first = at(start + i);
            if (!first) {
                bytes[at(start)] = '1';
            } else {
                char& c = bytes[*first];
                // One byte replaces one byte, so the record keeps its length. 9 wraps to 0 and z
                // to a (z - 25); accented letters fall to the last branch and become X.
                if (c >= '0' && c <= '9')
                    c = c == '9' ? '0' : static_cast<char>(c + 1);
                else if ((c >= 'a' && c < 'z') || (c >= 'A' && c < 'Z'))
                    c = static_cast<char>(c + 1);
                else if (c == 'z' || c == 'Z')
                    c = static_cast<char>(c - 25);
                else
                    c = c == 'X' ? 'Y' : 'X';
            }
            ++changes.values;
            changed = true;
        }
        // A record counts once however many of its values changed. The counts add to what the
        // caller passed in.
        changes.records += changed ? 1 : 0;
    }

private:
    // Separate from the survey's own generator, so altering the copy does not shift the draws that
    // make the records.
    Random m_rng;
    // Parts per million: 2.5 % gives 25000, and 100 % gives 1000000, which is above every draw.
    std::uint32_t m_threshold;
    std::vector<std::pair<int, int>> m_fields;  // start and width of each field that may change
    long long m_length = 0, m_lines = 0;
};

}  // namespace

Status writeSurveyAndCopy(int fd, const std::string& path, const SurveyRequest& request, const CopyRequest& copy,
                          CopyChanges& changes)
{
    std::optional<files::AtomicWrite> main;
    if (!path.empty()) {
        auto begun = files::AtomicWrite::begin(path);
        if (!begun)
            return begun.error();
        main.emplace(std::move(begun).value());
    }
    // Both destinations are begun before anything is generated, so one that cannot be begun fails
    // before any byte goes out.
    auto second = files::AtomicWrite::begin(copy.path);
    if (!second)
        return second.error();
    const auto writeMain = [&](std::string_view bytes) { return main ? main->append(bytes) : files::writeAll(fd, bytes); };
    std::string buffer = surveyHeaderText(), copied = buffer;
    buffer.reserve(kChunk + 4096);
    copied.reserve(kChunk + 4096);
    SurveyGenerator generator(request.seed);
    CopyChanger changer(request.seed, copy.percent);
    for (long long i = 0; i < request.records; ++i) {
        const std::size_t from = buffer.size();
        generator.appendNextRecord(buffer);
        const std::size_t at = copied.size();
        copied.append(buffer, from, std::string::npos);
        changer.change(copied, at, changes);
        // Testing one buffer is enough, as the copy has the same length.
        if (buffer.size() >= kChunk) {
            if (auto written = writeMain(buffer); !written)
                return written;
            if (auto written = second->append(copied); !written)
                return written;
            buffer.clear();
            copied.clear();
        }
    }
    if (auto written = writeMain(buffer); !written)
        return written;
    if (auto written = second->append(copied); !written)
        return written;
    if (main)
        if (auto committed = main->commit(); !committed)
            return committed;
    return second->commit();
}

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
