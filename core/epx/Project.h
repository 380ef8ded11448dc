#pragma once
// What an EpiData 4 project holds, as far as its data go: the separators of its records,
// its value label sets, and its datasets with their fields and captions. Texts are the
// project's UTF-8, one per language where the project gives several.

#include <string>
#include <string_view>
#include <vector>

namespace selvio::epx {

struct LanguageText {
    std::string lang;  // xml:lang, possibly empty
    std::string text;
    bool operator==(const LanguageText&) const = default;
};
using Texts = std::vector<LanguageText>;

// The text in `lang`; else the one without a language; else the first; empty when none.
std::string_view textIn(const Texts& texts, std::string_view lang);

// The two syntaxes of a record's text.
enum class RecordSyntax {
    commas,  // namespace 1.0 and unversioned: ID=value,ID=value with "\," for a comma
    quoted,  // namespace 1.3 and later: ID=value;ID="text";...
};

struct ProjectSettings {
    std::string namespaceUri;
    std::string version;
    std::string lang;  // the project's own language, when it names one
    char decimalSeparator = '.';
    char dateSeparator = '/';
    char timeSeparator = ':';
    RecordSyntax syntax = RecordSyntax::commas;
};

struct ProjectLabel {
    std::string value;  // as the project writes it
    bool missing = false;
    Texts label;
};

struct ProjectLabelSet {
    std::string id;
    std::string type;
    std::vector<ProjectLabel> labels;
};

struct ProjectField {
    std::string id;
    std::string name;  // the oldest form's name; empty elsewhere
    std::string type;  // "ftInteger", or the oldest form's number
    int length = 0;
    int decimals = 0;
    std::string valueLabelRef;
    Texts question;
    long long top = -1;  // the form's vertical position, when given
    // The field's name as the project names it: `name` where present, else `id`.
    const std::string& shownName() const { return name.empty() ? id : name; }
};

// One line of the form that is text only: a section's caption or a heading.
struct ProjectHeading {
    Texts caption;
    long long top = -1;
};

// A section's content in form order: fields and headings.
struct FormItem {
    bool heading = false;
    std::size_t index = 0;  // into Dataset::fields or Dataset::headings
};

struct Dataset {
    std::string id;
    Texts caption;
    std::vector<ProjectField> fields;
    std::vector<ProjectHeading> headings;
    std::vector<FormItem> form;
    long long records = 0;  // counted as they are read
};

// Languages the project's texts use, in the order first met.
struct Project {
    ProjectSettings settings;
    std::vector<ProjectLabelSet> labelSets;
    std::vector<std::string> languages;

    const ProjectLabelSet* labelSet(std::string_view id) const;
};

}  // namespace selvio::epx
