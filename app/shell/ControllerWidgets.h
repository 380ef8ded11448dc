#pragma once
// The widgets each controller gets, taken from the window's controls: one function per
// controller, so a controller sees only what it uses and the window says in one place
// which controls go where. The widgets stay the window's.

#include "document/DocumentCommands.h"
#include "export/ExportController.h"
#include "export/PackageExportController.h"
#include "stats/CodebookController.h"
#include "office/SpreadsheetController.h"
#include "print/PrintCommands.h"
#include "print/PrinterCommands.h"
#include "search/SearchController.h"
#include "stats/GridInteraction.h"
#include "stats/StatisticsController.h"
#include "window/DisplayPreferences.h"
#include "window/FileOpening.h"
#include "window/FormControls.h"
#include "window/HelpPanels.h"
#include "window/Navigation.h"
#include "window/WindowResets.h"

namespace selvio::app {

ResetWidgets resetWidgets(const FormControls& c);
FileOpeningWidgets fileOpeningWidgets(const FormControls& c);
NavigationWidgets navigationWidgets(const FormControls& c);
SearchWidgets searchWidgets(const FormControls& c);
SpreadsheetWidgets spreadsheetWidgets(const FormControls& c);
ExportWidgets exportWidgets(const FormControls& c);
PackageExportWidgets packageExportWidgets(const FormControls& c);
CodebookWidgets codebookWidgets(const FormControls& c);
PrintWidgets printWidgets(const FormControls& c);
DocumentWidgets documentWidgets(const FormControls& c);
StatisticsWidgets statisticsWidgets(const FormControls& c);
PrinterWidgets printerWidgets(const FormControls& c);
GridWidgets gridWidgets(const FormControls& c);
DisplayPreferenceWidgets displayPreferenceWidgets(const FormControls& c);
HelpPanelWidgets helpPanelWidgets(const FormControls& c);

}  // namespace selvio::app
