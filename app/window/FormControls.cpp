/*
 * Creates the main window's controls as children of one client area and returns a struct of bare
 * pointers to them. buildFormControls runs the group builders in turn; outside the mask, widgets
 * are constructed, named and placed through make. The order of creation matters, because Qt stacks
 * a later sibling above an earlier one: the mask lies lowest, and the views and panels that cover
 * it come later. Several controls share one rectangle, so the alternatives start hidden and the
 * code that shows one has to hide its rivals.
 */
#include "FormControls.h"

#include "DefaultPlaces.h"
#include "StatusLine.h"
#include "WidgetColours.h"
#include "widgets/WindowUnits.h"

namespace selvio::app {

namespace {

// Makes a named child of `parent` at `place` (units relative to the parent).
template <class W, class... Args>
W* make(QWidget& parent, const WindowUnits& units, const char* name, const Place& place, Args&&... args)
{
    // The parent goes last, after the forwarded arguments, so W needs a constructor that ends with
    // a parent widget. That parent owns the new widget and deletes it.
    auto* widget = new W(std::forward<Args>(args)..., &parent);
    widget->setObjectName(QString::fromLatin1(name));
    units.place(*widget, place);
    return widget;
}

QLabel* makeLabel(QWidget& parent, const WindowUnits& units, const char* name, const Place& place,
                  const char* caption = "")
{
    auto* label = make<QLabel>(parent, units, name, place, QString::fromUtf8(caption));
    // Plain text stops Qt from guessing at rich text: angle brackets are shown as typed and runs
    // of blanks are kept.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QGroupBox* makeFrame(QWidget& parent, const WindowUnits& units, const char* name, const Place& place,
                     const char* caption = "")
{
    auto* frame = make<QGroupBox>(parent, units, name, place, QString::fromUtf8(caption));
    // Without a filled background, controls lying under an overlapping frame would show through
    // it.
    frame->setAutoFillBackground(true);
    return frame;
}

// Fills slots 0 to 200, so a lookup through maskSlot yields a real widget even for the spare slot
// 0. The pairs get neither a place nor a text here and stay hidden until the mask is laid out.
void buildMask(QWidget& area, FormControls& c)
{
    for (int i = 0; i < kMaskSlots; ++i) {
        auto* label = new QLabel(&area);
        label->setObjectName(QStringLiteral("Label2(%1)").arg(i));
        label->setTextFormat(Qt::PlainText);
        label->hide();
        auto* box = new QLineEdit(&area);
        box->setObjectName(QStringLiteral("Text2(%1)").arg(i));
        box->hide();
        c.Label2[static_cast<std::size_t>(i)] = label;
        c.Text2[static_cast<std::size_t>(i)] = box;
    }
}

void buildNavigation(QWidget& area, const WindowUnits& u, FormControls& c)
{
    c.Frame2 = makeFrame(area, u, "Frame2", {100, 0.3, 27.5, 6.2});
    // A fixed caption gets an empty name and no pointer in the struct; its frame owns it.
    makeLabel(*c.Frame2, u, "", {1, 0.8, 8, 1}, "Rekord n.");
    c.Text1 = make<QLineEdit>(*c.Frame2, u, "Text1", {9, 0.7, 8, 1.2});
    c.Label14 = makeLabel(*c.Frame2, u, "Label14", {18, 0.8, 8, 1}, "0");
    c.Command2 = make<QPushButton>(*c.Frame2, u, "Command2", {1, 2.3, 12, 1.6}, QString::fromUtf8("indietro"));
    c.Command1 = make<QPushButton>(*c.Frame2, u, "Command1", {14, 2.3, 12, 1.6}, QString::fromUtf8("avanti"));
    c.Command1->setEnabled(false);
    c.Command2->setEnabled(false);
    makeLabel(*c.Frame2, u, "", {1, 4.3, 8, 1}, "rekord:");
    c.Label9 = makeLabel(*c.Frame2, u, "Label9", {9, 4.3, 10, 1});

    c.Frame4 = makeFrame(area, u, "Frame4", {100, 6.7, 27.5, 2.8});
    c.Command3 = make<QPushButton>(*c.Frame4, u, "Command3", {0.5, 0.6, 8.5, 1.6}, QString::fromUtf8("cancella"));
    c.Command4 = make<QPushButton>(*c.Frame4, u, "Command4", {9.5, 0.6, 8.5, 1.6}, QString::fromUtf8("stampa"));
    c.Command5 = make<QPushButton>(*c.Frame4, u, "Command5", {18.5, 0.6, 8.5, 1.6}, QString::fromUtf8("espandi"));

    c.Slider1 = make<QSlider>(area, u, "Slider1", {100, 9.9, 27.5, 1.3}, Qt::Horizontal);
    // The value stays at Qt's initial 0, so the mask starts unshifted and can move only to the
    // left, by up to 10 units.
    c.Slider1->setRange(-10, 0);
    c.Slider2 = make<QSlider>(area, u, "Slider2", {100, 11.4, 27.5, 1.3}, Qt::Horizontal);
    // The range must come before the value: under QSlider's default maximum of 99, the 200 would
    // be cut to 99. Read as percent, 200 gives 2.0, the same scale MaskOffsets starts from.
    c.Slider2->setRange(50, 400);
    c.Slider2->setValue(200);

    c.VScroll1 = make<QScrollBar>(area, u, "VScroll1", places::kVScroll1, Qt::Vertical);
    c.VScroll1->setMinimum(0);
    // While this bar is hidden, MaskOffsets::of counts the scroll as 0, whatever value the bar
    // holds.
    c.VScroll1->hide();

    // The timers are only prepared, with an interval of half a second; nothing here starts them.
    // The area owns them as it owns the widgets.
    c.Timer1 = new QTimer(&area);
    c.Timer1->setObjectName(QStringLiteral("Timer1"));
    c.Timer1->setInterval(500);
    c.Timer2 = new QTimer(&area);
    c.Timer2->setObjectName(QStringLiteral("Timer2"));
    c.Timer2->setInterval(500);
}

void buildSearchStatus(QWidget& area, const WindowUnits& u, FormControls& c)
{
    c.Frame3 = makeFrame(area, u, "Frame3", {100, 13, 27.5, 3.2}, "intervallo rekord");
    c.Text3 = make<QLineEdit>(*c.Frame3, u, "Text3", {1, 1.2, 12, 1.2});
    c.Text4 = make<QLineEdit>(*c.Frame3, u, "Text4", {14, 1.2, 12, 1.2});
    c.Frame3->hide();

    // Stands exactly where Frame3 does, and above it, so showing both would cover Frame3.
    c.Frame8 = makeFrame(area, u, "Frame8", {100, 13, 27.5, 3.2}, "Stampa rekord");
    c.Text8 = make<QLineEdit>(*c.Frame8, u, "Text8", {1, 1.2, 12, 1.2});
    c.Text9 = make<QLineEdit>(*c.Frame8, u, "Text9", {14, 1.2, 12, 1.2});
    c.Frame8->hide();

    c.List1 = make<ResultList>(area, u, "List1", places::kResultList, false);
    // Both lists take the same place; List1 is the one visible at the start.
    c.List2 = make<ResultList>(area, u, "List2", places::kResultList, true);
    c.List2->hide();

    c.Label3 = makeLabel(area, u, "Label3", places::kLabel3, " 0");
    c.Label15 = makeLabel(area, u, "Label15", places::kLabel15);
    c.Label6 = makeLabel(area, u, "Label6", places::kLabel6);
    c.Label17 = makeLabel(area, u, "Label17", places::kLabel17, " X");
    c.Label17->setToolTip(QStringLiteral("no rek.canc. EpiData: la ricerca salta i rekord cancellati"));
    c.Label8 = makeLabel(area, u, "Label8", places::kLabel8);
    // Made through make because makeLabel can only build a QLabel, so the plain text format is set
    // by hand.
    auto* status = make<StatusLabel>(area, u, "Label16", places::kLabel16, QString::fromUtf8("  ...fine ricerca"));
    status->setTextFormat(Qt::PlainText);
    status->hide();
    // Label3 is dereferenced and the list pointers are read here, so those three must be created
    // before this line.
    new StatusLineFit(*status, *c.Label3, {c.List1, c.List2}, u);
    c.Label16 = status;
    // A label does not paint its own background by default; without this a background colour in
    // its palette would not be seen.
    for (QLabel* label : {c.Label3, c.Label6, c.Label15, c.Label17})
        label->setAutoFillBackground(true);
    // The summary and the end-of-search notice stand on the window's own colour.
    setLabelTextColour(*c.Label8, Qt::white);
    setLabelTextColour(*c.Label16, Qt::white);
}

void buildOutputViews(QWidget& area, const WindowUnits& u, FormControls& c)
{
    // The trailing units go to FlexGrid's own constructor; make uses the first ones for placing.
    // The grid, the spreadsheet and the chart share one place.
    c.MSFlexGrid1 = make<FlexGrid>(area, u, "MSFlexGrid1", places::kOutputArea, u);
    c.MSFlexGrid1->hide();
    c.Spreadsheet1 = make<Spreadsheet>(area, u, "Spreadsheet1", places::kOutputArea, u);
    c.Spreadsheet1->hide();
    c.ChartSpace1 = make<ChartArea>(area, u, "ChartSpace1", places::kOutputArea);
    c.ChartSpace1->hide();

    // Text5, Frame9 and Textserb cover the same rectangle. It ends at 98, which leaves the column
    // from 100 on, with the navigation buttons and sliders, uncovered.
    c.Text5 = make<PrintWindow>(area, u, "Text5", {0, 3, 98, 37});
    c.Text5->hide();

    c.Frame9 = makeFrame(area, u, "Frame9", {0, 3, 98, 37}, "Documento");
    c.Textcomunic = make<QTextEdit>(*c.Frame9, u, "Textcomunic", {0.5, 1.2, 97, 35.5});
    c.Frame9->hide();
    c.Textserb = make<QTextEdit>(area, u, "Textserb", {0, 3, 98, 37});
    c.Textserb->hide();

    c.Frame1 = makeFrame(area, u, "Frame1", {0, 0, 60, 2.9}, "titolo");
    c.Text10 = make<QLineEdit>(*c.Frame1, u, "Text10", {0.5, 1.2, 59, 1.4});
    c.Frame1->hide();
    c.Text11 = make<QLineEdit>(area, u, "Text11", {61, 1.4, 20, 1.4});
    c.Text11->hide();
}

// Each panel is hidden explicitly, since a child that is not would appear together with the
// window. Hiding the frame is enough: its children follow it.
void buildPanels(QWidget& area, const WindowUnits& u, FormControls& c)
{
    c.Frame10 = makeFrame(area, u, "Frame10", {60, 3, 38, 7.5}, "Preferenze file");
    c.Check1 = make<QCheckBox>(*c.Frame10, u, "Check1", {1, 1.2, 36, 1.4}, QString::fromUtf8("colori file originali"));
    c.Check2 = make<QCheckBox>(*c.Frame10, u, "Check2", {1, 2.7, 36, 1.4},
                               QString::fromUtf8("visualizza ultimi due campi di ricerca"));
    c.Check3 = make<QCheckBox>(*c.Frame10, u, "Check3", {1, 4.2, 36, 1.4}, QString::fromUtf8("griglie campi selez."));
    c.Check4 = make<QCheckBox>(*c.Frame10, u, "Check4", {1, 5.7, 36, 1.4}, QString::fromUtf8("foglio Excel "));
    c.Frame10->hide();

    c.Frame7 = makeFrame(area, u, "Frame7", {5, 3, 90, 37}, "GUIDA");
    c.Text7 = make<QPlainTextEdit>(*c.Frame7, u, "Text7", {0.5, 1.2, 89, 35.5});
    c.Text7->setReadOnly(true);
    c.Frame7->hide();

    c.Frame5 = makeFrame(area, u, "Frame5", {20, 5, 78, 30});
    c.Text6 = make<QPlainTextEdit>(*c.Frame5, u, "Text6", {0.5, 1.2, 77, 28.5});
    c.Text6->setReadOnly(true);
    c.Frame5->hide();

    c.Frame6 = makeFrame(area, u, "Frame6", {20, 5, 60, 31.5});
    c.Label11 = makeLabel(*c.Frame6, u, "Label11", {2, 1.5, 56, 4});
    c.Image1 = makeLabel(*c.Frame6, u, "Image1", {2, 6, 56, 24});
    c.Frame6->hide();
}

}  // namespace

// Call it once per area, as a second call would add another full set of children. Returning the
// struct by value copies pointers, not widgets.
FormControls buildFormControls(QWidget& area, const WindowUnits& units)
{
    FormControls c;
    buildMask(area, c);
    buildNavigation(area, units, c);
    buildSearchStatus(area, units, c);
    buildOutputViews(area, units, c);
    buildPanels(area, units, c);

    // Created last and not hidden, so it stands above the other controls from the start.
    c.Label7 = makeLabel(area, units, "Label7", {30, 15, 40, 3}, "   Apri file REC !! ");
    // Starting from the label's own font keeps its family; only size and weight change.
    QFont notice = c.Label7->font();
    notice.setPointSize(20);
    notice.setBold(true);
    c.Label7->setFont(notice);
    setLabelTextColour(*c.Label7, Qt::white);
    return c;
}

}  // namespace selvio::app
