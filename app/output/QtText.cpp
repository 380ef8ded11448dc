/*
 * Converts Windows-1252 text by way of UTF-8, so both directions build on the UTF-8 functions
 * here. Paths use QFile's own encoding functions instead, which follow the system's file name
 * rules.
 */
#include "QtText.h"

#include "core/text/Cp1252.h"

#include <QFile>

namespace selvio::app {

QString fromCp1252(std::string_view bytes)
{
    return fromUtf8(text::cp1252ToUtf8(bytes));
}

std::string toCp1252(const QString& text)
{
    return text::utf8ToCp1252(toUtf8(text));
}

QString fromUtf8(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string toUtf8(const QString& text)
{
    return text.toStdString();
}

QString fromPath(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string toPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

}  // namespace selvio::app
