#pragma once

// The device family sheet of File New without its window: the pages it offers (one per relay
// family), the models each page lists from its repository folder, the item texts and the item to
// start with, the picture of a device type, the page to start on, and what OK does on a page:
// create the new parameter data directly, or through the device configuration dialog, then the
// finishing steps (dependencies, transfer-all flag, recent model file, data origin, tree).

#include "dialogs/CNewFileHost.h"
#include "parameterfiles/DeviceModelFiles.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class FamilyPage
{
    ksn,
    tml3V2,
    tml3,
    sorrelLine,
    zuLineV2,
};

struct dt_family_page_info
{
    FamilyPage page;
    std::uint32_t dialog;
    const char* caption;
    // The icon of the side bar; 0 for the application's family icon.
    std::uint32_t icon;
    // The family the page lists first (the Sorrel Line page lists family 3 after it).
    int family;
    // OK opens the device configuration dialog before the file is complete.
    bool configuration;
};

class CDeviceFamilySheetLogic
{
public:
    // The pictures of the version rule: plain and other versions.
    static constexpr std::uint32_t IDB_TML3_V2_PLAIN = 577;
    static constexpr std::uint32_t IDB_TML3_V2_OTHER = 576;
    static constexpr std::uint32_t IDB_ZU_V2_PLAIN = 590;
    static constexpr std::uint32_t IDB_ZU_V2_OTHER = 589;
    // The pictures of the newer family: the feeder and line group (types beginning with "K") and the
    // other types, each with a picture for plain versions.
    static constexpr std::uint32_t IDB_KSN_PLAIN = 600;
    static constexpr std::uint32_t IDB_KSN_FEEDER = 601;
    static constexpr std::uint32_t IDB_KSN_TRANSFORMER = 602;
    static constexpr std::uint32_t IDB_KSN_GENERATOR = 603;
    static constexpr std::uint32_t IDB_KSN_MOTOR = 604;
    static constexpr std::uint32_t IDB_KSN_OTHER_PLAIN = 605;
    static constexpr std::uint32_t IDB_KSN_DISTANCE = 606;    // then 607 for newer versions
    static constexpr std::uint32_t IDB_KSN_COMPACT = 608;     // then 609
    static constexpr std::uint32_t IDB_KSN_BAY_CONTROL = 610; // then 611

    CDeviceFamilySheetLogic(CNewFileHost& host, std::string recentModelFile)
        : m_Host(host), m_RecentModelFile(std::move(recentModelFile))
    {
    }

    static const dt_family_page_info& GetPageInfo(FamilyPage page);
    // The pages in their order: the newer family always, the older line version 2 with line 3, the
    // older line and the Sorrel Line with line 1, the Zu line version 2 with line 4.
    std::vector<FamilyPage> GetOfferedPages() const;
    // The index into the pages of the page the recent model's family belongs to; 0 when it is not
    // offered.
    int GetStartPage(const std::vector<FamilyPage>& pages) const;

    // The repository folder of a family; empty for an unknown family.
    std::filesystem::path GetFamilyFolder(int family) const;
    bool ListFamilyModels(int family, std::vector<dt_device_model_file>& list) const;
    // The models of a page; the Sorrel Line page lists its own models, then the older Zu line's.
    bool ListPageModels(FamilyPage page, std::vector<dt_device_model_file>& list) const;

    // The combo items: type and version for families 0, 4 and 5, the type alone for the others.
    static std::vector<std::string> GetItemTexts(const std::vector<dt_device_model_file>& list);
    // The last entry whose full path is the recent model file; 0 when none is.
    int GetStartIndex(const std::vector<dt_device_model_file>& list) const;

    // "?" or a version ending in a digit.
    static bool IsPlainVersion(std::string_view version);
    // Major 3 or more, or exactly 2.6.
    static bool IsNewerVersion(std::string_view version);
    static std::uint32_t GetPictureId(FamilyPage page, const dt_device_model_file& entry);

    // OK on the page with the selection: true when the sheet may close.
    bool Apply(FamilyPage page, const dt_device_model_file& selection);

private:
    void FinishNewParameterFile(const dt_device_model_file& selection, bool zuLine);

    CNewFileHost& m_Host;
    std::string m_RecentModelFile;
};
