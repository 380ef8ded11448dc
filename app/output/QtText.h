#pragma once
// Text conversions between the core and Qt. Record bytes and header texts are Windows-1252;
// the platform interfaces speak UTF-8; widgets hold QString. Every crossing goes through
// one of these functions, so no conversion is left to an implicit default.

#include <QString>

#include <string>
#include <string_view>

namespace selvio::app {

// Windows-1252 bytes (a record value, a question text) for display.
QString fromCp1252(std::string_view bytes);
// Typed text back to Windows-1252; characters the set cannot hold become '?'.
std::string toCp1252(const QString& text);

QString fromUtf8(std::string_view utf8);
std::string toUtf8(const QString& text);

// A file path in the system's encoding.
QString fromPath(const std::string& path);
std::string toPath(const QString& path);

}  // namespace selvio::app
