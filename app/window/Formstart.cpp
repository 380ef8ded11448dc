/*
 * Assembles the main window: controls and menu actions first, then the controllers that work on
 * them, then the signal connections, and last the load step that lays the window out. Controllers
 * are handed the window or one another by reference, so their creation order follows those
 * dependencies. Menu items are reached by name through m_actions, and mask fields by slot number
 * through text2 and label2.
 */
#include "Formstart.h"

#include "ControlDragging.h"
#include "DisplayColours.h"
#include "DisplayPreferences.h"
#include "EpiDataLaunch.h"
#include "FileOpening.h"
#include "HelpPanels.h"
#include "Navigation.h"
#include "WindowDrops.h"
#include "MaskArea.h"
#include "MenuBuilder.h"
#include "search/SearchController.h"
#include "text/QtText.h"

#include <QAction>
#include <QMenuBar>

namespace selvio::app {

namespace {

constexpr double kClientWidth = 128;
constexpr double kClientHeight = 45;

// For example, "ric" and 3 give "ric(3)", the key under which the action is looked up.
QString indexedName(const char* array, int i)
{
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(array)).arg(i);
}

}  // namespace

Formstart::Formstart(platform::Dialogs& dialogs, platform::Clipboard& clipboard, platform::Launcher& launcher,
                     QWidget* parent)
    : QMainWindow(parent),
      m_dialogs(dialogs),
      m_clipboard(clipboard),
      m_launcher(launcher),
      m_units(WindowUnits::forWidget(*this))
{
    setObjectName(QStringLiteral("Formstart"));
    m_area = new MaskArea(this);
    m_area->setObjectName(QStringLiteral("maskArea"));
    setCentralWidget(m_area);
    m_controls = buildFormControls(*m_area, m_units);
    m_actions = buildMenuBar(*menuBar(), menuTable());
    // The menu bar takes its height from the window, so that height is added to keep 45 units for
    // the client area.
    resize(m_units.x(kClientWidth), m_units.y(kClientHeight) + menuBar()->sizeHint().height());

    // DisplayColours goes into FileOpening, and FileOpening and EpiDataLaunch go into Navigation,
    // so these lines cannot be reordered freely.
    m_displayColours = std::make_unique<DisplayColours>(*this, m_workspace);
    m_fileOpening = std::make_unique<FileOpening>(*this, m_workspace, m_dataFile, m_dialogs, *m_displayColours);
    m_epiDataLaunch = std::make_unique<EpiDataLaunch>(*this);
    m_navigation = std::make_unique<Navigation>(*this, *m_fileOpening, *m_epiDataLaunch);
    m_search = std::make_unique<SearchController>(*this, *m_fileOpening);
    m_displayPreferences = std::make_unique<DisplayPreferences>(*this);
    m_helpPanels = std::make_unique<HelpPanels>(*this);
    const FormControls& c = m_controls;
    m_controlDragging = std::make_unique<ControlDragging>(std::initializer_list<QWidget*>{
        c.Frame3, c.Frame8, c.Frame9, c.Frame10, c.Frame5, c.Frame6, c.Frame7, c.List1, c.List2});
    m_windowDrops = std::make_unique<WindowDrops>(*this, *m_fileOpening);
    connectHandlers();
    m_fileOpening->Form_Load();
}

// Defined here, where the controller types are complete, as unique_ptr needs in order to delete
// them. The controllers go before the child widgets, which Qt deletes in the base class
// destructor.
Formstart::~Formstart() = default;

void Formstart::connectHandlers()
{
    // action returns null for a name that m_actions lacks; connect then warns and makes no
    // connection, so a misspelt name shows up as a dead menu item.
    connect(action("aprifile"), &QAction::triggered, this, [this] { m_fileOpening->aprifile_Click(); });
    connect(action("esci"), &QAction::triggered, this, [this] { m_helpPanels->esci_Click(); });
    // toggled also fires when code changes the mark, not just on a click.
    connect(m_controls.Check1, &QCheckBox::toggled, this, [this] { m_displayColours->Check1_Click(); });

    Navigation* nav = m_navigation.get();
    connect(m_controls.Command1, &QPushButton::clicked, nav, &Navigation::Command1_Click);
    connect(m_controls.Command2, &QPushButton::clicked, nav, &Navigation::Command2_Click);
    connect(m_controls.Timer1, &QTimer::timeout, nav, &Navigation::Timer1_Timer);
    connect(m_controls.Timer2, &QTimer::timeout, nav, &Navigation::Timer2_Timer);
    // textEdited fires for typing but not for setText, so a record number written by code does not
    // come back here as a user's entry.
    connect(m_controls.Text1, &QLineEdit::textEdited, nav, &Navigation::Text1_Change);
    connect(m_controls.Text1, &QLineEdit::returnPressed, nav, &Navigation::Text1_KeyPress);
    // valueChanged also fires for changes made by code, among them a value Qt moves when the range
    // shrinks.
    connect(m_controls.VScroll1, &QScrollBar::valueChanged, nav, &Navigation::VScroll1_Change);
    connect(m_controls.Slider1, &QSlider::valueChanged, nav, &Navigation::Slider1_Change);
    connect(m_controls.Slider2, &QSlider::valueChanged, nav, &Navigation::Slider2_Change);
    connect(action("EpiData"), &QAction::triggered, this, [this] { m_epiDataLaunch->EpiData_Click(); });
    connect(action("compEpidat"), &QAction::triggered, this, [this] { m_displayPreferences->compEpidat_Click(); });
    connect(action("preferenze"), &QAction::triggered, this, [this] { m_displayPreferences->preferenze_Click(); });
    connect(action("adatta600"), &QAction::triggered, this, [this] { m_displayPreferences->adatta600_Click(); });
    connect(action("note"), &QAction::triggered, this, [this] { m_helpPanels->note_Click(); });
    connect(action("limiti"), &QAction::triggered, this, [this] { m_helpPanels->limiti_Click(); });
    connect(action("versione"), &QAction::triggered, this, [this] { m_helpPanels->versione_Click(); });
}

QLineEdit* Formstart::text2(int i) const
{
    return m_controls.Text2[maskSlot(i)];
}

QLabel* Formstart::label2(int i) const
{
    return m_controls.Label2[maskSlot(i)];
}

QAction* Formstart::action(std::string_view name) const
{
    return m_actions.value(fromUtf8(name));
}

QAction* Formstart::ric(int i) const
{
    return m_actions.value(indexedName("ric", i));
}

QAction* Formstart::ric2(int i) const
{
    return m_actions.value(indexedName("ric2", i));
}

bool Formstart::isChecked(std::string_view name) const
{
    const QAction* item = action(name);
    // An unknown name reads as unchecked; the two setters below silently ignore one.
    return item && item->isChecked();
}

void Formstart::setChecked(std::string_view name, bool checked)
{
    if (QAction* item = action(name))
        item->setChecked(checked);
}

void Formstart::setEnabled(std::string_view name, bool enabled)
{
    if (QAction* item = action(name))
        item->setEnabled(enabled);
}

}  // namespace selvio::app
