#pragma once

// The head of every channel interface. A channel belongs to its reader: hosts never delete it, and
// every pointer it hands out lives as long as the reader.

#include <cstdint>

class DisturbanceDataReader;
class ChannelMetadataReader;
class RangeMarker;

class GenericChannelReader
{
public:
    virtual ~GenericChannelReader() = default;
    virtual DisturbanceDataReader* GetReader() const = 0;
    virtual ChannelMetadataReader* GetMetadata() = 0;
    virtual RangeMarker* GetRangeMarker() = 0;
    virtual std::uint32_t GetSampleCount() const = 0;
    // Time skew in milliseconds.
    virtual double GetSkew() const = 0;
    // The application object id of the recorded signal; 0 when unknown.
    virtual int GetAppObjectId() const = 0;
    // The signal's text key from the recorder file; "" when unknown.
    virtual const char* GetKey() const = 0;
};
