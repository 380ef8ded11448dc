/*
 * Passes text between the program's UTF-8 strings and the application's clipboard, converting in
 * both directions and keeping no copy here.
 */
#include "QtClipboard.h"

#include "output/QtText.h"

#include <QClipboard>
#include <QGuiApplication>

namespace selvio::app {

void QtClipboard::clear()
{
    QGuiApplication::clipboard()->clear();
}

void QtClipboard::setText(std::string_view utf8)
{
    QGuiApplication::clipboard()->setText(fromUtf8(utf8));
}

std::string QtClipboard::text() const
{
    return toUtf8(QGuiApplication::clipboard()->text());
}

}  // namespace selvio::app
