/*
 * Owns the header texts of a recording and lends them out as C strings. A returned pointer is good
 * only until the matching setter runs or the object is destroyed. The path is fixed at
 * construction, and the loader supplies the other values through the setters.
 */
#pragma once

#include "recorder_reader/FileMetadataReader.h"

#include <string>
#include <string_view>

// The header texts of a recording of the newer family.
class Tml4MetadataReader : public FileMetadataReader
{
public:
    explicit Tml4MetadataReader(std::string_view filePath) : m_FilePath(filePath) {}

    const char* GetFilePath() const override { return m_FilePath.c_str(); }
    const char* GetDeviceText() const override { return m_DeviceText.c_str(); }
    const char* GetDateTimeText() const override { return m_DateTimeText.c_str(); }
    int GetDefaultOffset() const override { return m_DefaultOffset; }

    void SetDeviceText(std::string text) { m_DeviceText = std::move(text); }
    void SetDateTimeText(std::string text) { m_DateTimeText = std::move(text); }
    void SetDefaultOffset(int offset) { m_DefaultOffset = offset; }

private:
    std::string m_FilePath;
    // Reported for as long as no device text has been set.
    std::string m_DeviceText = "Kestrion disturbance file";
    std::string m_DateTimeText;
    int m_DefaultOffset = 0;
};
