// Reading a missing device model from the device into the repository, the names and folders of
// what that writes, the default name of new parameter data, and the companion data of the
// current document: single-line page, master ICD and the model texts of recorder containers.
#include "parameterfiles/CParameterfileUtilities.h"

#include "containers/CDeviceContainer.h"
#include "containers/CParameterContainer.h"
#include "datamodel/CTimeUtilities.h"
#include "parameterfiles/CDeviceModelSource.h"
#include "parameterfiles/CParameterFileHost.h"
#include "parameterfiles/CWaitIndicator.h"
#include "parameterfiles/FileAccess.h"
#include "parameterfiles/FileNames.h"
#include "parameterfiles/MessageText.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"

#include <cctype>
#include <system_error>

namespace
{

// The first three parts of a version at its points; missing parts are empty.
void SplitAtPoints(std::string_view version, std::string parts[3])
{
    for (int i = 0; i < 3; ++i)
    {
        const std::size_t point = version.find('.');
        parts[i] = std::string(version.substr(0, point));
        version = point == std::string_view::npos ? std::string_view() : version.substr(point + 1);
    }
}

} // namespace

// The running result carries every step in order: model, language variants, single-line page,
// master ICD, access control, close. The first failure skips the remaining steps, so a partly
// filled container is abandoned and not closed.
bool CParameterfileUtilities::DownloadDeviceModel(const std::filesystem::path& fileName,
                                                  const DeviceInfo& info)
{
    const CWaitIndicator wait(m_Host);
    CDeviceContainer container;
    container.SetEntrySizeLimit(m_Repository.GetFileSizeLimit());
    if (!container.Create(fileName, m_Host.GetCreatorInfo(), CTimeUtilities().GetTimeStamp()))
    {
        LOG_ERROR_(this) << "Device container not created: " << fileName.string() << ": "
                         << container.GetErrorText();
        ShowMessage(MessageText::Format("Failure during download of the device model!\nFile: '%s'\nError "
                                        "Details: %s",
                                        {fileName.string(), container.GetErrorText()}));
        return false;
    }

    // A failed transfer has been shown by the device connection; a failed store is shown here.
    bool storeFailed = false;
    // Passes the container's answer through and remembers a refusal. It must stay to the right of
    // && after a transfer: a failed transfer then never reaches it, and storeFailed marks
    // container failures alone.
    const auto stored = [&](bool added)
    {
        storeFailed = storeFailed || !added;
        return added;
    };
    // The text outlives its storing because it is parsed further down to decide about the master
    // ICD.
    std::string model;
    // The empty language code asks for the model itself, and true asks for the inflated text.
    bool result = m_Device.TransferDeviceModel({}, model, true) && stored(container.AddDeviceModel(model));
    for (const std::string& code : info.InstalledLanguages)
    {
        std::string text;
        // Tested before the transfer, so a failed model or an earlier failed language ends the
        // loop without asking the device again.
        if (!result)
            break;
        result = m_Device.TransferDeviceModel(code, text, true) &&
                 stored(container.AddDeviceModelLanguage(code, text));
    }
    // An empty version in the device information skips the page and does not count as a failure.
    if (result && !info.SlvpVersion.empty())
    {
        std::string name;
        std::string page;
        std::string details;
        result = m_Device.GetSLVP(name, page, details, false) && stored(container.AddSLVP(name, page));
    }
    if (result)
    {
        // The model just read is loaded into an object of its own, so the current device model in
        // the repository stays untouched. Only a model with the IEC61850 module makes the device
        // be asked for a master ICD.
        CDataModelToHMI check;
        dt_load_result loaded;
        if (check.LoadDeviceModel(model, loaded) && check.FindModule("IEC61850", false))
        {
            std::string icd;
            // An empty ICD is accepted and no entry is written for it; the test on empty keeps it
            // away from AddMasterICD.
            result = m_Device.GetMasterICD(icd, true) && (icd.empty() || stored(container.AddMasterICD(icd)));
        }
    }
    if (result && !info.AccessControlVersion.empty())
    {
        std::string name;
        std::string text;
        result = m_Device.GetAccessControlConfig(name, text, false) &&
                 stored(container.AddAccessControlConfig(name, text));
    }
    // Only a container whose close succeeded is a download; anything less leaves no file behind.
    if (result)
        result = stored(container.Close());
    else
        container.Abandon();
    if (result)
        return true;
    LOG_ERROR_(this) << "Device model download not stored as " << fileName.string() << ": "
                     << container.GetErrorText();
    // After a failed transfer only the log entry is written, since a second message would repeat
    // what the user has already seen.
    if (storeFailed)
        ShowMessage(MessageText::Format("Failure during download of the device model!\nFile: '%s'\nError "
                                        "Details: %s",
                                        {fileName.string(), container.GetErrorText().empty()
                                                                ? std::string("Unknown")
                                                                : container.GetErrorText()}));
    return false;
}

// The file name decides the form of the content: a compressed name stores the bytes as the device
// sends them, any other name the inflated text. The transfer finishes before the file is touched,
// so a failed transfer leaves an existing file as it was.
bool CParameterfileUtilities::ReadDeviceModel(const std::filesystem::path& file,
                                              const std::string& languageCode)
{
    const bool compressed = CDeviceModelRepository::IsCompressedModelFile(file);
    std::string text;
    if (!m_Device.TransferDeviceModel(languageCode, text, !compressed))
        return false;
    int error = 0;
    if (FileAccess::ReplaceFile(file, text, error))
        return true;
    FileAccess::ShowFileError(file, error);
    return false;
}

// With type "ABC" and version "3", if both pass the name cleaning unchanged, a container is called
// ABC_V3.DeCon and a plain download ABC_V3_Download1.dm_c. Only the plain name is numbered; the
// container name is returned whether or not such a file exists.
std::filesystem::path CParameterfileUtilities::MakeDeviceModelFileName(const std::filesystem::path& folder,
                                                                       std::string_view version,
                                                                       std::string_view type, bool container)
{
    std::error_code error;
    // The overload with an error code does not throw, so a folder that can't be queried is handled
    // like a missing one.
    if (folder.empty() || !std::filesystem::is_directory(folder, error))
    {
        ShowMessage(
            MessageText::Format("Internal Warning!\nFolder '%s' does not exist!\n", {folder.string()}) +
            "This folder is necessary to save a DeviceModel file.\n\n" +
            "Reinstall this application or install the required DeviceModel.");
        return {};
    }
    // Type and version come from the device or a file: they name the file, never a folder.
    const std::string stem = FileNames::SafeNamePart(type) + "_V" + FileNames::SafeNamePart(version);
    if (container)
    {
        const std::filesystem::path path = folder / (stem + ".DeCon");
        return FileNames::IsInsideFolder(folder, path) ? path : std::filesystem::path();
    }
    const int limit = m_Host.GetDownloadLimit();
    // Takes the lowest free number, so gaps are filled: with files 1 and 3 present and a limit of
    // 3, the result is number 2. A limit of 0 or less goes straight to the message below.
    for (int n = 1; n <= limit; ++n)
    {
        const std::filesystem::path path = folder / (stem + "_Download" + std::to_string(n) + ".dm" + "_c");
        if (!FileNames::IsInsideFolder(folder, path))
            return {};
        // On a failed query exists also returns false; without the test of the error such a name
        // would pass as free.
        if (!std::filesystem::exists(path, error) && !error)
            return path;
    }
    LOG_WARNING_(this) << "No further download of " << stem << " stored in " << folder.string() << ": "
                       << limit << " download files exist";
    ShowMessage(
        MessageText::Format("The device model was not read from the device!\nFolder '%s' already holds "
                            "%d downloaded files of device type \"%s\" version \"%s\".\n\nRemove "
                            "downloaded files that are no longer needed from this folder.",
                            {folder.string(), std::to_string(limit), type, version}),
        MessageButtons::ok, MessageIcon::warning);
    return {};
}

// Two product lines have their own folder below the repository's models folder, which the host's
// folder option may still change. For every other product line the host names the folder.
std::filesystem::path CParameterfileUtilities::GetDeviceModelFolder()
{
    const std::string productLine = m_Host.GetProductLine();
    const char* product = productLine == "Tormalyn"     ? CDeviceModelRepository::PRODUCT_FOLDER_TORMALYN_V2
                          : productLine == "Zu_Line_V2" ? CDeviceModelRepository::PRODUCT_FOLDER_ZU_LINE_V2
                                                        : nullptr;
    if (product == nullptr)
        return m_Host.GetDeviceModelFolder();
    const std::string maker = m_Repository.GetMakerText();
    return m_Host.ApplyDeviceModelFolderOption(m_Repository.GetModelsFolder(maker, product));
}

std::filesystem::path CParameterfileUtilities::GetDeviceModelFolderForType(std::string_view type)
{
    // The match ignores case, so "zu12" and "ZU12" both switch the host to this product line. The
    // switch outlasts this call and steers later calls of GetDeviceModelFolder; other types leave
    // the product line as it is. The casts are needed because toupper is undefined for negative
    // char values.
    if (type.size() >= 2 && std::toupper(static_cast<unsigned char>(type[0])) == 'Z' &&
        std::toupper(static_cast<unsigned char>(type[1])) == 'U')
        m_Host.SetProductLine("Zu_Line_V2");
    return GetDeviceModelFolder();
}

// Device "ABC" with version "2.5.1" gives ABC_V2_5_1, and for data origin 1 with serial number 77
// ABC_V2_5_1_SN77, as long as the name cleaning changes nothing. Without a current model the
// header fields stay empty.
std::string CParameterfileUtilities::GetDefaultFileName() const
{
    dt_parameter_file_header header;
    if (GetModel() != nullptr)
        GetModel()->GetParameterFileHeader(header.device, header.versionContent, header.versionSyntax);
    std::string parts[3];
    SplitAtPoints(header.versionContent, parts);
    // A file name, never a path: every piece comes from the model or the device.
    std::string name = MessageText::Format(
        "%s_V%s_%s_%s", {FileNames::SafeNamePart(header.device), FileNames::SafeNamePart(parts[0]),
                         FileNames::SafeNamePart(parts[1]), FileNames::SafeNamePart(parts[2])});
    if (m_Host.GetDataOrigin() == 1)
        name += "_SN" + FileNames::SafeNamePart(m_Host.GetDeviceSerialNumber());
    return name;
}

bool CParameterfileUtilities::GetMasterICD(std::string& text)
{
    text.clear();
    if (m_bContainer)
    {
        // For a container the answer rests on the text alone, and neither the repository nor a
        // companion file is consulted as a substitute.
        ReadContainer(m_FilePath,
                      [&](const CParameterContainer& container) { return container.GetMasterICD(text); });
        return !text.empty();
    }
    if (m_Repository.GetMasterICD(text))
        return true;
    // Last source for a plain parameter file: the ICD stored beside the device model file, where
    // GetMasterICDDataFromDevice puts it.
    const std::filesystem::path companion = MakeCompanionFileName();
    std::error_code error;
    if (!companion.empty() && std::filesystem::exists(companion, error))
        text = m_Repository.ReadModelFile(companion, true);
    return !text.empty();
}

// The result tells whether the device delivered, not whether a file was written. An empty ICD, or
// no device model file to name the companion after, writes nothing, and a failed write is shown
// but does not change the result.
bool CParameterfileUtilities::GetMasterICDDataFromDevice()
{
    if (!m_Host.IsConnected())
        return false;
    std::string text;
    const bool delivered = m_Device.GetMasterICD(text, false);
    const std::filesystem::path companion = MakeCompanionFileName();
    if (delivered && !text.empty() && !companion.empty())
    {
        int error = 0;
        if (!FileAccess::ReplaceFile(companion, text, error))
        {
            LOG_ERROR_(this) << "CFileException!";
            FileAccess::ShowFileError(companion, error);
        }
    }
    return delivered;
}

std::filesystem::path CParameterfileUtilities::MakeCompanionFileName() const
{
    if (m_DeviceModelFile.empty() || !m_DeviceModelFile.has_filename())
        return {};
    std::filesystem::path companion = m_DeviceModelFile;
    // Only the part from the last point is replaced: ABC_V3.dm_c becomes ABC_V3.CDT_C in the same
    // folder. Reading and writing the ICD both use this name, so they must keep sharing this
    // method.
    companion.replace_extension(".CDT_C");
    return companion;
}

bool CParameterfileUtilities::GetSLVP(std::string& name, std::string& text)
{
    name.clear();
    text.clear();
    // An edited page takes precedence over the stored one, but only with both name and text set;
    // if either is empty, the page comes from the repository or the container.
    if (!m_EditedSLVPData.empty() && !m_EditedSLVPName.empty())
    {
        name = m_EditedSLVPName;
        text = m_EditedSLVPData;
        return true;
    }
    if (!m_bContainer)
        return m_Repository.GetSLVP(name, text);
    return ReadContainer(m_FilePath, [&](const CParameterContainer& container)
                         { return container.GetSLVP(name, text); }) &&
           !text.empty();
}

// Unlike SetSLVP alone, this also marks the page as edited; SetSLVP leaves that mark as it finds
// it.
void CParameterfileUtilities::SetEditedSLVP(std::string_view name, std::string_view text)
{
    SetSLVP(name, text);
    m_bSLVPEdited = true;
}

void CParameterfileUtilities::SetSLVP(std::string_view name, std::string_view text)
{
    m_EditedSLVPData = text;
    m_EditedSLVPName = name;
}

// Entries are appended, so whatever the caller's list already holds stays in it. The result speaks
// of the language variants and not of the model.
bool CParameterfileUtilities::GetDeviceModelEntries(std::vector<std::pair<std::string, std::string>>& list)
{
    std::string text;
    // New data has no container of its own to read from yet, so its texts come from the
    // repository.
    if (m_bNewDocument)
    {
        if (m_Repository.GetDeviceModel(text))
            list.emplace_back("DeviceModel", text);
        std::vector<LabelKeyPair> languages;
        const bool any = m_Repository.GetLanguageModels(languages);
        // The entry name is built from the code, such as DeviceModel_L_de for "de"; entries read
        // from a container keep their own names.
        for (LabelKeyPair& language : languages)
            list.emplace_back("DeviceModel_L_" + language.languageCode, std::move(language.text));
        return any;
    }
    bool any = false;
    ReadContainer(m_FilePath,
                  [&](const CParameterContainer& container)
                  {
                      if (container.GetDeviceModel(text))
                          list.emplace_back("DeviceModel", text);
                      std::vector<dt_container_entry> entries;
                      container.GetLanguageEntries(entries);
                      for (dt_container_entry& entry : entries)
                          list.emplace_back(entry.entryName, std::move(entry.text));
                      // Moving the texts out leaves the number of entries unchanged, so this test
                      // still holds after the loop. If the container does not open, the reader
                      // never runs, the result stays false and the list is unchanged.
                      any = !entries.empty();
                      return true;
                  });
    return any;
}

bool CParameterfileUtilities::IsTml3SlModel() const
{
    // The initial family 0 answers false.
    return m_ModelFamily == 1 || m_ModelFamily == 2;
}
