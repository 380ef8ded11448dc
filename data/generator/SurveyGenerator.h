#pragma once
// Produces the records of the sample survey, one after another, deterministic for a seed:
// the same seed gives the same bytes on every platform. Each record is a made-up person
// with consistent values (name by sex, age from the birth date at the interview, tax code
// from name, birth date and town, cigarettes only for smokers); a few percent of records
// are marked deleted and a few answers are missing (blank), as in real registers.
//
// Values are Windows-1252 text, padded or cut to their field width; the record lines
// follow the .rec layout. Never fails; reuses its buffers, so a million records take
// no allocation per record.

#include "Random.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace selvio::data {

// What data/indagine.rec is made of: `selvio-gen` with no options writes it.
inline constexpr long long kSampleRecords = 300;
inline constexpr std::uint64_t kSampleSeed = 2024;

class SurveyGenerator {
public:
    explicit SurveyGenerator(std::uint64_t seed);

    // Appends the lines of the next record (numbered 1, 2, ...) to `out`.
    void appendNextRecord(std::string& out);

private:
    struct Town {
        std::string name, province, cap, code;
    };
    struct Person;

    // Sum of `draws` draws in [lo, hi]: a rough bell curve. Draws are sequenced here, since
    // the order of operands of + is unspecified and would change the bytes between compilers.
    int sumOf(int draws, int lo, int hi);
    void drawPerson(Person& p);
    void buildRecordText(const Person& p);
    void appendTaxCode(const Person& p);
    void appendNote();
    template <class T>
    const T& pick(const std::vector<T>& list) { return list[m_rng.below(static_cast<std::uint32_t>(list.size()))]; }

    Random m_rng;
    long long m_number = 0;
    std::string m_text;   // the record text being built
    std::string m_value;  // scratch for one value
    std::vector<std::string> m_surnames, m_maleNames, m_femaleNames, m_streets, m_notes;
    std::vector<Town> m_towns;
    std::vector<int> m_townWeights;  // running sums of the weights
};

// The whole file (header and `records` records) in memory: for tests and small samples.
std::string surveyFileBytes(long long records, std::uint64_t seed);

}  // namespace selvio::data
