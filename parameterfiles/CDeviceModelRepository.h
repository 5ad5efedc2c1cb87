#pragma once

// The device models on this computer: one folder per product line below the machine-wide data
// folder, holding plain models (".dm"), zlib-compressed models (".dm_c") and device containers
// (".DeCon"), with the language variants of plain models beside them. The repository names and
// lists these files, tells a model's family from its type and version, finds and reads the model
// of a device, and owns the program's one current device model, which everyone else reaches
// through GetFirstMember and fetches again after every load, reset or release.
//
// Every file it reads is bounded by one size limit, which also bounds an inflated model and the
// entries of a device container.

#include "datamodel/CDataModelToHMI.h"
#include "datamodel/LoadResult.h"
#include "parameterfiles/DeviceModelFiles.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CDeviceContainer;

// The families GetModelFamily tells apart; a model of none of them is family 0.
inline constexpr int FAMILY_M = 1;
inline constexpr int FAMILY_X = 2;
inline constexpr int FAMILY_W = 3;
inline constexpr int FAMILY_ZU = 4;
inline constexpr int FAMILY_TORMALYN = 5;

class CDeviceModelRepository
{
public:
    // The product folder words under which the families 1 to 5 keep their models; family 0 uses the
    // application's product text.
    static constexpr const char* PRODUCT_FOLDER_TML3SL = "TML3SL";
    static constexpr const char* PRODUCT_FOLDER_ZU_LINE_V2 = "Zu_Line_V2";
    static constexpr const char* PRODUCT_FOLDER_TORMALYN_V2 = "Tormalyn_V2";

    static constexpr std::uint64_t DEFAULT_FILE_SIZE_LIMIT = 256ull * 1024 * 1024;

    CDeviceModelRepository() = default;
    CDeviceModelRepository(const CDeviceModelRepository&) = delete;
    CDeviceModelRepository& operator=(const CDeviceModelRepository&) = delete;

    // Folders: "<data folder>/<maker>/Kestrion/DeviceModels/<product>/" (or "DeviceManuals"), ending
    // in a separator; empty when the data folder cannot be had. GetModelsFolder keeps the maker for
    // FindAndLoadModel in every case.
    std::filesystem::path GetModelsFolder(std::string_view maker, std::string_view product);
    std::filesystem::path GetManualsFolder(std::string_view maker, std::string_view product) const;

    // Names and families.
    static bool IsNumericModelVersion(std::string_view version);
    static int GetModelFamily(std::string_view version, std::string_view type);
    static void ParseModelFileName(const std::filesystem::path& path, std::string& type,
                                   std::string& version);
    static int GetFamilyOfFile(const std::filesystem::path& path);
    static bool IsCompressedModelFile(const std::filesystem::path& path);
    // Whether the file begins with "PK"; a file that does not open is shown and gives false.
    bool IsContainerFile(const std::filesystem::path& path) const;

    // Listings, sorted by type and version (CompareModelFiles). An empty folder is the current one.
    bool ListModels(const std::filesystem::path& folder, int family,
                    std::vector<dt_device_model_file>& list) const;
    bool ListModelsOfType(const std::filesystem::path& folder, std::vector<dt_device_model_file>& list,
                          std::string_view type) const;
    // Orders by the type followed by the version, byte by byte.
    static bool CompareModelFiles(const dt_device_model_file& first, const dt_device_model_file& second);

    // Finding, reading and loading.
    bool FindAndLoadModel(const std::filesystem::path& folder, std::string_view version,
                          std::string_view type, std::filesystem::path& fullPath, bool& compressed,
                          dt_load_result& result);
    // Replaces the current model by the file's; a failed load leaves an empty model object in place.
    bool LoadModel(const std::filesystem::path& path, bool compressed, dt_load_result& result);
    bool LoadModelFile(const std::filesystem::path& path, dt_load_result& result);
    // The model text of a plain or compressed file; empty when it cannot be read, is larger than the
    // limit, or its compressed stream is damaged.
    std::string ReadModelFile(const std::filesystem::path& path, bool compressed) const;

    // The file the current model came from, and what it holds beside the model.
    bool GetDeviceModel(std::string& text) const;
    bool GetLanguageModels(std::vector<LabelKeyPair>& list) const;
    bool GetSLVP(std::string& name, std::string& data) const;
    bool GetMasterICD(std::string& data) const;
    bool GetAccessControlConfig(std::string& name, std::string& data) const;
    bool LoadLanguageModel(std::string_view code, std::filesystem::path& languagePath, bool& fromContainer);
    std::filesystem::path GetLanguageFileName(std::string_view code) const;

    // The current model.
    void ResetDataModel();
    void DeleteHeldObject();
    // Makes the model that another repository loaded (with the file it came from and its texts)
    // the current one, in place of this one's; the other is left without a model.
    void AdoptModel(CDeviceModelRepository& other);
    CDataModelToHMI* GetFirstMember() const { return m_pModel.get(); }

    const std::filesystem::path& GetModelPath() const { return m_ModelPath; }
    const std::string& GetModelText() const { return m_ModelText; }
    const std::string& GetLanguageText() const { return m_LanguageText; }
    const std::string& GetMakerText() const { return m_MakerText; }

    void SetFileSizeLimit(std::uint64_t limit) { m_FileSizeLimit = limit; }
    std::uint64_t GetFileSizeLimit() const { return m_FileSizeLimit; }

private:
    enum class FileKind
    {
        unreadable,
        container,
        plain,
    };
    // Opens the file once to tell a container from a plain file; an unreadable file is shown.
    FileKind ProbeFile(const std::filesystem::path& path) const;
    bool ModelPathIsContainer() const;
    // A device container opened for the one call that needs it, within the size limit; destroying
    // it closes it again.
    bool OpenContainer(CDeviceContainer& container, const std::filesystem::path& path) const;
    // The getter's answer from the container at the model path; false for any other file.
    bool ReadCompanion(const std::function<bool(const CDeviceContainer&)>& get) const;
    static std::filesystem::path BuildFolder(std::string_view maker, std::string_view product,
                                             const char* leaf);
    void ScanModelFolder(const std::filesystem::path& folder, bool containerPass, int family,
                         std::vector<dt_device_model_file>& list) const;

    std::unique_ptr<CDataModelToHMI> m_pModel;
    std::filesystem::path m_ModelPath;
    std::string m_MakerText;
    std::string m_ModelText;
    std::string m_LanguageText;
    std::uint64_t m_FileSizeLimit = DEFAULT_FILE_SIZE_LIMIT;
};
