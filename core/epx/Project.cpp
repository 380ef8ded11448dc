/*
 * Looks up project data by plain linear search: textIn falls back from the language asked for to
 * the untagged text to the first, and labelSet gives null when no id matches.
 */
#include "Project.h"

namespace selvio::epx {

std::string_view textIn(const Texts& texts, std::string_view lang)
{
    for (const LanguageText& t : texts)
        if (t.lang == lang)
            return t.text;
    for (const LanguageText& t : texts)
        if (t.lang.empty())
            return t.text;
    return texts.empty() ? std::string_view{} : std::string_view(texts.front().text);
}

const ProjectLabelSet* Project::labelSet(std::string_view id) const
{
    for (const ProjectLabelSet& set : labelSets)
        if (set.id == id)
            return &set;
    return nullptr;
}

}  // namespace selvio::epx
