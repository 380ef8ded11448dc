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

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace selvio::codebook {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
};
using ValueCounts = std::unordered_map<std::string, Seen, TextHash, std::equal_to<>>;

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
    Buckets buckets;          // of the numbers in `moments`

    void add(const FieldFigures& later);
};

// The records of one stretch, counted. Each reader has its own.
class StretchTally {
public:
    explicit StretchTally(std::size_t fields) : m_fields(fields) {}

    struct Field {
        long long blank = 0;
        long long firstBlank = 0;
        ValueTable values;
    };

    // Record r's value of the field at `index` of the plan.
    void count(std::size_t index, std::string_view value, long long r)
    {
        Field& field = m_fields[index];
        const std::string_view trimmed = trimmedValue(value);
        if (trimmed.empty()) {
            if (field.blank++ == 0)
                field.firstBlank = r;
            return;
        }
        ++field.values.at(trimmed, r).count;
    }
    void countRecord() { ++m_records; }

    long long records() const { return m_records; }
    std::vector<Field>& fields() { return m_fields; }
    void clear();

private:
    static std::string_view trimmedValue(std::string_view value)
    {
        std::size_t from = 0, to = value.size();
        while (from < to && value[from] == ' ')
            ++from;
        while (to > from && value[to - 1] == ' ')
            --to;
        return value.substr(from, to - from);
    }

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
    ValueCounts kept;
    bool overCap = false;
    FieldFigures figures;
};

struct FileTotals {
    long long records = 0;
    std::vector<FieldTotals> fields;
};

// Adds a stretch, in file order; a field whose kept values pass `cap` goes over it.
void addStretch(FileTotals& totals, StretchFigures& stretch, std::size_t cap);

// The second run, for the fields over the cap: their candidates counted exactly, and the
// numbers in the buckets of the median.
struct RecountPlan {
    struct Field {
        std::size_t index = 0;  // in the plan
        std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> candidates;  // value -> slot
        std::vector<std::uint32_t> medianBuckets;  // numbers in these are kept
    };
    std::vector<Field> fields;
};

struct Recounted {
    struct Field {
        std::vector<Seen> candidates;        // by slot
        std::map<double, long long> around;  // the numbers of the median's buckets
    };
    std::vector<Field> fields;  // as the recount plan's
};

// Reads a second run's tally (counted for the recount plan's fields, in its order) and
// leaves it empty.
void readRecount(StretchTally& tally, const RecountPlan& plan, const std::vector<FieldPlan>& plans,
                 const labels::ValueLabels& labels, Recounted& out);
void addRecount(Recounted& totals, const Recounted& stretch);

}  // namespace selvio::codebook
