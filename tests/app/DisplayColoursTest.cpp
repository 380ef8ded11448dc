// The colour command: the default scheme and the colours packed in the file's header.

#include "WindowFixture.h"

#include "window/MaskArea.h"
#include "window/Palette.h"

#include <QApplication>

namespace selvio::test {
namespace {

using app::paletteColour;

// Puts question and field on the same row y, with the name as question text. Both colours are
// packed codes, text colour + 16 * background colour, written to the file as given, usable or not.
FieldRow colouredField(const std::string& name, int y, int questionColour, int fieldColour)
{
    FieldRow f;
    f.name = name;
    f.width = 4;
    f.question = name;
    f.questionY = f.fieldY = y;
    f.questionColour = questionColour;
    f.fieldColour = fieldColour;
    return f;
}

// Labels and line edits paint with different palette roles: WindowText on Window for a label, Text
// on Base for a box. Reading the wrong pair would give a colour that is not on the screen.
QColor labelText(const QLabel* label) { return label->palette().color(QPalette::WindowText); }
QColor labelBack(const QLabel* label) { return label->palette().color(QPalette::Window); }
QColor boxText(const QLineEdit* box) { return box->palette().color(QPalette::Text); }
QColor boxBack(const QLineEdit* box) { return box->palette().color(QPalette::Base); }

class DisplayColoursTest : public WindowFixture {
protected:
    // The base fixture is set up first, as openFile works on its window. The last argument, 2, is
    // the background colour in the header.
    void SetUp() override
    {
        WindowFixture::SetUp();
        // Field 1: an unusable code first; field 2: 30 and 71; field 3: unusable again.
        openFile(writeRec("colori.rec",
                          {colouredField("A", 1, 200, -1), colouredField("B", 3, 30, 71), colouredField("C", 5, 128, 999)},
                          {}, 2));
    }
};

// The file holds a background and usable codes of its own, yet none of them shows until the box is
// ticked.
TEST_F(DisplayColoursTest, DefaultSchemeAfterOpen)
{
    EXPECT_EQ(window().maskArea().background(), QColor(0, 0, 192));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(labelText(window().label2(i)), paletteColour(15)) << i;
        EXPECT_EQ(labelBack(window().label2(i)), QColor(0, 0, 192)) << i;
        EXPECT_EQ(boxBack(window().text2(i)), paletteColour(15)) << i;
        EXPECT_EQ(boxText(window().text2(i)), QApplication::palette().color(QPalette::Text)) << i;
    }
}

TEST_F(DisplayColoursTest, TickedCheckBoxShowsTheFilesPackedColours)
{
    controls().Check1->click();
    ASSERT_TRUE(controls().Check1->isChecked());

    // The header's background is a plain palette index and is not split as the field codes are.
    EXPECT_EQ(window().maskArea().background(), paletteColour(2));
    // Outside 0 .. 127 before any usable code: black on black.
    EXPECT_EQ(labelText(window().label2(1)), paletteColour(0));
    // Field 1 has 200 for the question and -1 for the field, one beyond each end of the range.
    // With no earlier code to fall back on, both parts start from 0.
    EXPECT_EQ(labelBack(window().label2(1)), paletteColour(0));
    EXPECT_EQ(boxText(window().text2(1)), paletteColour(0));
    // 30: yellow on blue; 71: light grey on red.
    EXPECT_EQ(labelText(window().label2(2)), paletteColour(14));
    // 30 = 1 * 16 + 14, so the background is 1 and the text 14.
    EXPECT_EQ(labelBack(window().label2(2)), paletteColour(1));
    EXPECT_EQ(boxText(window().text2(2)), paletteColour(7));
    // 71 = 4 * 16 + 7, so the background is 4 and the text 7.
    EXPECT_EQ(boxBack(window().text2(2)), paletteColour(4));
    // Outside 0 .. 127 again: the previous field's colours stay.
    EXPECT_EQ(labelText(window().label2(3)), paletteColour(14));
    // 128 is the first value past the range. Fields are coloured in order, so field 3 takes over
    // what field 2 left; another order would change the result.
    EXPECT_EQ(labelBack(window().label2(3)), paletteColour(1));
    EXPECT_EQ(boxText(window().text2(3)), paletteColour(7));
    EXPECT_EQ(boxBack(window().text2(3)), paletteColour(4));

    // The second click unticks the box, and the default scheme must replace every trace of the
    // file's colours.
    controls().Check1->click();
    EXPECT_EQ(window().maskArea().background(), QColor(0, 0, 192));
    EXPECT_EQ(labelText(window().label2(2)), paletteColour(15));
    EXPECT_EQ(boxBack(window().text2(2)), paletteColour(15));
}

TEST_F(DisplayColoursTest, BackgroundOutsideThePaletteKeepsTheWindowColour)
{
    // 16 is the first index past the palette's 0 .. 15. Just the background is passed over: the
    // field's code 30 still gives text colour 14.
    openFile(writeRec("sfondo.rec", {colouredField("A", 1, 30, 30)}, {}, 16));
    controls().Check1->click();
    EXPECT_EQ(window().maskArea().background(), QColor(0, 0, 192));
    EXPECT_EQ(labelText(window().label2(1)), paletteColour(14));
}

TEST_F(DisplayColoursTest, CountingModesRefuseTheFileColours)
{
    for (MenuName mode : {MenuName::impmat, MenuName::freq, MenuName::tabella}) {
        SCOPED_TRACE(mode);
        // Set directly on the action, so the test needs nothing of what choosing the mode from the
        // menu would do.
        menus().action(mode)->setChecked(true);
        controls().Check1->click();
        // The click ticks the box and the refusal takes the tick away again, so box and colours
        // stay in agreement.
        EXPECT_FALSE(controls().Check1->isChecked());
        // Field 2 is the telling one: its code 30 is usable and would give background 1 if the
        // colours had been applied.
        EXPECT_EQ(labelBack(window().label2(2)), QColor(0, 0, 192));
        // Cleared so that the next mode is tested alone.
        menus().action(mode)->setChecked(false);
    }
}

}  // namespace
}  // namespace selvio::test
