/*
 * Picks the help file for the interface language and hands it to the desktop's opener, with a
 * message as the fallback.
 */
#include "app/ui/CProgramHelp.h"

#include "app/CLanguageDllManager.h"
#include "app/COmnivelApp.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"

#include <system_error>

void CProgramHelp::Show(const COmnivelApp& app)
{
    const std::filesystem::path file =
        CLanguageDllManager::GetHelpFile(app.GetProgramFolder() / "Quarrow.CHM", app.GetLanguageCode());
    // With an error_code, a failed lookup counts as no file instead of throwing.
    std::error_code ignored;
    if (std::filesystem::exists(file, ignored) && app.GetSiblingPrograms().OpenFolderInExplorer(file))
        return;
    ShowMessage("The help file \"" + file.string() + "\" is not installed.", MessageButtons::ok,
                MessageIcon::information);
}

void CProgramHelp::Show(const COmnivelApp& app, std::uint32_t contextId)
{
    LOG_INFO << "Help topic " << contextId;
    Show(app);
}
