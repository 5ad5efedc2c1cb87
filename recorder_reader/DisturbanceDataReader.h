#pragma once

// One loaded recording, as a reader plug-in hands it to its host: three ordered lists of channels
// on a common sample axis, the time base and the header object. Created and freed only by the
// plug-in's two exports (ReaderExports.h); complete when created, read-only afterwards except for
// the analog channels' sample offset.
//
// Sample indices count from 0 at the first sample; times are milliseconds, sample times relative
// to the trigger sample.

#include "recorder_reader/AnalogChannelReader.h"
#include "recorder_reader/ChannelMetadataReader.h"
#include "recorder_reader/DigitalChannelReader.h"
#include "recorder_reader/FileMetadataReader.h"
#include "recorder_reader/LogicalChannelReader.h"
#include "recorder_reader/RangeMarker.h"

#include <cstdint>
#include <ctime>

class DisturbanceDataReader
{
public:
    virtual ~DisturbanceDataReader() = default;
    virtual int GetAnalogChannelCount() const = 0;
    // Unchecked: 0 <= index < count, as for the other two lists.
    virtual AnalogChannelReader* GetAnalogChannel(int index) const = 0;
    virtual int GetDigitalChannelCount() const = 0;
    virtual DigitalChannelReader* GetDigitalChannel(int index) const = 0;
    virtual int GetLogicalChannelCount() const = 0;
    virtual LogicalChannelReader* GetLogicalChannel(int index) const = 0;
    virtual std::uint32_t GetSampleCount() const = 0;
    virtual std::uint32_t GetTriggerSample() const = 0;
    virtual double GetSampleTime(std::uint32_t sample) const = 0;
    virtual double GetSamplePeriod() const = 0;
    // Date-time of the first sample and its milliseconds (0 <= ms < 1000); false when unknown.
    virtual bool GetStartTime(std::tm& time, double& milliseconds) const = 0;
    // Date-time of the trigger sample; false when unknown.
    virtual bool GetTriggerTime(std::tm& time, double& milliseconds) const = 0;
    // Language code of the reader's texts.
    virtual const char* GetLanguage() const = 0;
    virtual FileMetadataReader* GetMetadataReader() = 0;
    // Time-zone and daylight-saving offsets of the record times in seconds; false when none.
    virtual bool GetTimeZone(int& zone, int& daylight) const = 0;
};
