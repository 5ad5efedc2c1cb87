/*
 * Finds device model files in a folder, lists them by type and version, and loads one of them
 * together with its language texts. Type and version come from the file name through
 * ParseModelFileName, whereas the first two bytes decide whether a file is read as a container or
 * as a plain model. LoadModel sets m_ModelPath on success and clears it on failure; the later
 * readers of the model text, language variants and companion data start from that path and read
 * the file again. LoadModel and LoadLanguageModel take an empty text as failure. AdoptModel moves
 * the loaded state over from another repository.
 */
#include "parameterfiles/CDeviceModelRepository.h"

#include "containers/CDeviceContainer.h"
#include "datamodel/ZlibHelpers.h"
#include "parameterfiles/FileAccess.h"
#include "parameterfiles/FileNames.h"
#include "platform/Log.h"
#include "platform/ShellFolders.h"
#include "platform/ZipArchive.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

namespace
{

bool IsTwoPartFamily(int family)
{
    return family == FAMILY_M || family == FAMILY_X || family == FAMILY_W;
}

// The first letter of the types a family of the older line lists.
char FamilyLetter(int family)
{
    // Anything that is not FAMILY_M or FAMILY_X gives 'W', so callers test IsTwoPartFamily first.
    return family == FAMILY_M ? 'M' : family == FAMILY_X ? 'X' : 'W';
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view end)
{
    // The size test comes first because the subtraction below would wrap around for a text shorter
    // than the ending.
    return text.size() >= end.size() &&
           CZipArchive::EqualsIgnoringAsciiCase(text.substr(text.size() - end.size()), end);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view start)
{
    return text.size() >= start.size() &&
           CZipArchive::EqualsIgnoringAsciiCase(text.substr(0, start.size()), start);
}

// The file name of a path, and its parts before and from its last point.
std::string FileNameOf(const std::filesystem::path& path)
{
    return path.filename().string();
}

// The result is a view into name, whose text must outlive it. The point is included, so "a.dm_c"
// gives ".dm_c"; a name without a point gives an empty view.
std::string_view ExtensionOf(std::string_view name)
{
    const std::size_t point = name.rfind('.');
    return point == std::string_view::npos ? std::string_view() : name.substr(point);
}

std::string_view StemOf(std::string_view name)
{
    const std::size_t point = name.rfind('.');
    return point == std::string_view::npos ? name : name.substr(0, point);
}

// The names of the files (not folders) of a folder in ascending order, so that every listing
// sees them the way the usual file systems enumerate them. An empty folder is the current one.
std::vector<std::string> FileNamesOf(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    // With the error code a missing or unreadable folder gives an empty list instead of an
    // exception.
    std::filesystem::directory_iterator entries(folder.empty() ? std::filesystem::path(".") : folder, error);
    for (const std::filesystem::directory_iterator end; !error && entries != end; entries.increment(error))
    {
        // A separate code, so that a failed folder test does not end the listing; such a name is
        // kept.
        std::error_code ignored;
        if (!entries->is_directory(ignored))
            names.push_back(entries->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::filesystem::path InFolder(const std::filesystem::path& folder, const std::string& name)
{
    return folder.empty() ? std::filesystem::path(name) : folder / name;
}

} // namespace

std::filesystem::path CDeviceModelRepository::BuildFolder(std::string_view maker, std::string_view product,
                                                          const char* leaf)
{
    return ShellFolders::ProductDataFolder(maker, product, leaf);
}

std::filesystem::path CDeviceModelRepository::GetModelsFolder(std::string_view maker,
                                                              std::string_view product)
{
    // FindAndLoadModel builds its folder for numeric versions from this maker, so a call to this
    // method has to come before such a search; GetManualsFolder leaves it alone.
    m_MakerText = maker;
    return BuildFolder(maker, product, "DeviceModels");
}

std::filesystem::path CDeviceModelRepository::GetManualsFolder(std::string_view maker,
                                                               std::string_view product) const
{
    return BuildFolder(maker, product, "DeviceManuals");
}

bool CDeviceModelRepository::IsNumericModelVersion(std::string_view version)
{
    if (version.size() < 9)
        return false;
    const auto digit = [&](std::size_t i)
    { return std::isdigit(static_cast<unsigned char>(version[i])) != 0; };
    // "1234.5678" passes by index 4 and "12345678.1" by index 8, while "1.20.3456" fails because
    // its second character is no digit. The size test above makes index 8 valid.
    return (version[4] == '.' || version[8] == '.') && digit(0) && digit(1) && digit(2);
}

int CDeviceModelRepository::GetModelFamily(std::string_view version, std::string_view type)
{
    if (IsNumericModelVersion(version))
    {
        if (type.empty())
            return 0;
        switch (type.front())
        {
        case 'M':
            return FAMILY_M;
        case 'X':
            return FAMILY_X;
        case 'W':
            return FAMILY_W;
        default:
            return 0;
        }
    }
    // find gives the first '3', so it must be the fourth character with none before it: "ABC3"
    // matches, "A3C3" does not. This test runs before the one for "ZU", so "ZUA3" ends here.
    if (!type.empty() && type.find('3') == 3)
        return FAMILY_TORMALYN;
    if (type.substr(0, 2) == "ZU")
        return FAMILY_ZU;
    return 0;
}

// Splits "AB_V1.20(2).dm" into type "AB" and version "1.20": the type ends at the first
// underscore, the version starts after the first 'V' behind it.
void CDeviceModelRepository::ParseModelFileName(const std::filesystem::path& path, std::string& type,
                                                std::string& version)
{
    // A local copy, because name and the pieces below are views into it.
    const std::string fileName = FileNameOf(path);
    const std::string_view name = StemOf(fileName);
    type.clear();
    version.clear();
    const std::size_t underscore = name.find('_');
    if (underscore != std::string_view::npos)
    {
        type = name.substr(0, underscore);
        const std::size_t mark = name.find('V', underscore + 1);
        if (mark != std::string_view::npos)
        {
            const std::string_view rest = name.substr(mark + 1);
            // Piece by piece: a download number or a duplicate's suffix ends the piece it stands in.
            for (std::size_t start = 0; start < rest.size();)
            {
                std::size_t end = rest.find('.', start);
                if (end == std::string_view::npos)
                    end = rest.size();
                std::string_view piece = rest.substr(start, end - start);
                // The marks are tried in turn, a later one only if the earlier are absent; with no
                // cut substr takes the whole piece. "20_Download(3)" gives "20".
                std::size_t cut = piece.find("_Download");
                if (cut == std::string_view::npos)
                    cut = piece.find('(');
                if (cut == std::string_view::npos)
                    cut = piece.find(')');
                version.append(piece.substr(0, cut));
                version += '.';
                start = end + 1;
            }
            if (!version.empty())
                version.pop_back();
        }
    }
    // No underscore, no 'V' or nothing left of the version: the whole stem becomes the type.
    // "Test.dm" gives "Test" and "?", so version is never empty.
    if (version.empty())
    {
        type = name;
        version = "?";
    }
}

int CDeviceModelRepository::GetFamilyOfFile(const std::filesystem::path& path)
{
    std::string type;
    std::string version;
    ParseModelFileName(path, type, version);
    return GetModelFamily(version, type);
}

bool CDeviceModelRepository::IsCompressedModelFile(const std::filesystem::path& path)
{
    // Decided by the name alone: ".dm_c" and a language ending such as ".dm_L_de_c" both count, in
    // either case of letters.
    return EndsWithIgnoringCase(ExtensionOf(FileNameOf(path)), "_c");
}

// Two bytes are enough: zip archives start with "PK", so the content decides and not the
// extension. A failed read is shown here, so callers handle unreadable without a message of their
// own.
CDeviceModelRepository::FileKind CDeviceModelRepository::ProbeFile(const std::filesystem::path& path) const
{
    std::string start;
    int error = 0;
    if (FileAccess::ReadFileStart(path, 2, start, error) != FileAccess::ReadResult::ok)
    {
        FileAccess::ShowFileError(path, error);
        return FileKind::unreadable;
    }
    return start == "PK" ? FileKind::container : FileKind::plain;
}

bool CDeviceModelRepository::IsContainerFile(const std::filesystem::path& path) const
{
    return ProbeFile(path) == FileKind::container;
}

bool CDeviceModelRepository::OpenContainer(CDeviceContainer& container,
                                           const std::filesystem::path& path) const
{
    container.SetEntrySizeLimit(m_FileSizeLimit);
    return container.Open(path);
}

bool CDeviceModelRepository::ReadCompanion(const std::function<bool(const CDeviceContainer&)>& get) const
{
    if (!ModelPathIsContainer())
        return false;
    // The container ends with this call, so get has to copy what it needs out of it.
    CDeviceContainer container;
    return OpenContainer(container, m_ModelPath) && get(container);
}

bool CDeviceModelRepository::ModelPathIsContainer() const
{
    return !m_ModelPath.empty() && IsContainerFile(m_ModelPath);
}

void CDeviceModelRepository::ScanModelFolder(const std::filesystem::path& folder, bool containerPass,
                                             int family, std::vector<dt_device_model_file>& list) const
{
    // Plain pass: a file is added only when no entry of its type and version is listed yet.
    std::unordered_set<std::string> listed;
    // Families 1 to 3: the entries of each type and two-part version, and which were removed.
    std::unordered_map<std::string, std::vector<std::size_t>> builds;
    // Runs parallel to list, one flag for each entry, so every push_back on list below is paired
    // with one here.
    std::vector<bool> removed(list.size(), false);
    const auto key = [](const std::string& type, const std::string& version)
    { return type + '\0' + version; };
    if (!containerPass)
    {
        for (const dt_device_model_file& entry : list)
            listed.insert(key(entry.type, entry.version));
    }

    for (const std::string& name : FileNamesOf(folder))
    {
        const std::string_view extension = ExtensionOf(name);
        if (containerPass ? !EndsWithIgnoringCase(name, ".DeCon")
                          : !(CZipArchive::EqualsIgnoringAsciiCase(extension, ".dm") ||
                              CZipArchive::EqualsIgnoringAsciiCase(extension, ".dm_c")))
            continue;
        dt_device_model_file entry;
        entry.fileName = name;
        entry.fullPath = InFolder(folder, name);
        entry.compressed = !containerPass && IsCompressedModelFile(name);
        ParseModelFileName(name, entry.type, entry.version);

        if (!IsTwoPartFamily(family))
        {
            // Container entries are in listed from the start, so a container hides a plain file of
            // the same type and version. Names ascend, so "A_V1.dm" comes before "A_V1.dm_c" and
            // the plain form wins.
            if (!containerPass && !listed.insert(key(entry.type, entry.version)).second)
                continue;
            list.push_back(std::move(entry));
            removed.push_back(false);
            continue;
        }

        // The version needs a third piece with text in it: "1.2" and "1.2." are passed over, as is
        // one with an empty third piece such as "1.2..4".
        const std::size_t first = entry.version.find('.');
        const std::size_t second = first == std::string::npos ? first : entry.version.find('.', first + 1);
        const std::size_t third = second == std::string::npos ? second : entry.version.find('.', second + 1);
        if (second == std::string::npos || second + 1 == entry.version.size() || second + 1 == third)
            continue;
        // Cut to two parts, "1.2.3" to "1.2", so that all builds of a version share one key and
        // FindAndLoadModel can match the two-part text.
        entry.version.resize(second);
        std::vector<std::size_t>& same = builds[key(entry.type, entry.version)];
        // The last listed entry of an earlier build gives way to the new one.
        for (auto candidate = same.rbegin(); candidate != same.rend(); ++candidate)
        {
            // Names ascend and each is new, so a later file of a key removes the one before it: of
            // builds 1.2.3 and 1.2.4 only the second stays.
            if (!removed[*candidate] && list[*candidate].fileName < entry.fileName)
            {
                removed[*candidate] = true;
                break;
            }
        }
        same.push_back(list.size());
        list.push_back(std::move(entry));
        removed.push_back(false);
    }

    // Removal waits until here because builds holds positions in list. The kept entries move
    // forward in their order; the index test avoids moving an entry onto itself.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        if (!removed[i])
        {
            if (kept != i)
                list[kept] = std::move(list[i]);
            ++kept;
        }
    }
    list.resize(kept);
}

bool CDeviceModelRepository::ListModels(const std::filesystem::path& folder, int family,
                                        std::vector<dt_device_model_file>& list) const
{
    list.clear();
    // Containers come first, so that the plain pass sees them and leaves out what they already
    // cover. Only family 0 runs both passes; the others list containers alone.
    ScanModelFolder(folder, true, family, list);
    if (family == 0)
        ScanModelFolder(folder, false, 0, list);
    if (IsTwoPartFamily(family))
    {
        const char letter = FamilyLetter(family);
        std::erase_if(list, [letter](const dt_device_model_file& entry)
                      { return entry.type.empty() || entry.type.front() != letter; });
    }
    // Stable, so entries whose type and version texts compare equal keep the order of the scan.
    std::stable_sort(list.begin(), list.end(), CompareModelFiles);
    return !list.empty();
}

bool CDeviceModelRepository::ListModelsOfType(const std::filesystem::path& folder,
                                              std::vector<dt_device_model_file>& list,
                                              std::string_view type) const
{
    std::vector<dt_device_model_file> all;
    // Listed as family 0, so versions keep all their parts; GetNewerDeviceModels in the converter
    // depends on the third one.
    ListModels(folder, 0, all);
    list.clear();
    for (dt_device_model_file& entry : all)
    {
        if (type.empty() || entry.type == type)
            list.push_back(std::move(entry));
    }
    return !list.empty();
}

bool CDeviceModelRepository::CompareModelFiles(const dt_device_model_file& first,
                                               const dt_device_model_file& second)
{
    // The concatenated texts, compared without building them.
    const std::string_view a[] = {first.type, first.version};
    const std::string_view b[] = {second.type, second.version};
    std::size_t i = 0;
    std::size_t j = 0;
    std::size_t pa = 0;
    std::size_t pb = 0;
    for (;;)
    {
        // Steps over the end of a part, and over an empty part too; pa or pb is 2 once that text
        // is used up.
        while (pa < 2 && i == a[pa].size())
            ++pa, i = 0;
        while (pb < 2 && j == b[pb].size())
            ++pb, j = 0;
        // The first text is less only if it ends while the other goes on, so equal texts give
        // false, as a sort needs.
        if (pa == 2 || pb == 2)
            return pa == 2 && pb != 2;
        // The order is by bytes, not by numbers: "AB1.10" comes before "AB1.2", since '1' is less
        // than '2' at the fifth character.
        const auto x = static_cast<unsigned char>(a[pa][i]);
        const auto y = static_cast<unsigned char>(b[pb][j]);
        if (x != y)
            return x < y;
        ++i;
        ++j;
    }
}

bool CDeviceModelRepository::FindAndLoadModel(const std::filesystem::path& folder, std::string_view version,
                                              std::string_view type, std::filesystem::path& fullPath,
                                              bool& compressed, dt_load_result& result)
{
    compressed = false;
    std::filesystem::path searched = folder;
    // A numeric version ignores the given folder and searches the one built from the remembered
    // maker.
    if (IsNumericModelVersion(version))
        searched = BuildFolder(m_MakerText, PRODUCT_FOLDER_TML3SL, "DeviceModels");
    std::vector<dt_device_model_file> list;
    if (!ListModels(searched, GetModelFamily(version, type), list))
        return false;
    for (const dt_device_model_file& entry : list)
    {
        // Both texts must match exactly. For the two-part families the listed version is already
        // cut, so "1234.5678" finds a file of version "1234.5678.1". The first match decides, even
        // if loading it then fails.
        if (entry.version == version && entry.type == type)
        {
            fullPath = entry.fullPath;
            compressed = entry.compressed;
            return LoadModel(entry.fullPath, entry.compressed, result);
        }
    }
    return false;
}

bool CDeviceModelRepository::LoadModel(const std::filesystem::path& path, bool compressed,
                                       dt_load_result& result)
{
    // Replaces the held model before anything is read, so pointers to the former one are invalid
    // even when the load fails.
    m_pModel = std::make_unique<CDataModelToHMI>();
    m_ModelText.clear();
    switch (ProbeFile(path))
    {
    case FileKind::container:
    {
        CDeviceContainer container;
        if (OpenContainer(container, path))
            container.GetDeviceModel(m_ModelText);
        break;
    }
    case FileKind::plain:
        m_ModelText = ReadModelFile(path, compressed);
        break;
    case FileKind::unreadable:
        break;
    }
    if (!m_ModelText.empty() && m_pModel->LoadDeviceModel(m_ModelText, result))
    {
        m_ModelPath = path;
        return true;
    }
    // With no path the later readers return false instead of reading a file that did not load.
    m_ModelPath.clear();
    return false;
}

bool CDeviceModelRepository::LoadModelFile(const std::filesystem::path& path, dt_load_result& result)
{
    return LoadModel(path, IsCompressedModelFile(path), result);
}

std::string CDeviceModelRepository::ReadModelFile(const std::filesystem::path& path, bool compressed) const
{
    std::string data;
    int error = 0;
    // Errors of opening and size are shown to the user, a failure while reading only goes to the
    // log; each gives an empty text.
    switch (FileAccess::ReadWholeFile(path, m_FileSizeLimit, data, error))
    {
    case FileAccess::ReadResult::ok:
        break;
    case FileAccess::ReadResult::not_opened:
    case FileAccess::ReadResult::too_large:
        FileAccess::ShowFileError(path, error);
        return {};
    case FileAccess::ReadResult::read_error:
        LOG_ERROR << FileAccess::FileErrorText(path, error);
        return {};
    }
    if (!compressed)
    {
        // A plain text ends at its first zero byte; whatever follows is dropped.
        if (const std::size_t nul = data.find('\0'); nul != std::string::npos)
            data.resize(nul);
        return data;
    }
    std::string text;
    // Only a stream that inflates to its end within the limit is a model; a damaged one is not
    // handed on in part.
    if (!InflateModelText(reinterpret_cast<const unsigned char*>(data.data()), data.size(), text,
                          m_FileSizeLimit))
    {
        LOG_ERROR << "The compressed device model " << path.string() << " is damaged or larger than "
                  << m_FileSizeLimit << " bytes";
        return {};
    }
    return text;
}

bool CDeviceModelRepository::GetDeviceModel(std::string& text) const
{
    if (m_ModelPath.empty())
        return false;
    switch (ProbeFile(m_ModelPath))
    {
    case FileKind::container:
    {
        CDeviceContainer container;
        if (OpenContainer(container, m_ModelPath))
            container.GetDeviceModel(text);
        break;
    }
    case FileKind::plain:
        text = ReadModelFile(m_ModelPath, IsCompressedModelFile(m_ModelPath));
        break;
    case FileKind::unreadable:
        break;
    }
    return !text.empty();
}

bool CDeviceModelRepository::GetLanguageModels(std::vector<LabelKeyPair>& list) const
{
    list.clear();
    if (m_ModelPath.empty())
        return false;
    const FileKind kind = ProbeFile(m_ModelPath);
    if (kind == FileKind::container)
    {
        CDeviceContainer container;
        std::vector<dt_container_entry> entries;
        if (OpenContainer(container, m_ModelPath))
            container.GetLanguageEntries(entries);
        for (dt_container_entry& entry : entries)
            list.push_back({std::move(entry.languageCode), std::move(entry.text)});
        return !list.empty();
    }
    if (kind == FileKind::unreadable)
        return false;

    // Beside a plain model: its name without extension, ".dm_L_", the code and, for a compressed
    // model, "_c". The code is whatever stands between "_L_" and that end.
    // A code is one variant: beside a plain model where both forms lie, the plain one (two entries
    // of one code could not be stored together in a container).
    const bool compressed = IsCompressedModelFile(m_ModelPath);
    const std::filesystem::path folder = m_ModelPath.parent_path();
    // The stem is copied into a string at once, because the file name it looks into is a
    // temporary. "AB_V1.dm_c" gives the prefix "AB_V1.dm_L_".
    const std::string prefix = std::string(StemOf(FileNameOf(m_ModelPath))) + ".dm_L_";
    std::vector<std::pair<std::string, std::string>> variants; // code and file name, in folder order
    for (const std::string& name : FileNamesOf(folder))
    {
        if (!StartsWithIgnoringCase(name, prefix))
            continue;
        std::string_view code = std::string_view(name).substr(prefix.size());
        const bool variantCompressed = EndsWithIgnoringCase(code, "_c");
        if (compressed && !variantCompressed)
            continue;
        // Of "AB_V1.dm_L_de_c" this leaves "de"; a name that ends right after the prefix, with or
        // without "_c", has no code and is skipped below.
        if (variantCompressed)
            code.remove_suffix(2);
        if (code.empty())
            continue;
        const auto same = std::find_if(variants.begin(), variants.end(),
                                       [&](const auto& variant)
                                       { return CZipArchive::EqualsIgnoringAsciiCase(variant.first, code); });
        if (same == variants.end())
            variants.emplace_back(std::string(code), name);
        else if (!variantCompressed)
            same->second = name;
    }
    // Read only after the choice between the two forms is final, so a file that lost to its plain
    // form is never opened.
    for (const auto& [code, name] : variants)
    {
        const std::filesystem::path path = InFolder(folder, name);
        list.push_back({code, ReadModelFile(path, IsCompressedModelFile(path))});
    }
    return !list.empty();
}

// The same rule holds for the three companion getters: a plain model has no such data, and data
// that is empty counts as not found.
bool CDeviceModelRepository::GetSLVP(std::string& name, std::string& data) const
{
    return ReadCompanion([&](const CDeviceContainer& container)
                         { return container.GetSLVP(name, data) && !data.empty(); });
}

bool CDeviceModelRepository::GetMasterICD(std::string& data) const
{
    return ReadCompanion([&](const CDeviceContainer& container)
                         { return container.GetMasterICD(data) && !data.empty(); });
}

bool CDeviceModelRepository::GetAccessControlConfig(std::string& name, std::string& data) const
{
    return ReadCompanion([&](const CDeviceContainer& container)
                         { return container.GetAccessControlConfig(name, data) && !data.empty(); });
}

// Puts the code into the name as it is; LoadLanguageModel checks it before calling.
std::filesystem::path CDeviceModelRepository::GetLanguageFileName(std::string_view code) const
{
    std::string name(StemOf(FileNameOf(m_ModelPath)));
    name += ".dm_L_";
    name += code;
    if (IsCompressedModelFile(m_ModelPath))
        name += "_c";
    return InFolder(m_ModelPath.parent_path(), name);
}

bool CDeviceModelRepository::LoadLanguageModel(std::string_view code, std::filesystem::path& languagePath,
                                               bool& fromContainer)
{
    if (code.empty())
        return false;
    bool found = false;
    if (ModelPathIsContainer())
    {
        fromContainer = true;
        languagePath.clear();
        // Cleared first, so that a failed search does not leave the text of the language loaded
        // before.
        m_LanguageText.clear();
        CDeviceContainer container;
        found =
            OpenContainer(container, m_ModelPath) && container.GetDeviceModelLanguage(code, m_LanguageText);
    }
    else
    {
        fromContainer = false;
        m_LanguageText.clear();
        // The code becomes part of a file name beside the model: one that would lead elsewhere is
        // never looked for.
        if (FileNames::SafeNamePart(code) != code)
        {
            languagePath.clear();
            return false;
        }
        languagePath = GetLanguageFileName(code);
        std::error_code error;
        found = !m_ModelPath.empty() && std::filesystem::is_regular_file(languagePath, error);
        if (!found && !m_ModelPath.empty())
        {
            // The name as another case writes it, which the file systems of the other platform take
            // for the same file.
            const std::string wanted = FileNameOf(languagePath);
            for (const std::string& name : FileNamesOf(languagePath.parent_path()))
            {
                if (CZipArchive::EqualsIgnoringAsciiCase(name, wanted))
                {
                    languagePath = InFolder(languagePath.parent_path(), name);
                    found = true;
                    break;
                }
            }
        }
        if (found)
            m_LanguageText = ReadModelFile(languagePath, IsCompressedModelFile(languagePath));
    }
    // A file that exists but cannot be read leaves the text empty; m_pModel is null after
    // DeleteHeldObject or once another repository has adopted the model.
    if (!found || m_LanguageText.empty() || !m_pModel)
        return false;
    return m_pModel->LoadLanguageModel(m_LanguageText).code == LoadCode::ok;
}

// Puts an empty model in place of the held one; path and texts stay, so GetDeviceModel can still
// read the file.
void CDeviceModelRepository::ResetDataModel()
{
    m_pModel = std::make_unique<CDataModelToHMI>();
}

// Leaves no model at all, unlike ResetDataModel; LoadLanguageModel then gives false.
void CDeviceModelRepository::DeleteHeldObject()
{
    m_pModel.reset();
}

// Takes over model, path and texts and destroys the model held before, so pointers to that one
// must be renewed. The maker text and the size limit are not taken over.
void CDeviceModelRepository::AdoptModel(CDeviceModelRepository& other)
{
    m_pModel = std::move(other.m_pModel);
    m_ModelPath = std::move(other.m_ModelPath);
    m_ModelText = std::move(other.m_ModelText);
    m_LanguageText = std::move(other.m_LanguageText);
    // Moved-from strings and paths hold unspecified contents; clearing them leaves other plainly
    // without a loaded file.
    other.m_ModelPath.clear();
    other.m_ModelText.clear();
    other.m_LanguageText.clear();
}
