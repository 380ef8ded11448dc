/*
 * Decides which fields of two files are compared with each other and which of these pairs are
 * keys. Each file is reduced to a list of names with their field numbers, the lists are joined by
 * name in A's field order, and the typed key and skip names are then looked up among the pairs.
 * Keys and compared fields are held as positions in the list of pairs, counted from 0, not as
 * field numbers, so the pairs must be complete first. A refusal carries no pairing.
 */
#include "FieldPairing.h"

#include "core/text/PreparedText.h"

#include <algorithm>

namespace selvio::compare {

namespace {

// The fields of width > 0 of a file by matched name; a name used twice keeps its first field.
std::vector<std::pair<std::string, int>> namedFields(const OpenedFile& file)
{
    std::vector<std::pair<std::string, int>> named;
    // Fields are numbered from 1, which leaves 0 free as fieldNamed's answer for a name not found.
    for (int i = 1; i <= file.numCampi; ++i) {
        const MaskField& def = file.campi[static_cast<std::size_t>(i)];
        if (def.width <= 0)
            continue;
        std::string name = matchedName(def.nomeCampo10);
        const bool seen = std::any_of(named.begin(), named.end(), [&](const auto& n) { return n.first == name; });
        if (!seen)
            named.emplace_back(std::move(name), i);
    }
    return named;
}

int fieldNamed(const std::vector<std::pair<std::string, int>>& named, const std::string& name)
{
    for (const auto& [n, field] : named)
        if (n == name)
            return field;
    return 0;
}

// A kind counts only when both type codes give the same kind and date order. Otherwise the rule
// stays text: a number field paired with a text field finds "1.0" and "1" different.
ValueRule ruleOf(const MaskField& a, const MaskField& b, bool ignoreCase)
{
    ValueRule rule;
    rule.ignoreCase = ignoreCase;
    const auto kindA = packageexport::kindOfTypeCode(a.tipoCampo, a.width);
    const auto kindB = packageexport::kindOfTypeCode(b.tipoCampo, b.width);
    if (kindA && kindB && kindA->kind == kindB->kind && kindA->order == kindB->order) {
        rule.kind = kindA->kind;
        rule.order = kindA->order;
    }
    return rule;
}

}  // namespace

std::string matchedName(std::string_view name)
{
    return text::prepared(name);
}

PairingResult pairFields(const OpenedFile& a, const OpenedFile& b, const CompareOptions& options)
{
    const auto namedA = namedFields(a);
    const auto namedB = namedFields(b);
    FieldPairing pairing;
    std::vector<std::string> matched;  // of each pair
    for (const auto& [name, field] : namedA) {
        const int inB = fieldNamed(namedB, name);
        if (inB == 0) {
            pairing.onlyInA.emplace_back(text::trimBlanks(a.campi[static_cast<std::size_t>(field)].nomeCampo10));
            continue;
        }
        const MaskField& defA = a.campi[static_cast<std::size_t>(field)];
        const MaskField& defB = b.campi[static_cast<std::size_t>(inB)];
        pairing.fields.push_back({field, inB, std::string(text::trimBlanks(defA.nomeCampo10)),
                                  ruleOf(defA, defB, options.ignoreCase), std::max(defA.width, defB.width)});
        // Added together with the pair, so that matched[i] is the name of fields[i]; indexOf
        // relies on this.
        matched.push_back(name);
    }
    for (const auto& [name, field] : namedB)
        if (fieldNamed(namedA, name) == 0)
            pairing.onlyInB.emplace_back(text::trimBlanks(b.campi[static_cast<std::size_t>(field)].nomeCampo10));
    if (pairing.fields.empty())
        return {std::nullopt, PairingRefusal{PairingRefusal::What::noCommonField, {}}};

    const auto indexOf = [&](const std::string& name) {
        const auto at = std::find(matched.begin(), matched.end(), name);
        return at == matched.end() ? -1 : static_cast<int>(at - matched.begin());
    };
    for (const std::string& typed : options.keys) {
        const std::string name = matchedName(typed);
        const int index = indexOf(name);
        if (index < 0) {
            // A name in both lists would have a pair, so at most one of these is true here.
            const bool inA = fieldNamed(namedA, name) != 0, inB = fieldNamed(namedB, name) != 0;
            const auto what = inA ? PairingRefusal::What::keyMissingInB
                              : inB ? PairingRefusal::What::keyMissingInA
                                    : PairingRefusal::What::unknownKey;
            return {std::nullopt, PairingRefusal{what, std::string(text::trimBlanks(typed))}};
        }
        // A key typed twice counts once, and keys keep the order in which they were typed.
        if (std::find(pairing.keys.begin(), pairing.keys.end(), index) == pairing.keys.end())
            pairing.keys.push_back(index);
    }
    std::vector<bool> skipped(pairing.fields.size(), false);
    for (const std::string& typed : options.skip) {
        const std::string name = matchedName(typed);
        // A skip name found in only one file has no pair to leave out and is accepted without
        // effect; only a name in neither is refused.
        if (const int index = indexOf(name); index >= 0)
            skipped[static_cast<std::size_t>(index)] = true;
        else if (fieldNamed(namedA, name) == 0 && fieldNamed(namedB, name) == 0)
            return {std::nullopt, PairingRefusal{PairingRefusal::What::unknownSkip, std::string(text::trimBlanks(typed))}};
    }
    for (int i = 0; i < static_cast<int>(pairing.fields.size()); ++i) {
        // Being a key wins over being skipped: with pairs 0 to 3, key 1 and skips 1 and 2, the key
        // stays and 0 and 3 are compared.
        const bool key = std::find(pairing.keys.begin(), pairing.keys.end(), i) != pairing.keys.end();
        if (!key && !skipped[static_cast<std::size_t>(i)])
            pairing.compared.push_back(i);
    }
    return {std::move(pairing), std::nullopt};
}

}  // namespace selvio::compare
