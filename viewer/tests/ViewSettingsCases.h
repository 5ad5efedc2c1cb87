/*
 * Each helper encodes one payload and wraps it with Section, and a file is these strings joined in
 * the order Sound uses. The table keeps most sections sound and spoils one thing per case, so a
 * wrong result points to a single rule. Its expected rows and ranges, like the default arguments
 * of Check, follow from the channels and sample count of Recording, so they must change together.
 */
#pragma once

// View-settings files for the tests and the fuzzer: a recording to load them against, a builder of
// their sections and a table of sound and hostile files with what loading each must give.

#include "TestRecording.h"

#include "viewer/LittleEndian.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace ViewSettingsCases
{

// Three analog, two changed digital, one static digital and no logical channel, ten samples.
inline dt_test_recording Recording()
{
    dt_test_recording recording;
    recording.sampleCount = 10;
    recording.triggerSample = 2;
    for (const char* name : {"A0", "A1", "A2"})
    {
        dt_test_analog analog;
        analog.name = name;
        analog.unit = "V";
        analog.values.assign(10, 1.0);
        recording.analog.push_back(analog);
    }
    // Two entries put a channel among the changed ones, a single entry among the static ones.
    recording.digital.push_back({"C0", {{0, 1}, {4, 2}}});
    recording.digital.push_back({"C1", {{0, 2}, {6, 1}}});
    recording.digital.push_back({"S0", {{0, 1}}});
    return recording;
}

// One section without CRC: id, sub-id, length, flags, the payload and a zero trailer.
inline std::string Section(std::uint16_t id, std::uint16_t subId, const std::string& payload)
{
    // The frame adds 14 bytes, 10 before the payload and 4 after it. The length field counts the
    // payload alone.
    std::string bytes;
    LittleEndian::AppendUInt16(bytes, id);
    LittleEndian::AppendUInt16(bytes, subId);
    LittleEndian::AppendUInt32(bytes, static_cast<std::uint32_t>(payload.size()));
    LittleEndian::AppendUInt16(bytes, 0);
    bytes += payload;
    LittleEndian::AppendUInt32(bytes, 0);
    return bytes;
}

// The payload is 64 + 32 + 2 + 2 = 100 bytes. The defaults are values the loader accepts; the
// table passes another source type to have the file refused.
inline std::string Header(std::uint16_t sourceType = 2, std::uint16_t version = 1)
{
    std::string payload;
    LittleEndian::AppendField(payload, "FENWOLD", 64);
    LittleEndian::AppendField(payload, "Monday, March 04, 2024", 32);
    LittleEndian::AppendUInt16(payload, sourceType);
    LittleEndian::AppendUInt16(payload, version);
    return Section(0, 0, payload);
}

// The defaults are the counts of Recording. A file whose counts differ from the open recording's
// must load nothing.
inline std::string Check(std::uint32_t analog = 3, std::uint32_t changed = 2, std::uint32_t unchanged = 1,
                         std::uint32_t logical = 0, std::uint32_t samples = 10, std::uint32_t trigger = 2)
{
    std::string payload;
    LittleEndian::AppendDouble(payload, 0.0);
    for (const std::uint32_t value : {analog, changed, unchanged, logical, samples, trigger})
        LittleEndian::AppendUInt32(payload, value);
    return Section(7, 0, payload);
}

// One 32-bit word per channel, so six for Recording.
inline std::string Colours(const std::vector<std::uint32_t>& colours)
{
    std::string payload;
    for (const std::uint32_t colour : colours)
        LittleEndian::AppendUInt32(payload, colour);
    return Section(7, 1, payload);
}

// Signed, so that the table can also write a negative count.
inline std::string RowCount(std::int32_t count)
{
    std::string payload;
    LittleEndian::AppendInt32(payload, count);
    return Section(7, 2, payload);
}

// Positions count from 0 within the list of their own kind, and -1 means none. The k-th factor,
// offset and sample offset belong to the k-th analog position, not to the channel of number k.
struct dt_row
{
    std::vector<std::int32_t> analog; // up to ten positions; -1 after them
    std::vector<double> factors;
    std::vector<double> offsets;
    std::vector<std::int32_t> sampleOffsets;
    std::int32_t changed = -1;
    std::int32_t unchanged = -1;
    std::int32_t logical = -1;
};

// The rows in the 252-byte layout, or the older 212-byte one without sample offsets.
inline std::string Rows(const std::vector<dt_row>& rows, bool old = false)
{
    // Ten positions, factors and offsets take 40 + 80 + 80 bytes and the three digital and logical
    // positions 12, which makes 212; ten sample offsets add 40. Missing entries are padded with
    // neutral values, and entries after the tenth are not written.
    std::string payload;
    for (const dt_row& row : rows)
    {
        for (std::size_t k = 0; k < 10; ++k)
            LittleEndian::AppendInt32(payload, k < row.analog.size() ? row.analog[k] : -1);
        for (std::size_t k = 0; k < 10; ++k)
            LittleEndian::AppendDouble(payload, k < row.factors.size() ? row.factors[k] : 1.0);
        for (std::size_t k = 0; k < 10; ++k)
            LittleEndian::AppendDouble(payload, k < row.offsets.size() ? row.offsets[k] : 0.0);
        if (!old)
            for (std::size_t k = 0; k < 10; ++k)
                LittleEndian::AppendInt32(payload, k < row.sampleOffsets.size() ? row.sampleOffsets[k] : 0);
        LittleEndian::AppendInt32(payload, row.changed);
        LittleEndian::AppendInt32(payload, row.unchanged);
        LittleEndian::AppendInt32(payload, row.logical);
    }
    return Section(7, 3, payload);
}

// Both ends belong to the range, so 0 to 9 covers all ten samples.
inline std::string Range(std::int32_t first, std::int32_t last)
{
    std::string payload;
    LittleEndian::AppendInt32(payload, first);
    LittleEndian::AppendInt32(payload, last);
    return Section(7, 4, payload);
}

struct dt_case
{
    std::string name;
    std::string bytes;
    // The rows' channel names as the data manager's row texts give them.
    std::vector<std::string> rows;
    // The frozen range, or -1 for none.
    int first = -1;
    int last = -1;
};

inline std::vector<dt_row> SoundRows()
{
    dt_row analog;
    // Channel A0 gets factor 2.0 and offset 1.5, and A2 gets factor 0.5 and sample offset 3.
    analog.analog = {0, 2};
    analog.factors = {2.0, 0.5};
    analog.offsets = {1.5, 0.0};
    analog.sampleOffsets = {0, 3};
    dt_row changed;
    changed.changed = 1;
    dt_row unchanged;
    unchanged.unchanged = 0;
    return {analog, changed, unchanged};
}

inline std::string Sound(bool old = false)
{
    return Header() + Check() + Colours({1, 2, 3, 4, 5, 6}) + RowCount(3) + Rows(SoundRows(), old) +
           Range(1, 8);
}

inline std::vector<dt_case> Table()
{
    const std::vector<std::string> sound = {"A0, A2", "C1", "S0"};
    std::vector<dt_case> cases;
    cases.push_back({"sound", Sound(), sound, 1, 8});
    cases.push_back({"old-rows", Sound(true), sound, 1, 8});
    const std::string whole = Sound();
    // The 300 bytes take the range section, the rows' trailer and 274 bytes of the rows. The first
    // row is still complete, yet no row may load.
    cases.push_back({"truncated-in-rows", whole.substr(0, whole.size() - 300), {}, -1, -1});
    // Byte 50 lies within the first text of the header.
    cases.push_back({"truncated-in-header", whole.substr(0, 50), {}, -1, -1});
    cases.push_back({"empty-file", "", {}, -1, -1});
    const std::string head = Header() + Check() + Colours({1, 2, 3, 4, 5, 6});
    // A single row of 252 bytes, just what an overflowing product in 32 bits would come to.
    const std::vector<dt_row> one = {SoundRows()[1]};
    // The rows are refused, but the range section after them still counts.
    cases.push_back({"count-huge", head + RowCount(0x7FFFFFFF) + Rows(one) + Range(0, 9), {}, 0, 9});
    cases.push_back({"count-negative", head + RowCount(-1) + Rows(one), {}, -1, -1});
    // 252 x (2^30 + 1) is 252 in 32 bits.
    cases.push_back({"count-overflowing", head + RowCount(0x40000001) + Rows(one), {}, -1, -1});
    // The section holds 756 bytes and the count asks for 252; the first row is not taken on its
    // own.
    cases.push_back({"count-too-small", head + RowCount(1) + Rows(SoundRows()), {}, -1, -1});
    dt_row negative;
    negative.analog = {-5};
    negative.changed = -5;
    negative.unchanged = -5;
    negative.logical = -5;
    // Other negative numbers act like -1. A row left without channels disappears, and the row
    // after it still loads.
    cases.push_back(
        {"positions-negative", head + RowCount(2) + Rows({negative, SoundRows()[1]}), {"C1"}, -1, -1});
    // An analog position past the end is left out and its neighbours stay, whereas a changed or
    // static one falls back to the last channel of its list: 99 gives C1 and 7 gives S0. The last
    // row names analog position 3, one past the end, and so vanishes.
    dt_row pastAnalog;
    pastAnalog.analog = {1, 99, 2};
    dt_row pastChanged;
    pastChanged.changed = 99;
    dt_row pastUnchanged;
    pastUnchanged.unchanged = 7;
    dt_row onlyPastAnalog;
    onlyPastAnalog.analog = {3};
    cases.push_back({"positions-past-the-end",
                     head + RowCount(4) + Rows({pastAnalog, pastChanged, pastUnchanged, onlyPastAnalog}),
                     {"A1, A2", "C1", "S0"},
                     -1,
                     -1});
    // With no logical channel in the recording there is no last one to fall back to, so the row
    // goes.
    dt_row logical;
    logical.logical = 0;
    cases.push_back({"empty-list", head + RowCount(1) + Rows({logical}), {}, -1, -1});
    dt_row factors;
    factors.analog = {0};
    factors.factors = {std::numeric_limits<double>::infinity()};
    factors.offsets = {std::numeric_limits<double>::quiet_NaN()};
    // The smallest 32-bit integer, written as a difference because 2147483648 does not fit an int.
    factors.sampleOffsets = {-2147483647 - 1};
    cases.push_back({"factors-not-finite", head + RowCount(1) + Rows({factors}), {"A0"}, -1, -1});
    // Sample 10 is one past the last, and a bad range is dropped whole, not clipped.
    cases.push_back({"range-outside", head + RowCount(0) + Range(5, 10), {}, -1, -1});
    cases.push_back({"range-reversed", head + RowCount(0) + Range(6, 5), {}, -1, -1});
    cases.push_back({"range-negative", head + RowCount(0) + Range(-1, 5), {}, -1, -1});
    cases.push_back({"other-source", Header(3) + Check() + RowCount(3) + Rows(SoundRows()), {}, -1, -1});
    cases.push_back(
        {"check-mismatch", Header() + Check(3, 2, 1, 0, 11) + RowCount(3) + Rows(SoundRows()), {}, -1, -1});
    // Two colours for six channels do not stop the rows from loading.
    cases.push_back({"colours-short", Header() + Check() + Colours({1, 2}) + RowCount(3) + Rows(SoundRows()),
                     sound, -1, -1});
    return cases;
}

} // namespace ViewSettingsCases
