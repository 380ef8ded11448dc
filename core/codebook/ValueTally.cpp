/*
 * Counts field values in two runs. In the first, readStretch turns a stretch's tally into figures
 * and addStretch merges them into the file's totals, which must happen in file order because first
 * records and first values are taken from the earliest stretch. In the second, RecountTally counts
 * the chosen candidates and the numbers near the median, and addRecount sums those stretches,
 * again in file order. Tables and lists are swapped or emptied between stretches so that their
 * room is used again.
 */
#include "ValueTally.h"

#include <algorithm>
#include <bit>

namespace selvio::codebook {

// Expects each distinct value once per stretch, since duplicates aren't looked for. The list stays
// sorted by first record, because a table's entries may come in any order.
void FirstValues::note(std::string_view value, const Seen& seen)
{
    total += seen.count;
    const auto at = std::lower_bound(values.begin(), values.end(), seen.first,
                                     [](const Value& kept, long long first) { return kept.first < first; });
    // The list is full and this value starts after all those kept, so only the total changes.
    if (values.size() == kKept && at == values.end())
        return;
    values.insert(at, Value{std::string(value), seen.first});
    if (values.size() > kKept)
        values.pop_back();
}

// Appending keeps the file order because every record of `later` follows those already added. Its
// ten kept values are enough: with 4 held here, at most 4 of those ten are known already, leaving
// 6 to fill the list.
void FirstValues::add(const FirstValues& later)
{
    total += later.total;
    for (const Value& value : later.values) {
        if (values.size() == kKept)
            break;
        const bool known = std::any_of(values.begin(), values.end(),
                                       [&value](const Value& kept) { return kept.value == value.value; });
        if (!known)
            values.push_back(value);
    }
}

void Moments::add(double value, long long count)
{
    // Equal values form a group with no deviation: the value 2 seen 3 times has n 3, mean 2 and m2
    // 0.
    add(Moments{count, value, 0, value, value});
}

void Moments::add(const Moments& other)
{
    if (other.n == 0)
        return;
    // Merging into an empty group would let its default 0 pass for a real minimum or maximum, so
    // the other is copied whole.
    if (n == 0) {
        *this = other;
        return;
    }
    const auto total = static_cast<long double>(n + other.n);
    const long double delta = other.mean - mean;
    mean += delta * static_cast<long double>(other.n) / total;
    // Uses the old `n`, so `n` may only be raised afterwards. Merging 1, 1 with 3, 3: delta is 2,
    // the mean becomes 2, and m2 gains 4 * 2 * 2 / 4 = 4.
    m2 += other.m2 + delta * delta * static_cast<long double>(n) * static_cast<long double>(other.n) / total;
    n += other.n;
    min = std::min(min, other.min);
    max = std::max(max, other.max);
}

std::uint32_t bucketOf(double value)
{
    if (value == 0)
        value = 0;  // -0 and 0 share a bucket
    const auto bits = std::bit_cast<std::uint64_t>(value);
    // Negative numbers have all bits flipped and the others get the top bit set, so keys compare
    // as unsigned integers in the order of the numbers: -1 falls in bucket 0x400FF, 0 in 0x80000,
    // 1 in 0xBFF00 and 2 in 0xC0000.
    const std::uint64_t key = (bits >> 63) ? ~bits : bits | (1ULL << 63);
    return static_cast<std::uint32_t>(key >> 44);
}

void FieldFigures::add(const FieldFigures& later)
{
    nonBlank += later.nonBlank;
    missing += later.missing;
    numbers += later.numbers;
    leadingZero = leadingZero || later.leadingZero;
    moments.add(later.moments);
    // While `dates` is 0, `earliest` and `latest` are mere defaults and must not enter the
    // comparison.
    if (later.dates > 0) {
        earliest = dates > 0 ? std::min(earliest, later.earliest) : later.earliest;
        latest = dates > 0 ? std::max(latest, later.latest) : later.latest;
        dates += later.dates;
    }
    invalid.add(later.invalid);
    breaches.add(later.breaches);
}

void StretchTally::clear()
{
    for (Field& field : m_fields) {
        field.blank = field.firstBlank = 0;
        field.values.clear();
    }
    m_records = 0;
}

namespace {

// Whether a value read counts among the numbers of the moments and the buckets.
bool inMoments(const FieldPlan& plan, const ValueReading& reading)
{
    // A field whose kind is still open passes the last two tests, so its numbers are gathered
    // before its kind is settled.
    return !reading.missing && !reading.invalid && reading.number && plan.kind != Kind::text &&
           plan.kind != Kind::date;
}

// The buckets of the numbers among a field's kept values.
Buckets bucketsOf(const ValueTable& kept, const FieldPlan& plan, const labels::ValueLabels& labels)
{
    // Picks values by the same test as addValue, so the buckets cover the same numbers as the
    // moments.
    Buckets buckets;
    for (const ValueTable::Entry& entry : kept.entries())
        if (const ValueReading reading = readValue(plan, labels, kept.key(entry)); inMoments(plan, reading))
            buckets[bucketOf(reading.value)] += entry.seen.count;
    return buckets;
}

void addValue(FieldFigures& figures, const FieldPlan& plan, const labels::ValueLabels& labels, std::string_view value,
              const Seen& seen)
{
    const ValueReading reading = readValue(plan, labels, value);
    figures.nonBlank += seen.count;
    // Counted ahead of the returns below, so `numbers` takes in missing and invalid values that
    // read as numbers.
    if (reading.number) {
        figures.numbers += seen.count;
        figures.leadingZero = figures.leadingZero || reading.leadingZero;
    }
    if (reading.missing) {
        figures.missing += seen.count;
        return;
    }
    if (reading.invalid) {
        figures.invalid.note(value, seen);
        return;
    }
    // No return here: a value that breaks a rule still counts in the moments or the dates.
    if (reading.breaks)
        figures.breaches.note(value, seen);
    if (inMoments(plan, reading)) {
        figures.moments.add(reading.value, seen.count);
        figures.buckets[bucketOf(reading.value)] += seen.count;
    }
    if (reading.day) {
        figures.earliest = figures.dates > 0 ? std::min(figures.earliest, *reading.day) : *reading.day;
        figures.latest = figures.dates > 0 ? std::max(figures.latest, *reading.day) : *reading.day;
        figures.dates += seen.count;
    }
}

// The `top` most frequent of `values`, the earlier first among equal counts.
std::vector<std::string> mostFrequent(const ValueTable& values, std::size_t top)
{
    std::vector<const ValueTable::Entry*> all;
    all.reserve(values.size());
    for (const ValueTable::Entry& entry : values.entries())
        all.push_back(&entry);
    const auto more = [](const ValueTable::Entry* a, const ValueTable::Entry* b) {
        return a->seen.count != b->seen.count ? a->seen.count > b->seen.count : a->seen.first < b->seen.first;
    };
    const std::size_t kept = std::min(top, all.size());
    // Only the first `kept` places are sorted; the rest stay in no particular order.
    std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(kept), all.end(), more);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < kept; ++i)
        out.emplace_back(values.key(*all[i]));
    return out;
}

}  // namespace

void readStretch(StretchTally& tally, const std::vector<FieldPlan>& plans, const labels::ValueLabels& labels,
                 std::size_t top, StretchFigures& out)
{
    out.records = tally.records();
    out.fields.resize(plans.size());
    std::vector<StretchTally::Field>& fields = tally.fields();
    for (std::size_t i = 0; i < plans.size(); ++i) {
        StretchTally::Field& counted = fields[i];
        StretchFigures::Field& field = out.fields[i];
        field.blank = counted.blank;
        field.firstBlank = counted.firstBlank;
        // `out` may still hold an earlier stretch, and addValue only adds to what it finds.
        field.figures = {};
        for (const ValueTable::Entry& entry : counted.values.entries())
            addValue(field.figures, plans[i], labels, counted.values.key(entry), entry.seen);
        field.frequent = mostFrequent(counted.values, top);
        // Must come after the figures and frequent values, which read their keys from this table.
        // The tally receives the old table with its old values, which the clear below empties.
        std::swap(field.values, counted.values);  // the tally takes back the room of the stretch before
    }
    tally.clear();
}

void addStretch(FileTotals& totals, StretchFigures& stretch, std::size_t cap, const std::vector<FieldPlan>& plans,
                const labels::ValueLabels& labels)
{
    totals.records += stretch.records;
    totals.fields.resize(stretch.fields.size());
    for (std::size_t i = 0; i < stretch.fields.size(); ++i) {
        FieldTotals& field = totals.fields[i];
        StretchFigures::Field& added = stretch.fields[i];
        // Tested before the blanks are added: the first stretch with a blank supplies the record
        // number.
        if (added.blank > 0 && field.blank == 0)
            field.firstBlank = added.firstBlank;
        field.blank += added.blank;
        field.figures.add(added.figures);
        if (field.overCap) {
            // FieldFigures::add leaves the buckets out, so a field already over the cap takes them
            // here.
            for (const auto& [bucket, count] : added.figures.buckets)
                field.figures.buckets[bucket] += count;
            // Only the stretch's most frequent values join the candidates, up to twice the
            // cap, so that the candidates of a long file stay bounded too.
            for (const std::string& value : added.frequent)
                if (field.kept.size() < 2 * cap)
                    field.kept.add(value, 0, 0);
            // From here on the counts in `kept` no longer grow; they are settled by the second
            // run.
            continue;
        }
        for (const ValueTable::Entry& entry : added.values.entries())
            field.kept.add(added.values.key(entry), entry.hash, entry.seen.count, entry.seen.first);
        // Going over the cap, the field's buckets are made from every value so far, all kept.
        if (field.kept.size() > cap) {
            // The whole stretch is already in `kept`, so its own buckets must not be added on top.
            // With a cap of 1000, 900 kept and 300 new values, the buckets are built from all
            // 1200.
            field.overCap = true;
            field.figures.buckets = bucketsOf(field.kept, plans[i], labels);
        }
    }
}

// Holds references to all three arguments, so they must outlive the tally, and the candidates must
// not change, as their entry indexes serve as slots.
RecountTally::RecountTally(const RecountPlan& plan, const std::vector<FieldPlan>& plans,
                           const labels::ValueLabels& labels)
    : m_plan(plan), m_plans(plans), m_labels(labels), m_fields(plan.fields.size())
{
    for (std::size_t i = 0; i < plan.fields.size(); ++i)
        m_fields[i].candidates.resize(plan.fields[i].candidates.size());
}

void RecountTally::count(std::size_t index, std::string_view value, long long r)
{
    const std::string_view trimmed = trimmedValue(value);
    if (trimmed.empty())
        return;
    const RecountPlan::Field& wanted = m_plan.fields[index];
    Field& field = m_fields[index];
    if (const long long slot = wanted.candidates.find(trimmed); slot >= 0) {
        Seen& seen = field.candidates[static_cast<std::size_t>(slot)];
        // A slot is noted as touched on its first count only, so readInto visits it once and can
        // skip the candidates this stretch didn't hold.
        if (seen.count++ == 0) {
            seen.first = r;
            field.touched.push_back(static_cast<std::uint32_t>(slot));
        }
    }
    // Only a number in one of the median's buckets is read in full.
    if (wanted.medianBuckets.empty() || !packageexport::numberShape(trimmed).number)
        return;
    // The cheap bucket test comes first; the full reading, with its check for missing codes, is
    // left to the few numbers that pass.
    const std::uint32_t bucket = bucketOf(numberOf(trimmed));
    if (std::find(wanted.medianBuckets.begin(), wanted.medianBuckets.end(), bucket) == wanted.medianBuckets.end())
        return;
    // `index` counts the recount plan's fields, while `wanted.index` is the field's place among
    // all plans.
    const ValueReading reading = readValue(m_plans[wanted.index], m_labels, trimmed);
    if (!reading.missing && !reading.invalid && reading.number)
        ++field.around[reading.value];
}

void RecountTally::readInto(RecountedStretch& out)
{
    out.fields.resize(m_fields.size());
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        Field& field = m_fields[i];
        RecountedStretch::Field& into = out.fields[i];
        into.candidates.clear();
        for (const std::uint32_t slot : field.touched) {
            into.candidates.emplace_back(slot, field.candidates[slot]);
            // Resetting just the touched slots leaves every candidate at zero for the next
            // stretch.
            field.candidates[slot] = Seen{};
        }
        field.touched.clear();
        into.around.clear();
        // `around` was cleared just before, so the tally gets an empty map back.
        std::swap(into.around, field.around);
    }
}

// Sizes only the list of fields: each field's `candidates` must already have a place for every
// slot before a stretch is added.
void addRecount(Recounted& totals, const RecountedStretch& stretch)
{
    totals.fields.resize(stretch.fields.size());
    for (std::size_t i = 0; i < stretch.fields.size(); ++i) {
        Recounted::Field& field = totals.fields[i];
        const RecountedStretch::Field& added = stretch.fields[i];
        for (const auto& [slot, seen] : added.candidates) {
            Seen& total = field.candidates[slot];
            // A total of 0 means no earlier stretch held the candidate, so this one gives its
            // first record.
            if (total.count == 0)
                total.first = seen.first;
            total.count += seen.count;
        }
        for (const auto& [value, count] : added.around)
            field.around[value] += count;
    }
}

}  // namespace selvio::codebook
