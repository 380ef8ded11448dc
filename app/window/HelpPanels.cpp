#include "HelpPanels.h"

#include "FormControls.h"
#include "HelpTexts.h"
#include "MenuItems.h"
#include "workspace/DataChannel.h"

#include <QCoreApplication>

namespace selvio::app {

namespace {

void showWhile(QWidget& panel, bool checked)
{
    panel.setVisible(checked);
    if (checked)
        panel.raise();
}

}  // namespace

HelpPanels::HelpPanels(QWidget& window, FormControls& controls, MenuItems& menus,
                       DataChannel& dataFile)
    : m_window(window), m_controls(controls), m_menus(menus), m_dataFile(dataFile)
{
    m_controls.Text7->setPlainText(helpText());
    m_controls.Text7->setReadOnly(true);
    m_controls.Text6->setPlainText(limitsText());
    m_controls.Text6->setReadOnly(true);
    m_controls.Label11->setText(versionCaption());

    m_menus.bind(MenuName::note, this, &HelpPanels::note_Click);
    m_menus.bind(MenuName::limiti, this, &HelpPanels::limiti_Click);
    m_menus.bind(MenuName::versione, this, &HelpPanels::versione_Click);
    m_menus.bind(MenuName::esci, this, &HelpPanels::esci_Click);
}

void HelpPanels::note_Click()
{
    showWhile(*m_controls.Frame7, m_menus.isChecked(MenuName::note));
}

void HelpPanels::limiti_Click()
{
    showWhile(*m_controls.Frame5, m_menus.isChecked(MenuName::limiti));
}

void HelpPanels::versione_Click()
{
    showWhile(*m_controls.Frame6, m_menus.isChecked(MenuName::versione));
}

void HelpPanels::esci_Click()
{
    // Nothing is asked or saved; the data file is closed and the event loop ends.
    m_dataFile.close();
    m_window.hide();
    QCoreApplication::exit(0);
}

}  // namespace selvio::app
