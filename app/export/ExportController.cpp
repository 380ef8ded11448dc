/*
 * Lets a search run write records to a new .rec file, steered by three menu items of which ticking
 * one unticks the others. A tick prepares the window through modeToggled; during the run the file
 * writers call back into chooseFile for a name and into fileNotMade on failure. Refusals and
 * failures go through switchOff, which triggers the menu item, so that the handler that prepared
 * the window also restores it. The ticks of sostituisci and cancellarec are read when the file is
 * chosen, so they have to be set before the run reaches that point.
 */
#include "ExportController.h"

#include "platform/Dialogs.h"
#include "core/labels/DataAndCheckFileWrite.h"
#include "core/search/SearchSinks.h"
#include "core/text/Cp1252.h"
#include "core/text/NumberText.h"
#include "core/text/PreparedText.h"
#include "output/QtText.h"
#include "window/FileOpening.h"
#include "window/MenuItems.h"
#include "window/WindowResets.h"
#include "core/workspace/Workspace.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace selvio::app {

namespace {

constexpr std::string_view kEmptyMatrixWarning = " Attenzione !! Matrice di stampa vuota";
constexpr std::string_view kOverwriteTitle = "Attenzione!!";

// The menus an export mode holds back while it is on.
constexpr std::array kHeldMenus = {MenuName::stat, MenuName::stampa, MenuName::documento, MenuName::impostadoc,
                                   MenuName::preferenze};
constexpr std::array kModes = {MenuName::creamat1, MenuName::creamat2, MenuName::creamatutto};

}  // namespace

ExportController::ExportController(const ExportWidgets& widgets, MenuItems& menus, Workspace& workspace,
                                   platform::Dialogs& dialogs, WindowResets& resets)
    : m_widgets(widgets), m_menus(menus), m_workspace(workspace), m_dialogs(dialogs), m_resets(resets)
{
    m_menus.bind(MenuName::creamat1, this, &ExportController::creamat1_Click);
    m_menus.bind(MenuName::creamat2, this, &ExportController::creamat2_Click);
    m_menus.bind(MenuName::creamatutto, this, &ExportController::creamatutto_Click);
    m_menus.bind(MenuName::sostituisci, this, &ExportController::sostituisci_Click);
    m_menus.bind(MenuName::cancellarec, this, &ExportController::cancellarec_Click);
}

// Hands out pointers to this controller's own writers, so the controller must outlive the run that
// uses the sinks.
void ExportController::contribute(search::SearchSinks& sinks)
{
    sinks.matrixFile = &m_matrix;
    sinks.searchFieldsFile = &m_searchFields;
    sinks.allFieldsFile = &m_allFields;
}

void ExportController::creamat1_Click()
{
    modeToggled(MenuName::creamat1);
}

void ExportController::creamat2_Click()
{
    modeToggled(MenuName::creamat2);
}

void ExportController::creamatutto_Click()
{
    modeToggled(MenuName::creamatutto);
}

// Called after the item's check mark has changed. Unticked, it releases the held menus and
// restores the menu title; ticked, it clears the other modes first and then holds the menus back.
void ExportController::modeToggled(MenuName mode)
{
    const ExportWidgets& c = m_widgets;
    // Disabling the two change commands also unticks them. chooseFile reads their ticks in every
    // mode, so a tick left over from creamatutto would otherwise be passed on with a matrix or
    // search-fields export.
    const auto setChanges = [this](bool enabled) {
        for (MenuName change : {MenuName::cancellarec, MenuName::sostituisci}) {
            m_menus.setEnabled(change, enabled);
            if (!enabled)
                m_menus.setChecked(change, false);
        }
    };
    if (!m_menus.isChecked(mode)) {
        m_menus.setAllEnabled(kHeldMenus, true);
        setChanges(false);
        m_menus.action(MenuName::esporta)->setText(QStringLiteral("Esporta/Importa"));
        return;
    }
    for (MenuName other : kModes)
        if (other != mode)
            m_menus.setChecked(other, false);
    m_menus.setChecked(MenuName::Importa, false);
    m_menus.setAllEnabled(kHeldMenus, false);
    c.Check3->setChecked(false);
    m_menus.action(MenuName::esporta)->setText(QStringLiteral("ESPORTA/IMPORTA"));
    // Replacing and deleting are offered only with creamatutto; entering either of the other modes
    // clears them.
    setChanges(mode == MenuName::creamatutto);
    if (mode != MenuName::creamat1)
        c.Frame10->hide();
    // This is only a warning: the mode stays on, so the matrix can still be filled before the
    // search.
    if (mode == MenuName::creamat1 && m_workspace.print.numCampiMatrice == 0)
        m_dialogs.message(kEmptyMatrixWarning, platform::Icon::Exclamation, platform::Buttons::Ok);
}

// Switching on prepares the mask for typing replacement texts; switching off resets it through
// azzeravar and cancella.
void ExportController::sostituisci_Click()
{
    if (!m_menus.isChecked(MenuName::sostituisci)) {
        m_resets.azzeravar();
        m_resets.cancella();
        return;
    }
    // The focus moves before the box below is disabled, because Qt would otherwise pass the focus
    // of a disabled box to a widget of its own choice.
    m_widgets.Command1->setFocus();
    const int last = m_workspace.search.ultimoCampo;
    // The bounds keep a last field of 0, or one beyond the mask's slots, from reaching text2.
    if (last >= 1 && last < kMaskSlots)
        m_widgets.mask->text2(last)->setEnabled(false);
}

// A tick has no immediate effect, as chooseFile reads it later; only unticking resets the search
// and the mask.
void ExportController::cancellarec_Click()
{
    if (m_menus.isChecked(MenuName::cancellarec))
        return;
    m_resets.azzeravar();
    m_resets.cancella();
}

void ExportController::switchOff(MenuName mode)
{
    // Triggering a checkable action toggles it, so without this test a mode that is off would be
    // switched on.
    if (m_menus.isChecked(mode))
        m_menus.action(mode)->trigger();
}

MenuName ExportController::modeItem(recexport::ExportMode mode) const
{
    switch (mode) {
    case recexport::ExportMode::matrix:
        return MenuName::creamat1;
    case recexport::ExportMode::searchFields:
        return MenuName::creamat2;
    case recexport::ExportMode::allFields:
        // Leaves the switch for the shared return below, which gives the function a value on every
        // path.
        break;
    }
    return MenuName::creamatutto;
}

// Stops at the first field whose text does not fit, names it by number and switches the mode off.
// For example, "€" passes because Windows-1252 has it, while "Ł" in field 3 gives a message for
// "campo 3".
bool ExportController::replacementsFit(MenuName mode)
{
    // The replacement texts were kept in Windows-1252 as typed; the boxes still hold what
    // the user typed, so a character the set lacks is caught here.
    for (int i = 1; i <= m_workspace.numCampi && i < kMaskSlots; ++i) {
        // A blank stored text is passed over, so a box without a replacement text cannot stop the
        // export.
        if (text::trimBlanks(m_workspace.output.testoSostituito[i]).empty())
            continue;
        auto exact = text::utf8ToCp1252Exact(toUtf8(m_widgets.mask->text2(i)->text()));
        if (exact)
            continue;
        m_dialogs.message("Errore!! testo sostitutivo del campo " + text::decimalText(static_cast<long long>(i)) +
                              ": " + exact.error().message,
                          platform::Icon::Critical, platform::Buttons::Ok);
        switchOff(mode);
        return false;
    }
    return true;
}

// Asks in a fixed order: replacement texts, file name, suitability of the target, overwriting.
// Each refusal switches the mode off and returns no choice, so a caller that gets nullopt must not
// write.
std::optional<recexport::ExportChoice> ExportController::chooseFile(recexport::ExportMode mode, const Workspace& ws)
{
    const MenuName item = modeItem(mode);
    // The ticks are copied before any question is asked, because switching the mode off unticks
    // both commands.
    const recexport::RecordChanges changes{.replaceFields = m_menus.isChecked(MenuName::sostituisci),
                                           .markDeleted = m_menus.isChecked(MenuName::cancellarec)};
    if (mode == recexport::ExportMode::allFields && changes.replaceFields && !replacementsFit(item))
        return std::nullopt;

    platform::FileDialogRequest request;
    request.filter = kOpenFilter;
    // A base name "dati" is offered as "dati.Sel.rec".
    request.fileName = ws.nomeFileBase + ".Sel.rec";
    const std::optional<std::string> chosen = m_dialogs.saveFile(request);
    if (!chosen) {
        switchOff(item);
        return std::nullopt;
    }
    // Checked before the overwrite question, so the user is not asked to replace a file that would
    // be refused anyway.
    if (auto checked = recexport::checkTarget(ws, mode, *chosen); !checked) {
        m_dialogs.message(checked.error().message, platform::Icon::Critical, platform::Buttons::Ok);
        switchOff(item);
        return std::nullopt;
    }
    // The new file's check file is written or removed with it: with no file of the chosen
    // name, one of its check file's name is asked about in the same words.
    std::optional<std::string> replaced;
    if (recexport::fileExists(*chosen))
        replaced = *chosen;
    else
        replaced = labels::checkFileBesideOutput(*chosen);
    if (replaced) {
        const platform::Answer answer =
            m_dialogs.message("il file " + *replaced + " esiste già ...sovrascrivere il file esistente?",
                              platform::Icon::Exclamation, platform::Buttons::YesNo, kOverwriteTitle);
        if (answer != platform::Answer::Yes)
            for (MenuName on : {MenuName::creamatutto, MenuName::creamat1, MenuName::creamat2})
                switchOff(on);
    }
    // A refused overwrite ends here, since the loop above has unticked the item.
    if (!m_menus.isChecked(item))
        return std::nullopt;
    return recexport::ExportChoice{*chosen, changes};
}

void ExportController::fileNotMade(recexport::ExportMode mode, std::string_view message)
{
    m_dialogs.message(message, platform::Icon::Critical, platform::Buttons::Ok);
    // The message comes first; the mode is then switched off, which also frees the held menus.
    switchOff(modeItem(mode));
}

}  // namespace selvio::app
