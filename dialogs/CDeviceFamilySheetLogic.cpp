/*
 * Decides what the sheet for a new file offers and carries out its OK. Enabled product lines give
 * the pages, a page gives one or two families, and a family gives the folder whose models are
 * listed. The recent model file picks the page and item to start with. Apply then creates the data
 * through the host, runs the configuration where the page asks for it and finishes the file.
 */
#include "dialogs/CDeviceFamilySheetLogic.h"

#include "datamodel/CDataModelToHMI.h"
#include "datamodel/CDeviceData.h"
#include "parameterfiles/CDeviceModelRepository.h"

#include <array>
#include <charconv>

namespace
{

// The rows must stand in the order of FamilyPage, because GetPageInfo uses the enum value as the
// index. A new page needs its row at the same position.
constexpr std::array<dt_family_page_info, 5> PAGES = {{
    {FamilyPage::ksn, 107, "Kestrion", 0, 0, true},
    {FamilyPage::tml3V2, 561, "Tormalyn V2", 578, 5, true},
    {FamilyPage::tml3, 106, "Tormalyn", 465, 1, false},
    {FamilyPage::sorrelLine, 454, "Sorrel- / Zu-Line", 466, 2, false},
    {FamilyPage::zuLineV2, 563, "Zu Line V2", 586, 4, true},
}};

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// Reads leading digits only and yields 0 when there are none or the number overflows: "6b" gives
// 6, "x" gives 0.
int ReadNumber(std::string_view text)
{
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A plain version wins over anything the type says. Otherwise the type's markers decide, tested in
// this order, so a type with both "-F" and "-T" gets the feeder picture.
std::uint32_t NewerFamilyPicture(std::string_view type, std::string_view version)
{
    const bool plain = CDeviceFamilySheetLogic::IsPlainVersion(version);
    if (!type.empty() && type.front() == 'K')
    {
        if (plain)
            return CDeviceFamilySheetLogic::IDB_KSN_PLAIN;
        if (Contains(type, "-F") || Contains(type, "-L"))
            return CDeviceFamilySheetLogic::IDB_KSN_FEEDER;
        if (Contains(type, "-T"))
            return CDeviceFamilySheetLogic::IDB_KSN_TRANSFORMER;
        // The generator picture is the fallback of the "K" types: it is used when none of the
        // feeder, line, transformer or motor markers is present.
        if (!Contains(type, "-M"))
            return CDeviceFamilySheetLogic::IDB_KSN_GENERATOR;
        return CDeviceFamilySheetLogic::IDB_KSN_MOTOR;
    }
    if (plain)
        return CDeviceFamilySheetLogic::IDB_KSN_OTHER_PLAIN;
    // Added to a picture id, so the newer picture must directly follow its base id. Version "2.6b"
    // is not plain but newer, so a "-D" type gets 606 + 1 = 607.
    const std::uint32_t newer = CDeviceFamilySheetLogic::IsNewerVersion(version) ? 1 : 0;
    if (Contains(type, "-D"))
        return CDeviceFamilySheetLogic::IDB_KSN_DISTANCE + newer;
    if (!Contains(type, "-B") && !Contains(type, "-C") && !Contains(type, "-S"))
        return CDeviceFamilySheetLogic::IDB_KSN_COMPACT + newer;
    return CDeviceFamilySheetLogic::IDB_KSN_BAY_CONTROL + newer;
}

} // namespace

const dt_family_page_info& CDeviceFamilySheetLogic::GetPageInfo(FamilyPage page)
{
    return PAGES[static_cast<std::size_t>(page)];
}

// The first page is added unconditionally, so the list is never empty and the fallback index 0 of
// GetStartPage is valid for it.
std::vector<FamilyPage> CDeviceFamilySheetLogic::GetOfferedPages() const
{
    std::vector<FamilyPage> pages{FamilyPage::ksn};
    if (m_Host.IsProductLineEnabled(3))
        pages.push_back(FamilyPage::tml3V2);
    if (m_Host.IsProductLineEnabled(1))
    {
        pages.push_back(FamilyPage::tml3);
        pages.push_back(FamilyPage::sorrelLine);
    }
    if (m_Host.IsProductLineEnabled(4))
        pages.push_back(FamilyPage::zuLineV2);
    return pages;
}

// Maps the family of the recent file to a page, then looks that page up among the offered ones.
// With ksn, tml3V2 and zuLineV2 offered, family 4 gives index 2, while family 1 wants a page that
// is absent and gives 0.
int CDeviceFamilySheetLogic::GetStartPage(const std::vector<FamilyPage>& pages) const
{
    FamilyPage wanted = FamilyPage::ksn;
    switch (CDeviceModelRepository::GetFamilyOfFile(m_RecentModelFile))
    {
    case 1:
        wanted = FamilyPage::tml3;
        break;
    case 2:
    case 3:
        wanted = FamilyPage::sorrelLine;
        break;
    case 4:
        wanted = FamilyPage::zuLineV2;
        break;
    case 5:
        wanted = FamilyPage::tml3V2;
        break;
    default:
        break;
    }
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i] == wanted)
            return static_cast<int>(i);
    return 0;
}

// Families 1 to 3 share one folder, so the folder alone does not tell them apart and
// ListFamilyModels passes the family along with it. For 4 and 5 the host's command line folder
// lookup receives the usual folder as its argument.
std::filesystem::path CDeviceFamilySheetLogic::GetFamilyFolder(int family) const
{
    switch (family)
    {
    case 0:
        return m_Host.GetDeviceModelFolder();
    case 1:
    case 2:
    case 3:
        return m_Host.GetModelsFolder(CDeviceModelRepository::PRODUCT_FOLDER_TML3SL);
    case 4:
        return m_Host.GetCommandLineModelFolder(
            m_Host.GetModelsFolder(CDeviceModelRepository::PRODUCT_FOLDER_ZU_LINE_V2).string());
    case 5:
        return m_Host.GetCommandLineModelFolder(
            m_Host.GetModelsFolder(CDeviceModelRepository::PRODUCT_FOLDER_TORMALYN_V2).string());
    default:
        return {};
    }
}

bool CDeviceFamilySheetLogic::ListFamilyModels(int family, std::vector<dt_device_model_file>& list) const
{
    const std::filesystem::path folder = GetFamilyFolder(family);
    if (folder.empty())
        return false;
    return m_Host.ListModels(folder, family, list);
}

bool CDeviceFamilySheetLogic::ListPageModels(FamilyPage page, std::vector<dt_device_model_file>& list) const
{
    list.clear();
    if (page != FamilyPage::sorrelLine)
        return ListFamilyModels(GetPageInfo(page).family, list);
    // The older Zu line models stand behind the Sorrel Line's, also when the folder has none of
    // the Sorrel Line.
    const bool sorrel = ListFamilyModels(2, list);
    // Drops whatever a failed listing may have left, so that only the older Zu line models remain.
    if (!sorrel)
        list.clear();
    // Listed into a vector of its own, so a failure here cannot disturb the entries already
    // collected.
    std::vector<dt_device_model_file> zuLine;
    if (ListFamilyModels(3, zuLine))
        list.insert(list.end(), zuLine.begin(), zuLine.end());
    return !list.empty();
}

// Returns one text per entry in the same order, so a combo index is also an index into the list.
// The family comes from each file name, not from the page, because one page can mix families.
std::vector<std::string> CDeviceFamilySheetLogic::GetItemTexts(const std::vector<dt_device_model_file>& list)
{
    std::vector<std::string> texts;
    texts.reserve(list.size());
    for (const dt_device_model_file& entry : list)
    {
        const int family = CDeviceModelRepository::GetFamilyOfFile(entry.fileName);
        if (family == 0 || family == 4 || family == 5)
            texts.push_back(entry.type + ", Version " + entry.version);
        else
            texts.push_back(entry.type);
    }
    return texts;
}

// The paths are compared as exact strings, and the loop runs on after a hit so that the last match
// wins.
int CDeviceFamilySheetLogic::GetStartIndex(const std::vector<dt_device_model_file>& list) const
{
    int index = 0;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].fullPath.string() == m_RecentModelFile)
            index = static_cast<int>(i);
    return index;
}

bool CDeviceFamilySheetLogic::IsPlainVersion(std::string_view version)
{
    return version == "?" || (!version.empty() && version.back() >= '0' && version.back() <= '9');
}

bool CDeviceFamilySheetLogic::IsNewerVersion(std::string_view version)
{
    if (version.empty())
        return false;
    // Without a dot, substr takes the whole text and minor is 0, so "3" is newer. "2.6" is newer,
    // but "2.5" and "2.10" are not, since minor must equal 6 when major is 2.
    const std::size_t dot = version.find('.');
    const int major = ReadNumber(version.substr(0, dot));
    const int minor = dot == std::string_view::npos ? 0 : ReadNumber(version.substr(dot + 1));
    return major >= 3 || (major == 2 && minor == 6);
}

std::uint32_t CDeviceFamilySheetLogic::GetPictureId(FamilyPage page, const dt_device_model_file& entry)
{
    switch (page)
    {
    case FamilyPage::ksn:
        return NewerFamilyPicture(entry.type, entry.version);
    case FamilyPage::tml3V2:
        return IsPlainVersion(entry.version) ? IDB_TML3_V2_PLAIN : IDB_TML3_V2_OTHER;
    case FamilyPage::zuLineV2:
        return IsPlainVersion(entry.version) ? IDB_ZU_V2_PLAIN : IDB_ZU_V2_OTHER;
    case FamilyPage::tml3:
    case FamilyPage::sorrelLine:
        return CDeviceData::GetDevicePictureId(entry.type);
    }
    return 0;
}

// The old document data is released first, so a false return, also from a cancelled configuration,
// does not bring it back. The finishing steps run only after both earlier steps succeeded.
bool CDeviceFamilySheetLogic::Apply(FamilyPage page, const dt_device_model_file& selection)
{
    m_Host.ReleaseDocumentData();
    if (!m_Host.NewParameterData(selection))
        return false;
    if (GetPageInfo(page).configuration && !m_Host.RunNewFileConfiguration())
        return false;
    FinishNewParameterFile(selection, page == FamilyPage::zuLineV2);
    return true;
}

void CDeviceFamilySheetLogic::FinishNewParameterFile(const dt_device_model_file& selection, bool zuLine)
{
    if (CDataModelToHMI* model = m_Host.GetModel())
    {
        // Dependencies are applied in mode 0 on each page. The Zu line version 2 page switches to
        // mode 1 only afterwards, so this first pass does not run in that mode.
        model->SetDependencyMode(0);
        model->ApplyDependencies(true);
    }
    if (!m_Host.IsNumericModelVersion())
        m_Host.SetTransferAllRequired();
    m_Host.SetRecentDeviceModelFile(selection.fullPath.string());
    m_Host.SetDataOrigin(2);
    if (CDataModelToHMI* model = m_Host.GetModel(); zuLine && model != nullptr)
        model->SetDependencyMode(1);
    // Comes last, so the tree is built from the finished model, data origin and dependency mode.
    m_Host.RebuildTree();
}
