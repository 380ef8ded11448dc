/*
 * Fills the three help panels at construction and binds the menu items that open them. Each panel
 * handler reads only its own item's check state, so the panels stay independent. The exit handler
 * shuts the channel, hides the window, then stops the event loop.
 */
#include "HelpPanels.h"

#include "HelpTexts.h"
#include "MenuItems.h"
#include "core/workspace/DataChannel.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>

namespace selvio::app {

namespace {

void showWhile(QWidget& panel, bool checked)
{
    // A panel being opened is raised above its sibling widgets; hiding needs no change of
    // stacking.
    panel.setVisible(checked);
    if (checked)
        panel.raise();
}

}  // namespace

// The text widgets are dereferenced here and the frames on later clicks, so no pointer in `panels`
// may be null.
HelpPanels::HelpPanels(QWidget& window, const HelpPanelWidgets& panels, MenuItems& menus, DataChannel& dataFile)
    : m_window(window), m_panels(panels), m_menus(menus), m_dataFile(dataFile)
{
    m_panels.Text7->setPlainText(helpText());
    m_panels.Text7->setReadOnly(true);
    m_panels.Text6->setPlainText(limitsText());
    m_panels.Text6->setReadOnly(true);
    m_panels.Label11->setText(versionCaption());

    m_menus.bind(MenuName::note, this, &HelpPanels::note_Click);
    m_menus.bind(MenuName::limiti, this, &HelpPanels::limiti_Click);
    m_menus.bind(MenuName::versione, this, &HelpPanels::versione_Click);
    m_menus.bind(MenuName::esci, this, &HelpPanels::esci_Click);
}

void HelpPanels::note_Click()
{
    showWhile(*m_panels.Frame7, m_menus.isChecked(MenuName::note));
}

void HelpPanels::limiti_Click()
{
    showWhile(*m_panels.Frame5, m_menus.isChecked(MenuName::limiti));
}

void HelpPanels::versione_Click()
{
    showWhile(*m_panels.Frame6, m_menus.isChecked(MenuName::versione));
}

void HelpPanels::esci_Click()
{
    // Nothing is asked or saved; the data file is closed and the event loop ends.
    m_dataFile.close();
    m_window.hide();
    // exit() only tells the event loop to stop; control still returns through this handler to its
    // caller.
    QCoreApplication::exit(0);
}

}  // namespace selvio::app
