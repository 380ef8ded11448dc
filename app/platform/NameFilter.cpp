/*
 * Splits the filter at each bar and walks the parts in pairs, giving one dialog filter per pair.
 */
#include "NameFilter.h"

namespace selvio::app {

QStringList qtNameFilters(const QString& vbFilter)
{
    QStringList filters;
    if (vbFilter.trimmed().isEmpty())
        return filters;
    const QStringList parts = vbFilter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QString patterns = i + 1 < parts.size() ? parts[i + 1].trimmed() : QStringLiteral("*");
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (description.isEmpty() && patterns.isEmpty())
            continue;
        // "Text|*.txt;*.csv" gives "Text (*.txt *.csv)", and a lone "All" gives "All (*)". A
        // description that already has a bracket is used as it stands, without its pattern part.
        if (description.contains(QLatin1Char('(')) || description.isEmpty())
            filters << (description.isEmpty() ? patterns : description);
        else
            filters << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters;
}

}  // namespace selvio::app
