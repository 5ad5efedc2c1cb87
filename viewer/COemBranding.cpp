/*
 * Reads the branding items from the OEM library if it loads, otherwise from the active resources,
 * and keeps copies that the getters and GetBranding hand out. Load makes the OEM module active
 * while it reads and then restores the module it found. SelectOemResources and RestoreResources
 * repeat that switch on demand and belong together as a pair.
 */
#include "viewer/COemBranding.h"

#include "platform/Log.h"
#include "platform/ResourceTable.h"
#include "platform/Resources.h"
#include "viewer/ViewerStringIds.h"

#include <system_error>

using namespace Viewer;

std::string COemBranding::Text(std::uint32_t id) const
{
    if (m_Oem)
        return std::string(m_Oem->FindString(id).value_or(""));
    return LoadString(id);
}

std::vector<std::uint8_t> COemBranding::Image(std::uint32_t kind, std::uint32_t id) const
{
    // The OEM library's image first, then the program's.
    if (m_Oem)
        if (const std::vector<std::uint8_t>* image = m_Oem->FindImage(kind, id))
            return *image;
    return LoadImage(kind, id);
}

void COemBranding::Load(const std::filesystem::path& programFolder, bool releasedInstallation)
{
    m_Saved = GetResourceModule();
    m_Oem.reset();
    m_OemInUse = false;
    const std::filesystem::path file = programFolder / OEM_LIBRARY;
    std::error_code missing;
    // An empty folder would leave a bare file name, which would be looked up in the current
    // directory. The error_code overload makes a failed lookup count as a missing library instead
    // of throwing.
    if (!programFolder.empty() && std::filesystem::exists(file, missing))
    {
        std::string error;
        m_Oem = CResourceModule::Load(file, CResourceModule::VersionCheck::none, error);
        if (m_Oem)
            m_OemInUse = true;
        else
            LOG_WARNING << "The OEM library is not used: " << error;
    }
    if (m_Oem)
        SetResourceModule(m_Oem);
    // An OEM library without a product name keeps the program's: the name is the settings key.
    m_ApplicationName = Text(IDS_APP_TITLE);
    if (m_ApplicationName.empty())
        m_ApplicationName = LoadString(IDS_APP_TITLE);
    m_ProductFamily = Text(IDS_PRODUCT_FAMILY);
    m_Company = Text(IDS_COMPANY);
    m_CompanyShortName = Text(IDS_COMPANY_SHORT_NAME);
    // The product family stands for the brand, and the company's full name only where the family
    // is empty.
    m_BrandText = m_ProductFamily.empty() ? m_Company : m_ProductFamily;
    m_Extensions = {Text(IDS_FIRST_RECORDER_EXTENSION), Text(IDS_SECOND_RECORDER_EXTENSION),
                    Text(IDS_THIRD_RECORDER_EXTENSION)};
    m_RecorderPattern = Text(IDS_FILTER_ALL_RECORDER_PATTERN);
    m_Icon = Image(RESOURCE_ICON, IDI_MAIN);
    m_Logo = Image(RESOURCE_BITMAP, releasedInstallation ? IDB_LOGO_RELEASED : IDB_LOGO);
    // Nothing between the switch to the OEM module and this line may return early, or that module
    // would stay active.
    SetResourceModule(m_Saved);
}

bool COemBranding::SelectOemResources()
{
    if (!m_Oem)
        return false;
    SetResourceModule(m_Oem);
    return true;
}

void COemBranding::RestoreResources()
{
    SetResourceModule(m_Saved);
}

dt_viewer_branding COemBranding::GetBranding() const
{
    dt_viewer_branding branding;
    // The short name goes into companyName; the full one goes into companyText.
    branding.companyName = m_CompanyShortName;
    branding.productFamily = m_ProductFamily;
    branding.companyText = m_Company;
    branding.brandText = m_BrandText;
    branding.extensions = m_Extensions;
    branding.recorderPattern = m_RecorderPattern;
    branding.restricted = m_OemInUse;
    return branding;
}
