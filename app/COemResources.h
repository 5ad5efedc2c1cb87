#pragma once

// The branding of the program. An optional OEM library beside the program
// (Omnivel_OEM_Resource.so) overrides the application name, the product and maker names, the names
// of the recorder viewer and of the default dial-up entry, the file extensions of the newer relay
// family, the icons and the bitmaps. Without it they come from the program's own resources.

#include "platform/ResourceModule.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class COemResources
{
public:
    static constexpr const char* OEM_LIBRARY = "Omnivel_OEM_Resource.so";

    // Loads the OEM library from programFolder when it is there and copies its texts and images;
    // releasedInstallation chooses the logo. The active resource module is the same afterwards.
    void Load(const std::filesystem::path& programFolder, bool releasedInstallation);

    // Makes the OEM library the active resource module; false when there is none.
    bool SelectOemResources();
    // Makes the base resources active again.
    void RestoreBaseResources();
    // The module to return to after the OEM library: start-up hands over the language library's.
    void SetBaseResources(std::shared_ptr<const CResourceModule> module);

    // The application name (text IDS_APP_TITLE), which names the settings key.
    const std::string& GetApplicationName() const { return m_strApplicationName; }

    // 1 "TML3/SL", 2 "Tormalyn", 3 "Zu", 7 "Tormalyn" for data of file family 5; every other line
    // (and 7 for other data) the default product-line name.
    std::string GetProductLineName(int productLine, bool dataOfFileFamily5) const;
    // Lines 0 and 1 only without the OEM library, 2 and 4 always, no other.
    bool IsProductLineEnabled(int productLine) const;

    std::string m_strProductFamily;
    std::string m_strProductFamily2;
    std::string m_strMakerName;
    std::string m_strProductLineName; // the product family, or the maker name when that is empty
    std::string m_strViewerTitle;
    std::string m_strViewerName;
    std::string m_strParameterExtension;
    std::string m_strDisturbanceExtension;
    std::string m_strStartRecorderExtension;
    std::string m_strTrendRecorderExtension;
    std::string m_strPageExtension;
    std::string m_strScadaMapExtension;
    std::string m_strDefaultRasEntry;
    // Image files' bytes (PNG); empty when the resource is missing.
    std::vector<std::uint8_t> m_hIconMain;
    std::vector<std::uint8_t> m_hIcon504;
    std::vector<std::uint8_t> m_hIcon506;
    std::vector<std::uint8_t> m_hIcon464;
    std::vector<std::uint8_t> m_Logo;
    bool m_bHasSplash = false;
    std::shared_ptr<const CResourceModule> m_hBaseResources;
    bool m_bOemLibraryLoaded = false;

private:
    std::string Text(std::uint32_t id) const;
    std::vector<std::uint8_t> Image(std::uint32_t kind, std::uint32_t id) const;

    std::shared_ptr<const CResourceModule> m_OemLibrary;
    std::string m_strApplicationName;
};
