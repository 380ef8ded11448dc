/*
 * Copies formatted text between the core's model and a QTextDocument, and joins this to the RTF
 * reader and writer for a text box. Runs in the model refer to fonts and colours by index into the
 * document's tables, while Qt's formats hold the family and colour themselves. charFormat() looks
 * the indexes up and modelFormat() obtains them again, so the two have to stay each other's
 * inverse.
 */
#include "TextDocumentMapping.h"

#include "core/document/RtfReader.h"
#include "core/document/RtfWriter.h"
#include "QtText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <cmath>

namespace selvio::app {

namespace {

QTextCharFormat charFormat(const document::CharFormat& f, const document::Document& model)
{
    QTextCharFormat format;
    format.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(f.italic);
    format.setFontUnderline(f.underline);
    format.setFontStrikeOut(f.strike);
    // Half points to points: 21 becomes 10.5.
    format.setFontPointSize(f.halfPoints / 2.0);
    // An index outside the table sets no family, which leaves the text in the document's default
    // font.
    if (f.font >= 0 && static_cast<std::size_t>(f.font) < model.fonts.size())
        format.setFontFamilies(QStringList{fromUtf8(model.fonts[static_cast<std::size_t>(f.font)].name)});
    // Index 0 and automatic colours set no foreground, so modelFormat() finds no brush and leaves
    // the colour at its initial value.
    if (f.colour > 0 && static_cast<std::size_t>(f.colour) < model.colours.size()) {
        const document::Colour& c = model.colours[static_cast<std::size_t>(f.colour)];
        if (!c.automatic)
            format.setForeground(QColor(c.red, c.green, c.blue));
    }
    return format;
}

// The indexes come from the model being built, so they are valid for that document only.
document::CharFormat modelFormat(const QTextCharFormat& format, const QFont& defaultFont, document::Document& model)
{
    document::CharFormat f;
    f.bold = format.fontWeight() >= QFont::Bold;
    f.italic = format.fontItalic();
    f.underline = format.fontUnderline();
    f.strike = format.fontStrikeOut();
    const QStringList families = format.fontFamilies().toStringList();
    const QString family = families.isEmpty() || families.first().isEmpty() ? defaultFont.family() : families.first();
    f.font = model.fontIndex(toUtf8(family));
    const double points = format.fontPointSize() > 0 ? format.fontPointSize() : defaultFont.pointSizeF();
    // Rounds to the nearest half point: 10.5 gives 21, and 10.3 also gives 21. A default font
    // sized in pixels reports -1 points, hence the last fallback.
    f.halfPoints = points > 0 ? static_cast<int>(std::lround(points * 2)) : document::kDefaultHalfPoints;
    // An unset foreground would read as black, so without this test plain text would come back
    // with an explicit colour.
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush) {
        const QColor c = format.foreground().color();
        f.colour = model.colourIndex(document::Colour::rgb(static_cast<std::uint8_t>(c.red()),
                                                           static_cast<std::uint8_t>(c.green()),
                                                           static_cast<std::uint8_t>(c.blue())));
    }
    return f;
}

}  // namespace

void toTextDocument(const document::Document& model, QTextDocument& document)
{
    document.clear();
    QTextCursor cursor(&document);
    bool first = true;
    for (const document::Paragraph& paragraph : model.paragraphs) {
        // A cleared document already has one empty block, which takes the first paragraph;
        // inserting one there would leave a blank line at the top.
        if (!first)
            cursor.insertBlock();
        first = false;
        for (const document::TextRun& run : paragraph.runs)
            cursor.insertText(fromUtf8(run.text), charFormat(run.format, model));
    }
}

document::Document fromTextDocument(const QTextDocument& document)
{
    document::Document model;
    const QFont defaultFont = document.defaultFont();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        document::Paragraph paragraph;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            paragraph.runs.push_back({modelFormat(fragment.charFormat(), defaultFont, model),
                                      toUtf8(fragment.text())});
        }
        document::normaliseRuns(paragraph.runs);
        // A block without fragments is stored too, so empty lines are kept.
        model.paragraphs.push_back(std::move(paragraph));
    }
    return model;
}

std::string rtfOf(const QTextEdit& box)
{
    return document::writeRtf(fromTextDocument(*box.document()));
}

void setRtf(QTextEdit& box, std::string_view rtf)
{
    toTextDocument(document::readRtf(rtf), *box.document());
}

}  // namespace selvio::app
