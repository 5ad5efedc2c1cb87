/*
 * Collects the program's names, file extensions, icons and logo, from an OEM library when one
 * loads and otherwise from the ordinary resources. Load copies them into members, so later readers
 * do not depend on which resource module is active. Selecting and restoring afterwards switch only
 * that module: the base one is what Load found active, or what SetBaseResources put in its place.
 * Whether an OEM library was loaded also decides which product lines are enabled.
 */
#include "app/COemResources.h"

#include "platform/Log.h"
#include "platform/ResourceTable.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

// With the OEM library a text or image it lacks stays empty, as it would with its resources
// selected; without it the active module and the English resources serve.
std::string COemResources::Text(std::uint32_t id) const
{
    if (m_OemLibrary)
        return std::string(m_OemLibrary->FindString(id).value_or(""));
    return LoadString(id);
}

std::vector<std::uint8_t> COemResources::Image(std::uint32_t kind, std::uint32_t id) const
{
    if (m_OemLibrary)
    {
        const std::vector<std::uint8_t>* image = m_OemLibrary->FindImage(kind, id);
        return image != nullptr ? *image : std::vector<std::uint8_t>();
    }
    return LoadImage(kind, id);
}

void COemResources::Load(const std::filesystem::path& programFolder, bool releasedInstallation)
{
    // The active module must be remembered before the OEM library is selected below, or the end of
    // Load could not return to it.
    m_hBaseResources = GetResourceModule();
    const std::filesystem::path file = programFolder / OEM_LIBRARY;
    std::error_code missing;
    // With an error code, exists answers false on failure instead of throwing, so a folder that
    // cannot be examined counts as having no library.
    if (!programFolder.empty() && std::filesystem::exists(file, missing))
    {
        std::string error;
        // No version check is asked for here, whereas the language libraries are loaded with
        // VersionCheck::build.
        m_OemLibrary = CResourceModule::Load(file, CResourceModule::VersionCheck::none, error);
        if (m_OemLibrary)
            m_bOemLibraryLoaded = true;
        else
            LOG_WARNING << "The OEM library is not used: " << error;
    }
    if (m_OemLibrary)
        SetResourceModule(m_OemLibrary);

    // An OEM library without an application name keeps the program's: the name is the settings key.
    m_strApplicationName = Text(IDS_APP_TITLE);
    if (m_strApplicationName.empty())
        m_strApplicationName = LoadString(IDS_APP_TITLE);

    m_strProductFamily = Text(IDS_PRODUCT_FAMILY);
    m_strProductFamily2 = Text(IDS_PRODUCT_FAMILY2);
    m_strMakerName = Text(IDS_MAKER_NAME);
    m_strProductLineName = m_strProductFamily.empty() ? m_strMakerName : m_strProductFamily;
    m_strViewerTitle = Text(IDS_VIEWER_TITLE);
    m_strViewerName = Text(IDS_VIEWER_NAME);
    m_strParameterExtension = Text(IDS_PARAMETER_EXTENSION);
    m_strDisturbanceExtension = Text(IDS_DISTURBANCE_EXTENSION);
    m_strStartRecorderExtension = Text(IDS_START_RECORDER_EXTENSION);
    m_strTrendRecorderExtension = Text(IDS_TREND_RECORDER_EXTENSION);
    m_strPageExtension = Text(IDS_PAGE_EXTENSION);
    m_strScadaMapExtension = Text(IDS_SCADA_MAP_EXTENSION);
    m_strDefaultRasEntry = Text(IDS_DEFAULT_RAS_ENTRY);

    // Only the presence of the splash image is kept; its bytes are dropped again.
    m_bHasSplash = !Image(RESOURCE_BITMAP, IDB_SPLASH).empty();
    m_hIconMain = Image(RESOURCE_ICON, IDI_MAINFRAME);
    m_hIcon504 = Image(RESOURCE_ICON, IDI_CONNECTION_SETTINGS);
    m_hIcon506 = Image(RESOURCE_ICON, IDI_CONNECTION_SETTINGS2);
    m_hIcon464 = Image(RESOURCE_ICON, IDI_DEVICE_FAMILY);
    m_Logo = Image(RESOURCE_BITMAP, releasedInstallation ? IDB_LOGO_RELEASED : IDB_LOGO);

    SetResourceModule(m_hBaseResources);
}

bool COemResources::SelectOemResources()
{
    if (!m_OemLibrary)
        return false;
    SetResourceModule(m_OemLibrary);
    m_bOemLibraryLoaded = true;
    return true;
}

void COemResources::RestoreBaseResources()
{
    SetResourceModule(m_hBaseResources);
}

void COemResources::SetBaseResources(std::shared_ptr<const CResourceModule> module)
{
    // Only the remembered module changes; the active one stays until RestoreBaseResources is
    // called.
    m_hBaseResources = std::move(module);
}

std::string COemResources::GetProductLineName(int productLine, bool dataOfFileFamily5) const
{
    switch (productLine)
    {
    case 1:
        return "TML3/SL";
    case 2:
        return "Tormalyn";
    case 3:
        return "Zu";
    case 7:
        return dataOfFileFamily5 ? "Tormalyn" : m_strProductLineName;
    default:
        return m_strProductLineName;
    }
}

bool COemResources::IsProductLineEnabled(int productLine) const
{
    switch (productLine)
    {
    case 0:
    case 1:
        return !m_bOemLibraryLoaded;
    case 2:
    case 4:
        return true;
    default:
        return false;
    }
}
