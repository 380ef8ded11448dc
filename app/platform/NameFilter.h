#pragma once
// Turns a filter in the menus' form ("description|pattern|description|pattern") into the
// name filters of a Qt file dialog ("description (pattern)"). Blanks around the parts are
// dropped; a description without its patterns in brackets gets them appended; patterns
// separated by ';' become the blank-separated list Qt reads. A trailing odd part (a
// description without pattern) is taken as a pattern-less filter of all files.

#include <QString>
#include <QStringList>

namespace selvio::app {

QStringList qtNameFilters(const QString& vbFilter);

}  // namespace selvio::app
