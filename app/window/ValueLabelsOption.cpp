/*
 * Ties a menu item to the value labels in the mask and words the warning for a check file that
 * could not be used. beforeOpen and afterOpen go around each open: the first clears the option,
 * the second reads the workspace's new check file to enable the item and show a problem.
 */
#include "ValueLabelsOption.h"

#include "MaskValueLabels.h"
#include "MenuItems.h"
#include "platform/Dialogs.h"
#include "core/labels/CheckFileBeside.h"
#include "core/text/NumberText.h"
#include "core/workspace/Workspace.h"

#include <filesystem>
#include <string>

namespace selvio::app {

namespace {

// The check file the open read: the first of its two names that is there.
std::string checkFileOf(const std::string& dataFile)
{
    for (const std::string& name : labels::checkFileNames(dataFile)) {
        // With the error code, a name that cannot be examined counts as absent instead of
        // throwing.
        std::error_code ec;
        if (std::filesystem::exists(name, ec))
            return name;
    }
    return labels::checkFileName(dataFile);
}

constexpr const char* kOpensWithout = ": il file si apre senza etichette dei valori.";

}  // namespace

std::string checkFileProblemMessage(const Workspace& ws)
{
    if (ws.nomeFile.empty())
        return {};
    // Tested before understood(), so an unreadable file is reported with its reason and not with a
    // line number.
    if (!ws.checkFileUnread.empty())
        return "Attenzione !! Il file di controllo " + checkFileOf(ws.nomeFile) + " non si può leggere (" +
               ws.checkFileUnread + ")" + kOpensWithout;
    if (!ws.checkFile.understood())
        return "Attenzione !! Il file di controllo " + checkFileOf(ws.nomeFile) + " non è compreso alla riga " +
               text::decimalText(static_cast<long long>(ws.checkFile.problemLine)) + kOpensWithout;
    return {};
}

ValueLabelsOption::ValueLabelsOption(MenuItems& menus, const Workspace& workspace, platform::Dialogs& dialogs,
                                     MaskValueLabels& mask)
    : m_menus(menus), m_workspace(workspace), m_dialogs(dialogs), m_mask(mask)
{
    m_menus.bind(MenuName::etichette, this, &ValueLabelsOption::etichette_Click);
}

void ValueLabelsOption::etichette_Click()
{
    m_mask.setShown(m_menus.isChecked(MenuName::etichette));
}

void ValueLabelsOption::beforeOpen()
{
    m_menus.setChecked(MenuName::etichette, false);
    m_menus.setEnabled(MenuName::etichette, false);
    // The mask is told directly, so this does not depend on setChecked reaching etichette_Click.
    m_mask.setShown(false);
}

void ValueLabelsOption::afterOpen()
{
    // Only enabled: the mark stays off until the user sets it.
    m_menus.setEnabled(MenuName::etichette, m_workspace.checkFile.labels.hasLabels());
    if (const std::string message = checkFileProblemMessage(m_workspace); !message.empty())
        m_dialogs.message(message, platform::Icon::Exclamation, platform::Buttons::Ok);
}

}  // namespace selvio::app
