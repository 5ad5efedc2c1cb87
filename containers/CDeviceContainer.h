#pragma once

// A device container (".DeCon"): one device model with its language variants, single-line page,
// master ICD and access-control configuration, closed by a "MetaData" entry whose digest covers the
// other entries in archive order. Like the parameter container it serves only verified texts and
// writes through a temporary file; the language variants are those read, none while writing.

#include "containers/CDeviceContainer_MetaData.h"
#include "containers/CVerifiedContainer.h"

#include <filesystem>
#include <string>
#include <string_view>

class CDeviceContainer : public CVerifiedContainer
{
public:
    CDeviceContainer() : CVerifiedContainer("DeviceContainer") {}
    ~CDeviceContainer();

    bool Create(const std::filesystem::path& path, std::string_view generator, std::string_view created);
    bool AddDeviceModel(std::string_view text);
    bool AddMasterICD(std::string_view text);
    bool AddDeviceModelLanguage(std::string_view code, std::string_view text);
    bool AddSLVP(std::string_view sourcePath, std::string_view text);
    bool AddAccessControlConfig(std::string_view sourcePath, std::string_view text);
    bool Close();

    // A file that is no zip archive gives false without a message; a failed check is shown.
    bool Open(const std::filesystem::path& path);

private:
    bool AddEntry(const std::string& name, std::string_view text);
    bool Validate();

    CDeviceContainer_MetaData m_MetaData;
    // Every text added since Create, in archive order: what the data digest covers.
    std::string m_WriteBuffer;
};
