#pragma once

// The viewer's branding. An OEM library beside the program (Tracent_OEM_Resource.so, opened by its
// full path only) replaces the product name, the company and product-family texts, the recorder
// file extensions and their dialog pattern, the main icon and the logo; without it they come from
// the program's own resources. The items are read once at start-up and kept.

#include "platform/ResourceModule.h"
#include "viewer/CDatenVerwaltung.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class COemBranding
{
public:
    static constexpr const char* OEM_LIBRARY = "Tracent_OEM_Resource.so";
    static constexpr std::uint32_t IDI_MAIN = 128;
    static constexpr std::uint32_t IDB_LOGO_RELEASED = 172;
    static constexpr std::uint32_t IDB_LOGO = 197;

    // Reads the items from the OEM library in programFolder when it is there, else from the
    // active resources; releasedInstallation chooses the logo. The active resource module is the
    // same afterwards.
    void Load(const std::filesystem::path& programFolder, bool releasedInstallation);
    // Makes the OEM library the active resource module; false when there is none.
    bool SelectOemResources();
    // Makes the saved resource module active again.
    void RestoreResources();
    // The module to return to after the OEM library: start-up hands over the language library's.
    void SetSavedResources(std::shared_ptr<const CResourceModule> module) { m_Saved = std::move(module); }

    // What the data manager takes of the branding.
    dt_viewer_branding GetBranding() const;

    const std::string& GetApplicationName() const { return m_ApplicationName; }
    const std::string& GetProductFamily() const { return m_ProductFamily; }
    const std::string& GetCompany() const { return m_Company; }
    const std::string& GetCompanyShortName() const { return m_CompanyShortName; }
    const std::string& GetBrandText() const { return m_BrandText; }
    const std::array<std::string, 3>& GetExtensions() const { return m_Extensions; }
    const std::string& GetRecorderPattern() const { return m_RecorderPattern; }
    // Image files' bytes (PNG); empty when the resource is missing.
    const std::vector<std::uint8_t>& GetIcon() const { return m_Icon; }
    const std::vector<std::uint8_t>& GetLogo() const { return m_Logo; }
    bool IsOemInUse() const { return m_OemInUse; }

private:
    // With the OEM library a text or image it lacks stays empty, as it would with its resources
    // selected; without it the active module and the English resources serve.
    std::string Text(std::uint32_t id) const;
    std::vector<std::uint8_t> Image(std::uint32_t kind, std::uint32_t id) const;

    std::shared_ptr<const CResourceModule> m_Saved;
    std::shared_ptr<const CResourceModule> m_Oem;
    std::string m_ApplicationName;
    std::string m_ProductFamily;
    std::string m_Company;
    std::string m_CompanyShortName;
    std::string m_BrandText;
    std::array<std::string, 3> m_Extensions;
    std::string m_RecorderPattern;
    std::vector<std::uint8_t> m_Icon;
    std::vector<std::uint8_t> m_Logo;
    bool m_OemInUse = false;
};
