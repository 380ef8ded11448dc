#include "HelpPanels.h"

#include "Formstart.h"
#include "HelpTexts.h"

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

HelpPanels::HelpPanels(Formstart& window) : m_window(window)
{
    FormControls& c = m_window.controls();
    c.Text7->setPlainText(helpText());
    c.Text7->setReadOnly(true);
    c.Text6->setPlainText(limitsText());
    c.Text6->setReadOnly(true);
    c.Label11->setText(versionCaption());
}

void HelpPanels::note_Click()
{
    showWhile(*m_window.controls().Frame7, m_window.isChecked("note"));
}

void HelpPanels::limiti_Click()
{
    showWhile(*m_window.controls().Frame5, m_window.isChecked("limiti"));
}

void HelpPanels::versione_Click()
{
    showWhile(*m_window.controls().Frame6, m_window.isChecked("versione"));
}

void HelpPanels::esci_Click()
{
    // Nothing is asked or saved; the data file is closed and the event loop ends.
    m_window.dataFile().close();
    m_window.hide();
    QCoreApplication::exit(0);
}

}  // namespace selvio::app
