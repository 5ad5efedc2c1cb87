#pragma once

#include <cstdint>

// The header texts of a recording, part of its reader. Texts are UTF-8.
class FileMetadataReader
{
public:
    // The recorder file's path as the create export received it.
    virtual const char* GetFilePath() const = 0;
    virtual const char* GetDeviceText() const { return ""; }
    virtual const char* GetDateTimeText() const { return ""; }
    // Further header lines; hosts ask for 0, 1 and 2.
    virtual const char* GetInfoLine(std::uint16_t) const { return ""; }
    // Default horizontal offset in samples for the host's measured-value list.
    virtual int GetDefaultOffset() const { return 0; }
    virtual ~FileMetadataReader() = default;
};
