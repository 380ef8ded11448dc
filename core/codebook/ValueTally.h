#pragma once
// The counting behind the codebook. Each reader of records (the one-core loop, or each worker
// of a scan in stretches) counts the records of a stretch into a StretchTally: for every
// planned field its blanks and the count and first record of each distinct value, exact. A
// stretch's tally is then read (on the thread that counted it) into StretchFigures: what
// every value of the stretch adds to the field's figures, each distinct value read once. The
// figures of the stretches are added up in file order into FieldTotals, which keep at most
// `cap` distinct values per field: past that the field is "over the cap", its kept counts are
// only candidates, and a second run counts the candidates and the values around the median
// exactly.

#include "FieldPlan.h"
#include "ValueTable.h"

#include "core/workspace/FieldTables.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace selvio::codebook {

// The values of one sort (not of the field's kind, breaking a rule): how many there are and
// the first kKept distinct ones in file order, each with its first record.
struct FirstValues {
    static constexpr std::size_t kKept = 10;
    struct Value {
        std::string value;
        long long first = 0;
    };
    long long total = 0;
    std::vector<Value> values;  // by first record

    // A value of one stretch, in any order.
    void note(std::string_view value, const Seen& seen);
    // The values of a later stretch.
    void add(const FirstValues& later);
};

// Count, mean and the sum of squared deviations, added up as Chan's pairwise update does,
// with the smallest and the largest value.
struct Moments {
    long long n = 0;
    long double mean = 0, m2 = 0;  // the wider type keeps 7/4 from coming out as 1.7500000000000002
    double min = 0, max = 0;

    void add(double value, long long count);
    void add(const Moments& other);
};

// An order-preserving bucket of a number: the top 20 bits of its IEEE key (sign, exponent and
// 8 bits of the fraction), so that the median's bucket holds few distinct values.
std::uint32_t bucketOf(double value);
using Buckets = std::unordered_map<std::uint32_t, long long>;

// What the values of a stretch (or of a whole file) add to one field's figures.
struct FieldFigures {
    long long nonBlank = 0;  // every filled value, missing codes included
    long long missing = 0;
    long long numbers = 0;    // of the filled values (for code 1)
    bool leadingZero = false;
    Moments moments;          // numbers that are not missing codes
    long long earliest = 0, latest = 0;
    long long dates = 0;      // dates that are not missing codes
    FirstValues invalid, breaches;
    Buckets buckets;          // of the numbers in `moments`; a field's totals keep them only
                              // once it is over the cap, the only time they are read

    // Adds all but the buckets.
    void add(const FieldFigures& later);
};

// A value without its leading and trailing blanks. Blanks are passed over eight at a time:
// a text is mostly shorter than its field, and a blank field is all blanks.
inline std::string_view trimmedValue(std::string_view value)
{
    constexpr std::uint64_t blanks = 0x2020202020202020ULL;
    const auto eightBlanks = [](const char* p) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        return word == blanks;
    };
    const char* p = value.data();
    std::size_t from = 0, to = value.size();
    while (to - from >= 8 && eightBlanks(p + from))
        from += 8;
    while (from < to && p[from] == ' ')
        ++from;
    while (to - from >= 8 && eightBlanks(p + to - 8))
        to -= 8;
    while (to > from && p[to - 1] == ' ')
        --to;
    return value.substr(from, to - from);
}

// The records of one stretch, counted. Each reader has its own.
class StretchTally {
public:
    explicit StretchTally(std::size_t fields) : m_fields(fields) {}

    struct Field {
        long long blank = 0;
        long long firstBlank = 0;
        ValueTable values;
    };

    // Record r's values of the fields of the plan, in its order.
    void count(const FieldTexts& values, const std::vector<int>& fields, long long r)
    {
        ++m_records;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            Field& field = m_fields[i];
            const std::string_view value = trimmedValue(values[static_cast<std::size_t>(fields[i])]);
            if (value.empty()) {
                if (field.blank++ == 0)
                    field.firstBlank = r;
                continue;
            }
            field.values.add(value, 1, r);
        }
    }
    void countRecord() { ++m_records; }

    long long records() const { return m_records; }
    std::vector<Field>& fields() { return m_fields; }
    void clear();

private:
    std::vector<Field> m_fields;
    long long m_records = 0;
};

// A stretch's tally as the first run adds it up: per field its blanks, its distinct values
// (moved out of the tally), the figures they add, and its most frequent values (the
// candidates of a field over the cap).
struct StretchFigures {
    struct Field {
        long long blank = 0, firstBlank = 0;
        ValueTable values;
        FieldFigures figures;
        std::vector<std::string> frequent;
    };
    long long records = 0;
    std::vector<Field> fields;
};

// Reads the tally into figures and leaves it empty; `top` frequent values per field.
void readStretch(StretchTally& tally, const std::vector<FieldPlan>& plans, const labels::ValueLabels& labels,
                 std::size_t top, StretchFigures& out);

// One field added up over the file.
struct FieldTotals {
    long long blank = 0, firstBlank = 0;
    ValueTable kept;
    bool overCap = false;
    FieldFigures figures;
};

struct FileTotals {
    long long records = 0;
    std::vector<FieldTotals> fields;
};

// Adds a stretch, in file order; a field whose kept values pass `cap` goes over it.
void addStretch(FileTotals& totals, StretchFigures& stretch, std::size_t cap, const std::vector<FieldPlan>& plans,
                const labels::ValueLabels& labels);

// The second run, for the fields over the cap: their candidates counted exactly, and the
// numbers in the buckets of the median.
struct RecountPlan {
    struct Field {
        std::size_t index = 0;     // in the plan
        ValueTable candidates;     // a candidate's slot is the index of its entry
        std::vector<std::uint32_t> medianBuckets;  // numbers in these are kept
    };
    std::vector<Field> fields;
};

// The second run's counts over the file, as the recount plan's fields.
struct Recounted {
    struct Field {
        std::vector<Seen> candidates;        // by slot
        std::map<double, long long> around;  // the numbers of the median's buckets
    };
    std::vector<Field> fields;
};

// The second run's counts of one stretch: only the candidates it holds.
struct RecountedStretch {
    struct Field {
        std::vector<std::pair<std::uint32_t, Seen>> candidates;  // slot, count in the stretch
        std::map<double, long long> around;
    };
    std::vector<Field> fields;
};

// The records of one stretch counted for the second run: each value of a field over the cap
// is looked up among its candidates, and its number kept when it falls in the median's
// buckets. Each reader has its own.
class RecountTally {
public:
    RecountTally(const RecountPlan& plan, const std::vector<FieldPlan>& plans, const labels::ValueLabels& labels);

    // Record r's value of the recount plan's field at `index`.
    void count(std::size_t index, std::string_view value, long long r);
    // The counts read into `out` and emptied.
    void readInto(RecountedStretch& out);

private:
    struct Field {
        std::vector<Seen> candidates;         // by slot
        std::vector<std::uint32_t> touched;   // the slots counted in this stretch
        std::map<double, long long> around;
    };
    const RecountPlan& m_plan;
    const std::vector<FieldPlan>& m_plans;
    const labels::ValueLabels& m_labels;
    std::vector<Field> m_fields;
};

void addRecount(Recounted& totals, const RecountedStretch& stretch);

}  // namespace selvio::codebook
