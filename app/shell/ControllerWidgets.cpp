/*
 * Hands each controller of the window the widgets it works with, by copying pointers out of the
 * one FormControls into that controller's own struct. Nothing is created or owned here, and a
 * pointer is taken as it stands, so the controls must exist before these functions are called.
 * Many widgets go to several controllers, which then act on the same object. Where a struct has a
 * mask, it holds the address of the FormControls itself, which must therefore outlive the
 * controller. Designated initializers must follow the order in which the struct declares its
 * members, and a member left out gets its default without an error.
 */
#include "ControllerWidgets.h"

namespace selvio::app {

namespace {

// One source for the three structs that carry the sliders: resets, file opening and navigation.
MaskSliders maskSliders(const FormControls& c)
{
    return {.VScroll1 = c.VScroll1, .Slider1 = c.Slider1, .Slider2 = c.Slider2};
}

// Shared by the resets and the display preferences, so both act on the same lists and captions.
ResultColumn resultColumn(const FormControls& c)
{
    return {.List1 = c.List1,
            .List2 = c.List2,
            .Label3 = c.Label3,
            .Label15 = c.Label15,
            .Label6 = c.Label6,
            .Label17 = c.Label17,
            .Label16 = c.Label16,
            .Label8 = c.Label8};
}

// Goes to the same two structs as resultColumn. The printer and statistics structs name their
// views directly, as members of their own.
OutputViews outputViews(const FormControls& c)
{
    return {.MSFlexGrid1 = c.MSFlexGrid1, .Spreadsheet1 = c.Spreadsheet1, .ChartSpace1 = c.ChartSpace1};
}

// The search, the package export and the codebook all take their option widgets from here. A
// control added for one of them reaches the other two as well.
SearchOptionWidgets searchOptionWidgets(const FormControls& c)
{
    return {.Text3 = c.Text3,
            .Text4 = c.Text4,
            .List1 = c.List1,
            .List2 = c.List2,
            .Check2 = c.Check2,
            .Check3 = c.Check3,
            .Check4 = c.Check4,
            .Label3 = c.Label3,
            .Label8 = c.Label8};
}

// Used only inside searchWidgets. Several of its pointers, such as List1, Label3 and Label15,
// appear there again in other members and lead to the same widgets.
FieldSelectionWidgets fieldSelectionWidgets(const FormControls& c)
{
    return {.mask = &c,
            .MSFlexGrid1 = c.MSFlexGrid1,
            .List1 = c.List1,
            .List2 = c.List2,
            .Label3 = c.Label3,
            .Label8 = c.Label8,
            .Label14 = c.Label14,
            .Textcomunic = c.Textcomunic,
            .Label15 = c.Label15,
            .Label16 = c.Label16,
            .Command1 = c.Command1};
}

}  // namespace

// The widest set, since the resets reach into nearly every part of the window. The inner braces
// fill the nested structs navigation and panels, each with its own declaration order to keep.
ResetWidgets resetWidgets(const FormControls& c)
{
    return {.mask = &c,
            .sliders = maskSliders(c),
            .column = resultColumn(c),
            .views = outputViews(c),
            .Text11 = c.Text11,
            .Frame1 = c.Frame1,
            .Text10 = c.Text10,
            .navigation = {.Frame2 = c.Frame2,
                           .Frame4 = c.Frame4,
                           .Text1 = c.Text1,
                           .Label14 = c.Label14,
                           .Command3 = c.Command3,
                           .Command5 = c.Command5},
            .panels = {.Frame3 = c.Frame3,
                       .Text3 = c.Text3,
                       .Text4 = c.Text4,
                       .Frame8 = c.Frame8,
                       .Text8 = c.Text8,
                       .Text9 = c.Text9,
                       .Text5 = c.Text5,
                       .Frame9 = c.Frame9,
                       .Frame10 = c.Frame10,
                       .Check1 = c.Check1,
                       .Check2 = c.Check2,
                       .Check3 = c.Check3,
                       .Check4 = c.Check4}};
}

// Command1, Command2, Label9 and Text1 are also in navigationWidgets, so opening a file and moving
// between records share these controls.
FileOpeningWidgets fileOpeningWidgets(const FormControls& c)
{
    return {.mask = &c,
            .sliders = maskSliders(c),
            .Label7 = c.Label7,
            .Text1 = c.Text1,
            .Command1 = c.Command1,
            .Command2 = c.Command2,
            .Label9 = c.Label9,
            .Label16 = c.Label16,
            .Textserb = c.Textserb};
}

// The one set that receives the two timers.
NavigationWidgets navigationWidgets(const FormControls& c)
{
    return {.mask = &c,
            .sliders = maskSliders(c),
            .Text1 = c.Text1,
            .Command1 = c.Command1,
            .Command2 = c.Command2,
            .Command3 = c.Command3,
            .Timer1 = c.Timer1,
            .Timer2 = c.Timer2,
            .Label9 = c.Label9,
            .Label14 = c.Label14};
}

// The mask is given three times, to the search itself, to the field clicks and to the result
// lists, and is the same object each time. Label3 likewise reaches the lists, the options and the
// field clicks. SearchController dereferences Label15 and Label6 while it is being constructed, so
// these two must not be null by then.
SearchWidgets searchWidgets(const FormControls& c)
{
    return {.mask = &c,
            .fields = fieldSelectionWidgets(c),
            .Label15 = c.Label15,
            .Label6 = c.Label6,
            .lists = {.List1 = c.List1,
                      .List2 = c.List2,
                      .Command5 = c.Command5,
                      .Label3 = c.Label3,
                      .Label14 = c.Label14,
                      .mask = &c},
            .range = {.Frame3 = c.Frame3,
                      .Text3 = c.Text3,
                      .Text4 = c.Text4,
                      .Text8 = c.Text8,
                      .Text9 = c.Text9,
                      .Text5 = c.Text5,
                      .Label17 = c.Label17},
            .options = searchOptionWidgets(c),
            .Label9 = c.Label9,
            .Label16 = c.Label16,
            .Command1 = c.Command1};
}

// Label16 is the same status line that the search writes at the end of a run, so the text set last
// is the one that shows.
SpreadsheetWidgets spreadsheetWidgets(const FormControls& c)
{
    return {.mask = &c,
            .Spreadsheet1 = c.Spreadsheet1,
            .Check4 = c.Check4,
            .Command1 = c.Command1,
            .Command2 = c.Command2,
            .Label9 = c.Label9,
            .Label14 = c.Label14,
            .Label16 = c.Label16};
}

// Frame10 and Check3 also go to the display preferences and the resets.
ExportWidgets exportWidgets(const FormControls& c)
{
    return {.mask = &c, .Check3 = c.Check3, .Command1 = c.Command1, .Frame10 = c.Frame10};
}

// The option widgets are nested under search, while the mask is passed beside them because
// SearchOptionWidgets is filled without one.
PackageExportWidgets packageExportWidgets(const FormControls& c)
{
    return {.mask = &c, .search = searchOptionWidgets(c), .Label16 = c.Label16};
}

// Takes no mask, unlike the package export, but the same option widgets and the print window
// Text5.
CodebookWidgets codebookWidgets(const FormControls& c)
{
    return {.search = searchOptionWidgets(c), .Text5 = c.Text5, .Label16 = c.Label16};
}

// Text8, Text9 and Text5 are the same widgets that searchWidgets puts into its range, so a record
// range typed there is in the boxes the print holds.
PrintWidgets printWidgets(const FormControls& c)
{
    return {.mask = &c,
            .Check1 = c.Check1,
            .Text5 = c.Text5,
            .Frame8 = c.Frame8,
            .Text8 = c.Text8,
            .Text9 = c.Text9,
            .Frame3 = c.Frame3,
            .List1 = c.List1,
            .List2 = c.List2,
            .Label16 = c.Label16,
            .Frame9 = c.Frame9,
            .Textcomunic = c.Textcomunic,
            .Textserb = c.Textserb};
}

// Each of these widgets is also in printWidgets; the two share the frame and both text controls.
DocumentWidgets documentWidgets(const FormControls& c)
{
    return {.mask = &c, .Frame9 = c.Frame9, .Textcomunic = c.Textcomunic, .Textserb = c.Textserb};
}

// Check1 comes after Check4 because the initializers follow the struct's declaration, not the
// numbers.
StatisticsWidgets statisticsWidgets(const FormControls& c)
{
    return {.mask = &c,
            .MSFlexGrid1 = c.MSFlexGrid1,
            .Check3 = c.Check3,
            .Check4 = c.Check4,
            .Check1 = c.Check1,
            .Command3 = c.Command3,
            .Text5 = c.Text5};
}

// Takes the three output views one by one, as this struct has no nested views member.
PrinterWidgets printerWidgets(const FormControls& c)
{
    return {.Command4 = c.Command4,
            .Text5 = c.Text5,
            .Frame9 = c.Frame9,
            .Textcomunic = c.Textcomunic,
            .Check3 = c.Check3,
            .MSFlexGrid1 = c.MSFlexGrid1,
            .ChartSpace1 = c.ChartSpace1,
            .Spreadsheet1 = c.Spreadsheet1,
            .Text10 = c.Text10,
            .Frame2 = c.Frame2,
            .Frame4 = c.Frame4};
}

// Text11, Frame1 and Text10 are also held by the resets, outside their nested groups.
GridWidgets gridWidgets(const FormControls& c)
{
    return {.MSFlexGrid1 = c.MSFlexGrid1, .Text11 = c.Text11, .Frame1 = c.Frame1, .Text10 = c.Text10, .Check3 = c.Check3};
}

// Frame6 is shared with the help panel, and Command5 with the result lists and the resets.
DisplayPreferenceWidgets displayPreferenceWidgets(const FormControls& c)
{
    return {.Frame10 = c.Frame10,
            .Check3 = c.Check3,
            .column = resultColumn(c),
            .VScroll1 = c.VScroll1,
            .views = outputViews(c),
            .Frame6 = c.Frame6,
            .Command5 = c.Command5};
}

// Apart from Frame6, these widgets are handed to no other controller here.
HelpPanelWidgets helpPanelWidgets(const FormControls& c)
{
    return {.Frame7 = c.Frame7,
            .Text7 = c.Text7,
            .Frame5 = c.Frame5,
            .Text6 = c.Text6,
            .Frame6 = c.Frame6,
            .Label11 = c.Label11};
}

}  // namespace selvio::app
