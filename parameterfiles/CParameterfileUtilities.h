#pragma once

// The parameter-file service the application holds for the whole process. It opens a parameter
// file (a parameter container, or a plain checksummed parameter document of the older format),
// checks its syntax, finds and loads its device model (reading a missing one from the connected
// device into the repository), loads the language variant, master ICD, access-control
// configuration and single-line page, and makes the file the current document; it creates new
// parameter data for a model, and hands out the companion data of the current document.
//
// It holds the device-model repository and so the one current device model. What it needs of the
// application comes through CParameterFileHost, what it needs of the device through
// CDeviceModelSource; both outlive the service. Every failure is shown to the user here, and the
// callers show no second message.
//
// The sections follow the source files: CParameterfileUtilities.cpp (opening and loading),
// CParameterfileUtilities_Save.cpp (saving), CParameterfileUtilities_Download.cpp (the download and
// the companion data).

#include "parameterfiles/CDeviceModelRepository.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CDeviceModelSource;
class CParameterContainer;
class CParameterFileHost;
struct DeviceInfo;

// The header of a parameter document: the device type, the model version its data belongs to and
// the syntax version of the document.
struct dt_parameter_file_header
{
    std::string device;
    std::string versionContent;
    std::string versionSyntax;
};

class CParameterfileUtilities
{
public:
    // The syntax versions of parameter documents this program reads, as the texts they are kept in.
    static constexpr const char* SYNTAX_MINIMUM = "2";
    static constexpr const char* SYNTAX_MAXIMUM = "17";

    CParameterfileUtilities(CParameterFileHost& host, CDeviceModelSource& device);
    ~CParameterfileUtilities();
    CParameterfileUtilities(const CParameterfileUtilities&) = delete;
    CParameterfileUtilities& operator=(const CParameterfileUtilities&) = delete;

    // ---- Opening and loading (CParameterfileUtilities.cpp) ----

    bool OnFileOpen();
    // The open dialog of every parameter-file kind, with the title of the string id.
    bool OpenParameterFileDlg(std::string& path, std::uint32_t titleId);
    // Closes the current document (asking to save it) and opens the file as the new one.
    bool CreateAndOpenFile(const std::filesystem::path& path);
    bool OpenParameterFile(const std::filesystem::path& path);
    bool CheckParameterFileSyntax(const std::filesystem::path& path, std::string& text,
                                  dt_parameter_file_header& header);
    // The device model with its language variant, master ICD and access-control configuration.
    bool LoadParameterFile(std::string_view versionContent, std::string_view device,
                           const std::filesystem::path& modelFile);
    // From the explicit file, the current container or the repository.
    bool LoadDeviceModel(std::string_view versionContent, std::string_view device,
                         const std::filesystem::path& modelFile);
    bool LoadLanguageModel(std::string_view code);
    void ShowLoadFailure(const dt_load_result& result, const std::filesystem::path& file) const;
    // Decodes the single-line page of the current data; true when there was a page.
    bool LoadSingleLineData();
    // Hands the access-control configuration of the current file to the device access manager.
    void LoadAccessControlConfig();
    // Whether the file begins with "PK"; the answer is kept as the container flag.
    bool IsContainer(const std::filesystem::path& path);
    bool IsDeviceModelLoaded() const;
    bool NewParameterData(std::string_view versionContent, std::string_view device, bool fromDevice,
                          const std::filesystem::path& modelFile);
    bool NewParameterDataForBatch(bool fromDevice);

    // ---- New parameter data built aside, for the conversion (CParameterfileUtilities.cpp) ----

    struct dt_new_parameter_data
    {
        CDeviceModelRepository repository;
        dt_device_model_file modelFile;
        std::string pageName;
        std::string page;
        bool singleLineInvalid = false;
    };
    // The model of the file with its language variant in the data's own repository, and a new
    // parameter document with the model's defaults; nothing of the current document changes.
    // False when the model does not load (the result says why) or no document can be made from it.
    bool PrepareNewParameterData(const dt_device_model_file& modelFile, dt_new_parameter_data& data,
                                 dt_load_result& result);
    // Decodes a single-line page on the data's model and keeps it as the data's page.
    void ApplySingleLinePage(dt_new_parameter_data& data, std::string_view name, std::string_view page);
    // Makes the data the current document: new data with its model, page and access control.
    void AdoptNewParameterData(dt_new_parameter_data& data);

    // The service's part of closing the document: no title and path, no new data.
    void ClearDocument();
    // The service's part of releasing the document data: no new data, no current model.
    void ReleaseDocument();

    // ---- Saving (CParameterfileUtilities_Save.cpp) ----
    //
    // Every save writes a parameter container through a temporary file; a failed one leaves the old
    // file and the unsaved changes as they were.

    // Saves to the current file, or runs Save As for new data.
    bool SaveFile(bool noTransferQuestion);
    // The save dialog with the versions the data can be saved as, converting when another is chosen.
    bool SaveFileAs();
    bool SaveFileTo(const std::filesystem::path& path);
    // Writes the given parameter text into a container, without serialising and without a message.
    bool WriteParameterFile(const std::filesystem::path& path, std::string_view text,
                            std::string_view generator, std::string_view created);
    // A new container with the model, variants, page, access control and master ICD of the
    // repository's model file.
    bool WriteNewContainer(const std::filesystem::path& path, std::string_view text);
    // A new container with those of the current container.
    bool WriteContainerCopy(const std::filesystem::path& path, std::string_view text);

    // ---- The download and the companion data (CParameterfileUtilities_Download.cpp) ----

    // Reads the model and its companion data from the device into a new device container.
    bool DownloadDeviceModel(const std::filesystem::path& fileName, const DeviceInfo& info);
    // The name of a download file in the folder; empty (and shown why) when the folder is missing
    // or no further download file may be written.
    std::filesystem::path MakeDeviceModelFileName(const std::filesystem::path& folder,
                                                  std::string_view version, std::string_view type,
                                                  bool container);
    std::filesystem::path GetDeviceModelFolder();
    std::filesystem::path GetDeviceModelFolderForType(std::string_view type);
    std::string GetDefaultFileName() const;
    bool GetMasterICD(std::string& text);
    bool GetMasterICDDataFromDevice();
    std::filesystem::path MakeCompanionFileName() const;
    bool GetSLVP(std::string& name, std::string& text);
    void SetEditedSLVP(std::string_view name, std::string_view text);
    void SetSLVP(std::string_view name, std::string_view text);
    // The model texts for a recorder container: pairs of entry name and text.
    bool GetDeviceModelEntries(std::vector<std::pair<std::string, std::string>>& list);
    bool IsTml3SlModel() const;

    // ---- State ----

    CDeviceModelRepository& GetRepository() { return m_Repository; }
    const CDeviceModelRepository& GetRepository() const { return m_Repository; }
    // The current model; fetched again after every load, reset or release.
    CDataModelToHMI* GetModel() const { return m_Repository.GetFirstMember(); }
    bool IsNewDocument() const { return m_bNewDocument; }
    // New data not yet saved, such as the batch's new parameter file before it is written.
    void MarkNewDocument() { m_bNewDocument = true; }
    // The name and path the current data is saved under.
    void SetCurrentFile(std::string title, std::filesystem::path path)
    {
        m_Title = std::move(title);
        m_FilePath = std::move(path);
    }
    const std::string& GetTitle() const { return m_Title; }
    const std::filesystem::path& GetFilePath() const { return m_FilePath; }
    const std::filesystem::path& GetDeviceModelFile() const { return m_DeviceModelFile; }
    bool IsContainerFile() const { return m_bContainer; }
    bool IsSLVPEdited() const { return m_bSLVPEdited; }
    bool IsSingleLineInvalid() const { return m_bSingleLineInvalid; }
    int GetNumericVersion() const { return m_bNumericVersion; }
    int GetModelFamily() const { return m_ModelFamily; }

private:
    class CContainerSession;

    // The answer of the reader on the verified container at path: during an open the container is
    // opened once and shared, otherwise for this one call. False when it does not open (shown).
    bool ReadContainer(const std::filesystem::path& path,
                       const std::function<bool(const CParameterContainer&)>& read);
    // Loading step by step.
    bool DownloadMissingModel(std::string_view versionContent, std::string_view device);
    void LoadCompanionData();
    void SetLoadedFamily(std::string_view versionContent, std::string_view device);
    // Decodes and applies the page; false, shown unless silent, when it is invalid.
    bool DecodeSingleLinePage(CDataModelToHMI& model, std::string_view page);
    bool GenerateNewDocument(bool fromDevice);
    // Serialises and writes the document; failureNote follows "Can not save the file!" when it fails.
    bool SaveDocumentTo(const std::filesystem::path& path, const std::string& failureNote);
    // The writer the current file calls for: a new container, a copy, or the current one in place.
    bool WriteContainer(const std::filesystem::path& path, std::string_view text);
    bool IsCurrentFile(const std::filesystem::path& path) const;
    // The device model (empty code) or a language variant read from the device into the file, as
    // the device sends it for a compressed file name and inflated for a plain one.
    bool ReadDeviceModel(const std::filesystem::path& file, const std::string& languageCode);

    CParameterFileHost& m_Host;
    CDeviceModelSource& m_Device;

    bool m_bNewDocument = false;
    CDeviceModelRepository m_Repository;
    std::string m_Title;
    std::filesystem::path m_FilePath;
    std::string m_Generator;
    std::string m_Created;
    std::filesystem::path m_DeviceModelFile;
    bool m_bContainer = false;
    bool m_bSaveToOtherFile = false;
    std::string m_DeviceModelText;
    std::string m_EditedSLVPData;
    std::string m_EditedSLVPName;
    bool m_bSLVPEdited = false;
    bool m_bSingleLineInvalid = false;
    int m_bNumericVersion = 0;
    int m_ModelFamily = 0;

    // The container shared by the steps of one open.
    struct dt_open_container;
    std::unique_ptr<dt_open_container> m_pOpenContainer;
};
