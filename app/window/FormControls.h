#pragma once
// Every control of the main window, under its own name, as built once on the window's
// client area. The widgets are owned by Qt's parent chain (the client area); this struct
// only points at them. The record mask (MaskFields) comes first; the load step lays it out.

#include "widgets/PrintWindow.h"
#include "widgets/ResultList.h"
#include "widgets/ChartArea.h"
#include "widgets/Spreadsheet.h"
#include "widgets/FlexGrid.h"
#include "MaskFields.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>

#include <array>

namespace selvio::app {

class WindowUnits;

struct FormControls : MaskFields {
    QLabel* Label7 = nullptr;  // "apri file" notice while no file is open
    QLineEdit* Text1 = nullptr;  // record number

    // Navigation panel and buttons.
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QLabel* Label9 = nullptr;   // record count
    QLabel* Label14 = nullptr;  // current record number

    // Search status.
    QLabel* Label3 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label15 = nullptr;
    QLabel* Label16 = nullptr;
    QLabel* Label17 = nullptr;
    ResultList* List1 = nullptr;
    ResultList* List2 = nullptr;  // keeps its items sorted

    QGroupBox* Frame3 = nullptr;  // "intervallo rekord"
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;

    PrintWindow* Text5 = nullptr;  // print window
    QGroupBox* Frame8 = nullptr;  // "Stampa rekord"
    QLineEdit* Text8 = nullptr;
    QLineEdit* Text9 = nullptr;

    QGroupBox* Frame9 = nullptr;  // "Documento"
    QTextEdit* Textcomunic = nullptr;
    QTextEdit* Textserb = nullptr;  // stored template, never shown

    QGroupBox* Frame10 = nullptr;  // "Preferenze file"
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check3 = nullptr;
    QCheckBox* Check4 = nullptr;

    QGroupBox* Frame1 = nullptr;  // "titolo", the grid's note panel
    QLineEdit* Text10 = nullptr;
    QLineEdit* Text11 = nullptr;  // the grid's cell editor

    FlexGrid* MSFlexGrid1 = nullptr;
    Spreadsheet* Spreadsheet1 = nullptr;
    ChartArea* ChartSpace1 = nullptr;

    QScrollBar* VScroll1 = nullptr;
    QSlider* Slider1 = nullptr;  // horizontal shift of the mask
    QSlider* Slider2 = nullptr;  // vertical scale of the mask, in percent
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;

    QGroupBox* Frame5 = nullptr;  // limits panel
    QPlainTextEdit* Text6 = nullptr;
    QGroupBox* Frame6 = nullptr;  // version panel
    QLabel* Label11 = nullptr;
    QLabel* Image1 = nullptr;
    QGroupBox* Frame7 = nullptr;  // "GUIDA"
    QPlainTextEdit* Text7 = nullptr;
};

// Builds every control on `area` at its starting place, with its caption and object name.
FormControls buildFormControls(QWidget& area, const WindowUnits& units);

}  // namespace selvio::app
