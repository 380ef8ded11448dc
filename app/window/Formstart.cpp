#include "Formstart.h"

#include "DisplayColours.h"
#include "FileOpening.h"
#include "MaskArea.h"
#include "MenuBuilder.h"
#include "text/QtText.h"

#include <QAction>
#include <QMenuBar>

namespace selvio::app {

namespace {

constexpr double kClientWidth = 128;
constexpr double kClientHeight = 45;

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
    resize(m_units.x(kClientWidth), m_units.y(kClientHeight) + menuBar()->sizeHint().height());

    m_displayColours = std::make_unique<DisplayColours>(*this, m_workspace);
    m_fileOpening = std::make_unique<FileOpening>(*this, m_workspace, m_dataFile, m_dialogs, *m_displayColours);
    connectHandlers();
    m_fileOpening->Form_Load();
}

Formstart::~Formstart() = default;

void Formstart::connectHandlers()
{
    connect(action("aprifile"), &QAction::triggered, this, [this] { m_fileOpening->aprifile_Click(); });
    connect(action("esci"), &QAction::triggered, this, &QWidget::close);
    connect(m_controls.Check1, &QCheckBox::toggled, this, [this] { m_displayColours->Check1_Click(); });
}

QLineEdit* Formstart::text2(int i) const
{
    return m_controls.Text2.at(static_cast<std::size_t>(i));
}

QLabel* Formstart::label2(int i) const
{
    return m_controls.Label2.at(static_cast<std::size_t>(i));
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
