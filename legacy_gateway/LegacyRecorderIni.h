#pragma once

// The per-type recorder INI file of the older line ("DisturbanceRecorderIni/<type>.INI"): the
// record's layout (INFO), the device object of the network frequency (PARAMS) and the analog and
// digital channel sections. Values that would make the record unwritable or the sample arrays
// unbounded are refused with a reason instead of being used.

#include "platform/PrivateProfile.h"

#include <cstdint>
#include <string>

struct dt_legacy_recorder_ini
{
    int version = 0;
    int digitalChannel = 0; // channel number of the digital channel; 0 = none
    int analogChannels = 0;
    int digitalTracks = 0;
    int samplesPerPeriod = 16;
    int trackWords = 2;
    int digiUpdateRate = 1;
    int frequencyObject = 0; // device object of the network frequency; 0 = 50 Hz fixed
};

struct dt_legacy_analog_channel_ini
{
    std::string unit; // 8-bit characters, at most 7
    std::string name; // 8-bit characters, at most 31
    std::int16_t skew = 0;
    int ratioObject = 0;   // WANDLER_ID
    int linkingObject = 0; // VERKETTUNGS_ID
    long factor = 10000;
    std::int16_t offset = 0;
};

struct dt_legacy_digital_channel_ini
{
    std::uint16_t bit = 0;
    std::string name;
    std::int16_t skew = 0;
};

constexpr int LEGACY_MAX_ANALOG_CHANNELS = 15;
constexpr int LEGACY_MAX_DIGITAL_TRACKS = 32;
constexpr const char* LEGACY_UNKNOWN_CHANNEL_NAME = "CHANNEL_NAME_UNKNOWN";

// INFO and PARAMS with their defaults; false (reason set) for a value outside what a record can
// hold: SAMPLE_FREQUENCY or DIGI_UPDATE_RATE below 1, more than 15 analog channels or 32 tracks,
// counts below 0, a digital channel or an object number outside its field.
bool ReadLegacyRecorderIni(const CPrivateProfile& profile, dt_legacy_recorder_ini& ini, std::string& reason);
// The sample rate of a network frequency (frequency × samples per period); false when it is 0 or
// does not fit its 16 bits.
bool LegacySampleRate(int frequency, int samplesPerPeriod, std::uint16_t& rate);
// Section "A_CHANNEL_<n>"; false when it has no UNIT (the channel is not part of the record).
bool ReadLegacyAnalogChannel(const CPrivateProfile& profile, int n, bool german,
                             dt_legacy_analog_channel_ini& channel);
// Section "D_CHANNEL_<n>".
dt_legacy_digital_channel_ini ReadLegacyDigitalChannel(const CPrivateProfile& profile, int n, bool german);
// The INI file name of a model name: its first "-" removed.
std::string LegacyRecorderIniName(const std::string& modelName);
