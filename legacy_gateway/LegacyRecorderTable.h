#pragma once

// What the gateway knows of the disturbance records of each slave address (0 to 32): the ring's
// oldest and newest number, the count, and per record number 0 to 10 whether it is there, was
// downloaded or deleted, and its time (the device clock stamp natively, the trigger time text of
// its configuration file on Modbus).

#include <array>
#include <cstdint>
#include <string>

struct dt_legacy_record_entry
{
    bool present = false;
    bool downloaded = false;
    bool deleted = false;
    // Milliseconds within the minute (16 bits), minute, hour, day, month, year (16 bits).
    std::array<std::uint8_t, 8> clock{};
    // "dd/mm/yyyy,hh:mm:ss.fff"
    std::string triggerTime;
};

struct dt_legacy_recorder_block
{
    static constexpr int MAX_RECORD = 10;
    int slaveAddress = 0;
    int oldest = 0;
    int newest = 0;
    int count = 0;
    std::string modelName;
    std::array<dt_legacy_record_entry, MAX_RECORD + 1> records{};
};

using LegacyRecorderTable = std::array<dt_legacy_recorder_block, 33>;
