#pragma once

// A parameter file: a zip container with the parameter document, its device model and language
// variants, the single-line page, the master ICD and the access-control configuration, closed by a
// "MetaData" entry whose digest covers the other entries in a fixed order.
//
// Reading serves only what was verified: the getters hand out the texts read and checked by Open,
// and a container that failed its checks, or whose entry names clash when letter case is ignored,
// gives nothing. Writing goes through a temporary file, so a failed save leaves the old file as it was.

#include "containers/CParameterContainer_MetaData.h"
#include "containers/CVerifiedContainer.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class CParameterContainer : public CVerifiedContainer
{
public:
    CParameterContainer() : CVerifiedContainer("ParameterContainer") {}
    ~CParameterContainer();

    // Writing a new container. The target is replaced only by a successful Close.
    bool Create(const std::filesystem::path& path, std::string_view generator, std::string_view created);
    bool AddParameter(std::string_view text);
    bool AddDeviceModel(std::string_view text);
    bool AddMasterICD(std::string_view text);
    bool AddDeviceModelLanguage(std::string_view code, std::string_view text);
    bool AddSLVP(std::string_view sourcePath, std::string_view text);
    bool AddAccessControlConfig(std::string_view sourcePath, std::string_view text);
    // Writes "MetaData" and completes the file; a container opened for reading is only closed.
    bool Close();

    // Opens and verifies; every failure is shown to the user. The language variants are held also
    // while writing and after a close.
    bool Open(const std::filesystem::path& path);
    bool GetParameter(std::string& text) const { return Entries().Get(Text::parameter, text); }

    // Storing a verified container again with new texts, at the path it was opened from.
    bool SetParameter(std::string_view text);
    bool SetSLVP(std::string_view sourcePath, std::string_view text);
    bool Rewrite(std::string_view generator, std::string_view created);

private:
    bool StartWriting(const std::filesystem::path& path, std::string_view generator,
                      std::string_view created);
    bool AddEntry(const std::string& name, std::string_view text, std::optional<std::string>& held);
    bool Validate();
    std::string DataChecksum() const;

    CParameterContainer_MetaData m_MetaData;
    std::string m_Generator;
    std::string m_Created;
};
