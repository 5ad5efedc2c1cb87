#pragma once

// Name and default colour of a channel.
class ChannelMetadataReader
{
public:
    // The channel's display name, UTF-8.
    virtual const char* GetName() const = 0;
    // 0x00BBGGRR.
    virtual int GetColour() const = 0;
    virtual ~ChannelMetadataReader() = default;
};
