#pragma once

// Where the decoder finds the device model of a plain recorder file (one without a container): the
// local device-model repository. The plug-in sets the process's source once; the one it starts
// with looks in the folder for the model file of the device's type and version by its file name
// (type, "_V", version, ".dm" or ".dm_c") and for its language variant beside it.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class CRecorderModelSource
{
public:
    virtual ~CRecorderModelSource() = default;
    // The model of that type and version in the folder and its language variant; false when either
    // is missing or empty.
    virtual bool FindModel(const std::filesystem::path& folder, std::string_view type,
                           std::string_view version, std::string_view language, std::string& modelText,
                           std::string& languageText) const = 0;

    // The folder in which the device-model repository keeps the models of a company's product family
    // (ShellFolders::ProductDataFolder); empty when the data folder cannot be had.
    static std::filesystem::path DefaultModelsFolder(std::string_view company,
                                                     std::string_view productFamily);

    // The source the plug-in reads through; never null.
    static std::shared_ptr<const CRecorderModelSource> Get();
    // Null puts back the source the plug-in starts with.
    static void Set(std::shared_ptr<const CRecorderModelSource> source);
};

class CModelFolderSource : public CRecorderModelSource
{
public:
    bool FindModel(const std::filesystem::path& folder, std::string_view type, std::string_view version,
                   std::string_view language, std::string& modelText,
                   std::string& languageText) const override;
};
