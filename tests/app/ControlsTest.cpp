// Every control of the window exists under its own name, with its caption.

#include "WindowFixture.h"

#include <QLabel>
#include <QAbstractButton>
#include <QGroupBox>

namespace selvio::test {
namespace {

using ControlsTest = WindowFixture;

// Names are looked up through QObject's objectName. Asking for a count of exactly 1 catches a
// missing control and also two controls that share a name, where findChild would return one of
// them without a word.
TEST_F(ControlsTest, EveryControlIsFoundByItsName)
{
    QStringList names;
    // Both ends are included: indices 0 to 200 make 201 pairs, so 402 names come from this loop.
    for (int i = 0; i <= 200; ++i)
        names << QStringLiteral("Text2(%1)").arg(i) << QStringLiteral("Label2(%1)").arg(i);
    for (const char* name :
         {"Text1", "Command1", "Command2", "Command3", "Command4", "Command5", "Label3", "Label6", "Label7", "Label8",
          "Label9", "Label11", "Label14", "Label15", "Label16", "Label17", "Frame1", "Frame2", "Frame3", "Frame4",
          "Frame5", "Frame6", "Frame7", "Frame8", "Frame9", "Frame10", "Text3", "Text4", "Text5", "Text6", "Text7",
          "Text8", "Text9", "Text10", "Text11", "List1", "List2", "Check1", "Check2", "Check3", "Check4", "VScroll1",
          "Slider1", "Slider2", "Timer1", "Timer2", "MSFlexGrid1", "Spreadsheet1", "ChartSpace1", "Textserb",
          "Textcomunic", "Image1"})
        names << QString::fromLatin1(name);
    // The search asks for QObject, not QWidget, so that the timers can be found as well, and it
    // goes down through the panels, not just the window's direct children. EXPECT lets the loop go
    // on and report every wrong name in one run.
    for (const QString& name : names)
        EXPECT_EQ(window().findChildren<QObject*>(name).size(), 1) << name.toStdString();
}

// Captions are compared to the letter, blanks included: "foglio Excel " ends in one and "   Apri
// file REC !! " starts with three. Trimming them in the window breaks this test.
TEST_F(ControlsTest, CaptionsAreTheWindowsOwn)
{
    const struct {
        const char* name;
        const char* caption;
    } buttons[] = {{"Command1", "avanti"},
                   {"Command2", "indietro"},
                   {"Command3", "cancella"},
                   {"Command4", "stampa"},
                   {"Command5", "espandi"},
                   {"Check1", "colori file originali"},
                   {"Check2", "visualizza ultimi due campi di ricerca"},
                   {"Check3", "griglie campi selez."},
                   {"Check4", "foglio Excel "}};
    for (const auto& b : buttons) {
        // QAbstractButton is the common base of push buttons and check boxes, so one table serves
        // both. A control of another type under this name gives null.
        const auto* button = window().findChild<QAbstractButton*>(QString::fromLatin1(b.name));
        // ASSERT, because the next line dereferences the pointer.
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->text().toStdString(), b.caption);
    }
    const struct {
        const char* name;
        const char* title;
    } frames[] = {{"Frame3", "intervallo rekord"}, {"Frame8", "Stampa rekord"}, {"Frame9", "Documento"},
                  {"Frame10", "Preferenze file"},  {"Frame1", "titolo"},        {"Frame7", "GUIDA"}};
    // The lookup by QGroupBox also fixes the type: a plain frame of the same name would not be
    // found, having no title to show.
    for (const auto& f : frames) {
        const auto* frame = window().findChild<QGroupBox*>(QString::fromLatin1(f.name));
        ASSERT_NE(frame, nullptr) << f.name;
        EXPECT_EQ(frame->title().toStdString(), f.title);
    }
    const struct {
        const char* name;
        const char* caption;
    } labels[] = {{"Label7", "   Apri file REC !! "}, {"Label16", "  ...fine ricerca"}, {"Label17", " X"}};
    for (const auto& l : labels) {
        const auto* label = window().findChild<QLabel*>(QString::fromLatin1(l.name));
        ASSERT_NE(label, nullptr) << l.name;
        EXPECT_EQ(label->text().toStdString(), l.caption);
    }
}

}  // namespace
}  // namespace selvio::test
