/*
 * Turns the workspace's field definitions and check file into one plan per data field, then judges
 * single values against such a plan. Planning settles kind and date order first, because the range
 * ends are read by them. Reading a value tests for a missing code, then the kind, then the range
 * and legal codes, and stops at the first of these that settles the matter.
 */
#include "FieldPlan.h"

#include "core/text/PreparedText.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace selvio::codebook {
namespace {

// A range end as a number or a day number of the field's kind; the open ends infinite.
std::optional<double> rangeEnd(const std::optional<std::string>& given, const FieldPlan& plan)
{
    if (!given)
        return std::nullopt;
    const std::string_view text = text::trimBlanks(*given);
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // Just these two spellings of each open end are known; any other word has to read as a date or
    // a number, or the end is absent.
    if (text == "-INFINITY" || text == "-infinity")
        return -infinity;
    if (text == "INFINITY" || text == "infinity")
        return infinity;
    if (plan.kind == Kind::date) {
        if (const auto day = packageexport::dateInOrder(text, plan.order))
            return static_cast<double>(*day);
        return std::nullopt;
    }
    if (packageexport::numberShape(text).number)
        return numberOf(text);
    return std::nullopt;
}

}  // namespace

// Expects text that already passed numberShape: whatever from_chars can't read comes back as 0,
// not as an error. The plus sign is cut off first because from_chars doesn't accept one, so
// "+12.5" gives 12.5.
double numberOf(std::string_view text)
{
    text = text::trimBlanks(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

FieldRules rulesOf(const labels::ValueLabels& labels, const labels::FieldLabels* entry)
{
    FieldRules rules;
    if (!entry)
        return rules;
    if (entry->hasRange) {
        rules.rangeLow = entry->rangeLow;
        rules.rangeHigh = entry->rangeHigh;
    }
    rules.legal = entry->legal;
    // Labelled codes join the LEGAL list, so a code with a label is accepted even outside the
    // range.
    for (const labels::ValueLabel& pair : labels.labelsOf(*entry))
        rules.legal.push_back(pair.value);
    rules.mustEnter = entry->mustEnter;
    return rules;
}

std::vector<FieldPlan> planFields(const Workspace& ws)
{
    std::vector<FieldPlan> plans;
    for (const int f : packageexport::dataFields(ws, recexport::ExportMode::allFields)) {
        const MaskField& def = ws.campi[static_cast<std::size_t>(f)];
        FieldPlan plan;
        plan.field = f;
        if (const auto byCode = packageexport::kindOfTypeCode(def.tipoCampo, def.width)) {
            plan.kind = byCode->kind;
            plan.order = byCode->order;
        }
        const labels::ValueLabels& labels = ws.checkFile.labels;
        // The plan keeps a plain pointer, so the entry must outlive it.
        plan.checkEntry = labels.field(text::trimBlanks(def.nomeCampo10));
        plan.rules = rulesOf(labels, plan.checkEntry);
        if (plan.kind != Kind::text) {
            plan.low = rangeEnd(plan.rules.rangeLow, plan);
            plan.high = rangeEnd(plan.rules.rangeHigh, plan);
            // Both ends or neither: readValue tests only `low` to learn whether there is a range.
            if (!plan.low || !plan.high)
                plan.low = plan.high = std::nullopt;
        }
        plans.push_back(std::move(plan));
    }
    return plans;
}

ValueReading readValue(const FieldPlan& plan, const labels::ValueLabels& labels, std::string_view value)
{
    ValueReading reading;
    const packageexport::NumberShape shape = packageexport::numberShape(value);
    reading.number = shape.number;
    reading.leadingZero = shape.leadingZero;
    // Missing codes are settled before any rule, so a 99 set as missing doesn't break a RANGE of 1
    // to 5. The number flags are already set by then, and addValue counts them for missing codes
    // too.
    if (plan.checkEntry && labels.isMissing(*plan.checkEntry, value)) {
        reading.missing = true;
        return reading;
    }
    if (shape.number)
        reading.value = numberOf(value);
    std::optional<double> compared;  // the value the range is tested on
    if (plan.kind == Kind::date) {
        reading.day = packageexport::dateInOrder(value, plan.order);
        reading.invalid = !reading.day;
        if (reading.day)
            compared = static_cast<double>(*reading.day);
    } else if (plan.kind == Kind::number) {
        reading.invalid = !shape.number;
        if (shape.number)
            compared = reading.value;
    } else if (!plan.kind && shape.number) {
        compared = reading.value;
    }
    // A value that doesn't fit its kind is reported as invalid only, not as a broken rule as well.
    if (reading.invalid)
        return reading;
    const bool legal = std::any_of(plan.rules.legal.begin(), plan.rules.legal.end(),
                                   [value](const std::string& code) { return labels::sameValue(value, code); });
    const bool hasRange = plan.low.has_value();
    const bool inRange = hasRange && compared && *compared >= *plan.low && *compared <= *plan.high;
    // With RANGE 1 to 5 and legal code 9, 3 and 9 pass and 7 breaks. Without a range, the legal
    // codes decide alone, if there are any.
    if (hasRange)
        reading.breaks = !inRange && !legal;
    else if (!plan.rules.legal.empty())
        reading.breaks = !legal;
    return reading;
}

}  // namespace selvio::codebook
