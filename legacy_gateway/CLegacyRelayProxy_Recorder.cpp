// The session's disturbance records: the record list and headers, the download of one record
// into its files and the deletion of all records, natively and on Modbus.
#include "legacy_gateway/CLegacyRelayProxy.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace LegacyFrameCodec;

namespace
{

// Sub-commands of the native recorder request. LIST and DELETE_OLDEST travel alone; the link adds
// the record number to HEADER, and record, channel and block to DATA.
constexpr std::uint8_t LIST = 1;
constexpr std::uint8_t HEADER = 2;
constexpr std::uint8_t DATA = 3;
constexpr std::uint8_t DELETE_OLDEST = 4;
// A full block takes 6 + 2 * 32 = 70 bytes, which fits the 128-byte reply buffer of WriteDsbFile.
// Raising this limit means checking that buffer too.
constexpr int MAX_BLOCK_SAMPLES = 32;
// Modbus objects of the record files.
constexpr std::uint16_t RECORD_LIST_OBJECT = 256;
constexpr std::uint16_t RECORD_NUMBER_OBJECT = 262;
// 1 selects the configuration file, 0 the data file. The length and window objects then refer to
// the file selected here.
constexpr std::uint16_t FILE_SELECTOR_OBJECT = 264;
// The length counts 16-bit words, not bytes, and comes as two words with the low one first.
constexpr std::uint16_t FILE_LENGTH_OBJECT = 266;
// The offset also counts words and is split over two objects, low half here and high half in the
// next.
constexpr std::uint16_t WINDOW_OFFSET_LOW_OBJECT = 284;
constexpr std::uint16_t WINDOW_OFFSET_HIGH_OBJECT = 286;
constexpr std::uint16_t WINDOW_OBJECT = 288;
constexpr std::uint16_t ACKNOWLEDGE_COIL_OBJECT = 8;
// One window is 32 bytes, that is 16 registers or 16 file words.
constexpr std::size_t WINDOW_BYTES = 32;
// Bounds against a device that announces more than any record holds.
constexpr std::uint32_t MAX_FILE_WORDS = 8u << 20;
// DeleteAllRecords gives up after this many rounds, so a device that keeps reporting records
// cannot hold the caller for ever.
constexpr int MAX_DELETIONS = 256;
constexpr const char* NAME_PREFIX = "~TML3_DIST_REC_";

// Joins two bytes with the low one first: 0x2C, 0x01 gives 0x012C = 300. The caller must own both
// bytes.
std::uint16_t Word(const std::uint8_t* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

// TMP wins over TMPDIR, and a variable that is set but empty counts as unset. With neither, the C
// library's P_tmpdir is used.
std::string TemporaryFolder()
{
    for (const char* variable : {"TMP", "TMPDIR"})
    {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return value;
    }
    return P_tmpdir;
}

} // namespace

// Zeroing the delivered count before anything else lets callers test for a short reply even when
// there is no link. A result of 0 does not mean the body is long enough, so callers compare the
// count with the highest byte they read.
int CLegacyRelayProxy::RecorderRequest(int address, std::uint8_t subCommand, std::uint8_t record,
                                       std::uint8_t channel, std::uint16_t block, std::uint8_t* body,
                                       std::size_t capacity, std::size_t& delivered)
{
    delivered = 0;
    if (!m_Link)
        return -1;
    return m_Link->RecorderCommand(static_cast<std::uint8_t>(address), subCommand, record, channel, block,
                                   body, capacity, &delivered);
}

// Reads the record range of one device, then the header of each number in it. A result of 0 with
// found false means an empty recorder; a failure returns -1 and leaves found true, so the result
// has to be checked first.
int CLegacyRelayProxy::ReadRecorderTable(int address, bool& found)
{
    // The reset covers the blocks of all addresses, not just the requested one. Records listed
    // earlier for another device are gone after this call, even when it fails.
    for (dt_legacy_recorder_block& block : m_RecorderTable)
    {
        block.count = 0;
        for (dt_legacy_record_entry& entry : block.records)
            entry.present = entry.downloaded = entry.deleted = false;
    }
    found = true;
    if (address < 0 || address >= static_cast<int>(m_RecorderTable.size()))
        return -1;
    int count = 0;
    int newest = 0;
    int oldest = 0;
    if (m_Modbus)
    {
        std::uint8_t bytes[6] = {};
        // The six bytes are three 16-bit values for count, newest and oldest, and the first byte
        // of each is used.
        if (ReadObjectBytes(address, RECORD_LIST_OBJECT, sizeof bytes, bytes, FUNCTION_READ, 1) != 0)
            return -1;
        count = bytes[0];
        newest = bytes[2];
        oldest = bytes[4];
    }
    else
    {
        std::uint8_t body[64] = {};
        std::size_t delivered = 0;
        // Byte 3 is the last one read below, hence the minimum of four.
        if (RecorderRequest(address, LIST, 0, 0, 0, body, sizeof body, delivered) != 0 || delivered < 4)
            return -1;
        count = body[1];
        newest = body[2];
        oldest = body[3];
    }
    // The block keeps the count of 0 from the reset, which also stops AcknowledgeOldest from
    // deleting anything for this address.
    if (count == 0)
    {
        found = false;
        return 0;
    }
    dt_legacy_recorder_block& block = m_RecorderTable[address];
    block.oldest = oldest;
    block.newest = newest;
    block.count = count;
    std::vector<int> numbers;
    // Without a wrap the numbers run straight through: oldest 3 and newest 5 give 3, 4, 5.
    if (newest >= oldest)
        for (int n = oldest; n <= newest; ++n)
            numbers.push_back(n);
    else
    {
        // The ring wrapped: newest down to 1, then the oldest upwards.
        const int last = count - newest + oldest - 1;
        // Example: count 5, newest 2, oldest 7 gives last = 5 - 2 + 7 - 1 = 9 and the numbers 2,
        // 1, 7, 8, 9. With count 8, newest 2 and oldest 5 it would be 10, so the three values do
        // not fit together and the list fails.
        if (last > 9)
            return -1;
        for (int n = newest; n >= 1; --n)
            numbers.push_back(n);
        for (int n = oldest; n <= last; ++n)
            numbers.push_back(n);
    }
    // A number outside the table fails its header, and with it the list.
    for (const int n : numbers)
        if (ReadRecordHeader(address, n) != 0)
            return -1;
    return 0;
}

// Fills one table entry. A result of 0 means the device was asked successfully, not that the
// record exists: natively a zero in body[1] leaves entry.present as it was, while on Modbus a
// record whose configuration file could be read counts as present.
int CLegacyRelayProxy::ReadRecordHeader(int address, int record)
{
    if (address < 0 || address >= static_cast<int>(m_RecorderTable.size()) || record < 0 ||
        record > dt_legacy_recorder_block::MAX_RECORD)
        return -1;
    dt_legacy_recorder_block& block = m_RecorderTable[address];
    dt_legacy_record_entry& entry = block.records[record];
    bool present = true;
    if (m_Modbus)
    {
        std::string text;
        if (ReadTriggerTime(address, record, text) != 0)
            return -1;
        entry.triggerTime = text;
    }
    else
    {
        std::uint8_t body[64] = {};
        std::size_t delivered = 0;
        if (RecorderRequest(address, HEADER, static_cast<std::uint8_t>(record), 0, 0, body, sizeof body,
                            delivered) != 0 ||
            delivered < 12)
            return -1;
        // The clock is copied before the presence flag is evaluated, so it says nothing about an
        // entry that is not present.
        std::memcpy(entry.clock.data(), body + 4, entry.clock.size());
        present = body[1] != 0;
    }
    if (present)
    {
        block.slaveAddress = address;
        // A name of 19 characters or more is not copied, and the block then keeps the name it had.
        if (m_ModelName.size() < 19)
            block.modelName = m_ModelName;
        entry.present = true;
    }
    return 0;
}

// Finds the trigger time by scanning the record's configuration file as a stream of characters.
// The record number must be written before the file selector, and the length read after both,
// because it belongs to the selected file. The offset is set to zero once and not written again,
// so the loop relies on the device moving the window on after a read.
int CLegacyRelayProxy::ReadTriggerTime(int address, int record, std::string& text)
{
    const auto slave = static_cast<std::uint8_t>(address);
    std::uint8_t status = 0;
    std::uint8_t length[4] = {};
    if (!m_Link ||
        m_Link->ModbusWrite(slave, RECORD_NUMBER_OBJECT, static_cast<std::uint16_t>(record),
                            MODBUS_WRITE_REGISTER, &status) != 0 ||
        m_Link->ModbusWrite(slave, FILE_SELECTOR_OBJECT, 1, MODBUS_WRITE_REGISTER, &status) != 0 ||
        ReadObjectBytes(address, FILE_LENGTH_OBJECT, sizeof length, length, FUNCTION_READ, 2) != 0 ||
        m_Link->ModbusWrite(slave, WINDOW_OFFSET_LOW_OBJECT, 0, MODBUS_WRITE_REGISTER, &status) != 0 ||
        m_Link->ModbusWrite(slave, WINDOW_OFFSET_HIGH_OBJECT, 0, MODBUS_WRITE_REGISTER, &status) != 0)
        return -1;
    // Low word first: the bytes 2C 01 01 00 give 300 + 65536 = 65836 words. The type is signed
    // because the countdown in the loop can pass below zero.
    long long remaining = Word(length) | static_cast<long long>(Word(length + 2)) << 16;
    if (remaining > MAX_FILE_WORDS)
        return -1;
    // The first date-and-time line is the start, the next one the trigger.
    int state = 0;
    text.clear();
    // 23 characters hold a time stamp of the form nn/nn/nnnn,nn:nn:nn.nnn, cutting finer fractions
    // off. If the file ends before that, the shorter or even empty text is still returned with 0.
    while (remaining > 0 && text.size() < 23)
    {
        std::uint8_t window[WINDOW_BYTES] = {};
        if (m_Link->ModbusRequest(slave, WINDOW_OBJECT, sizeof window, window, FUNCTION_READ, &status, 0) !=
            0)
            return -1;
        for (const std::uint8_t c : window)
        {
            // State 8 means the first time line has ended, so what follows is the wanted text.
            // Bytes of the window beyond 23 characters are passed over.
            if (state == 8)
            {
                if (text.size() < 23)
                    text += static_cast<char>(c);
                continue;
            }
            // The state counts the separators of a time line found in order: two slashes, a comma,
            // two colons, a point, CR, LF. Other characters leave it unchanged, so commas and line
            // ends that come before two slashes do not count.
            if ((c == '/' && (state == 0 || state == 1)) || (c == ',' && state == 2) ||
                (c == ':' && (state == 3 || state == 4)) || (c == '.' && state == 5) ||
                (c == '\r' && state == 6) || (c == '\n' && state == 7))
                ++state;
        }
        remaining -= 14;
    }
    return 0;
}

// First half of a download: checks the number, opens what the route needs and reserves a unique
// base name. DownloadRecord does the transfer afterwards. An invalid number is refused before the
// previous download is touched; later failures leave the record name empty, so DownloadRecord
// refuses to run.
bool CLegacyRelayProxy::PrepareRecordDownload(int record, std::string& name, std::string& reason)
{
    name.clear();
    reason.clear();
    if (record < 0 || record > dt_legacy_recorder_block::MAX_RECORD)
    {
        reason = "Invalid disturbance record number";
        return false;
    }
    // The previous download has to be closed and its name released before both are replaced, or
    // its open disturb.asc handle and its reserved file would be left behind.
    CloseDownload();
    ReleaseRecordName();
    m_Download = std::make_unique<dt_download>();
    // The native route builds its files from samples and needs the INI settings and disturb.asc
    // for that. On Modbus the device supplies finished files, so neither is opened.
    if (!m_Modbus)
    {
        if (ReadRecorderIni(m_SlaveAddress) != 0)
        {
            reason = "Can not read disturbance recorder specific INI file";
            return false;
        }
        m_Download->asc = std::fopen((m_IniFolder + "/disturb.asc").c_str(), "w");
        if (m_Download->asc == nullptr)
        {
            reason = "Can not open disturb.asc file";
            return false;
        }
    }
    // mkstemp replaces the six X in place and creates the file, which reserves the name. The
    // record files later take this name plus .dsb, .cfg or .dat.
    std::string pattern = TemporaryFolder() + "/" + NAME_PREFIX + "XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
    {
        reason = "Can not create temporary filename for disturbance recorder";
        return false;
    }
    ::close(fd);
    // Set last, after every step that can fail.
    m_RecordNumber = record;
    m_RecordName = pattern;
    name = pattern;
    return true;
}

void CLegacyRelayProxy::ReleaseRecordName()
{
    // The name's own empty file, which kept the name unique, goes with it; the record files stay.
    if (!m_RecordName.empty())
        ::unlink(m_RecordName.c_str());
    // An empty name also blocks DownloadRecord until the next successful PrepareRecordDownload.
    m_RecordName.clear();
}

// Second half of a download, valid after PrepareRecordDownload. The base name is kept afterwards,
// but disturb.asc is closed, so a second native call without a new preparation fails.
bool CLegacyRelayProxy::DownloadRecord()
{
    if (m_RecordName.empty() || !m_Download)
        return false;
    const int result = m_Modbus ? DownloadComtradeFiles(m_RecordName) : WriteDsbFile(m_RecordName + ".dsb");
    // Both must hold: the result reports the transfer, the status whether the device had the
    // record.
    const bool done = result == 0 && m_Download->status == 1;
    CloseDownload();
    return done;
}

void CLegacyRelayProxy::CloseDownload()
{
    if (!m_Download)
        return;
    m_Download->writer.Close();
    if (m_Download->asc != nullptr)
        std::fclose(m_Download->asc);
    // Clearing the handle makes a repeated call harmless to it; the failure paths close here and
    // DownloadRecord closes again.
    m_Download->asc = nullptr;
    // The samples are given back because the object itself stays until the next download; status,
    // channels and settings remain readable.
    m_Download->samples.clear();
    m_Download->samples.shrink_to_fit();
}

// Deletes the record on the device, but only if the table lists it as the oldest. The device
// command carries no record number and takes whichever is oldest, so sending it for another record
// would delete the wrong one. The address must already be a valid table index.
int CLegacyRelayProxy::AcknowledgeOldest(int address, int record)
{
    dt_legacy_recorder_block& block = m_RecorderTable[address];
    // Not being the oldest is no error: the download succeeds and the record stays on the device.
    // The same holds when the list was not read and the count is 0.
    if (block.count == 0 || record != block.oldest)
        return 0;
    int result = -1;
    if (m_Modbus)
    {
        std::uint8_t status = 0;
        // 0xFF00 is the Modbus value for switching a coil on.
        result = m_Link ? m_Link->ModbusWrite(static_cast<std::uint8_t>(address), ACKNOWLEDGE_COIL_OBJECT,
                                              0xFF00, MODBUS_WRITE_COIL, &status)
                        : -1;
    }
    else
    {
        std::uint8_t body[64] = {};
        std::size_t delivered = 0;
        result = RecorderRequest(address, DELETE_OLDEST, 0, 0, 0, body, sizeof body, delivered);
    }
    if (result != 0)
        return -1;
    // block.oldest is not moved on here, so the table has to be read again before the next record
    // counts as the oldest.
    block.records[record].deleted = true;
    return 0;
}

// Builds the .dsb file in a fixed order: record header, header and channel blocks, the samples of
// all channels collected in memory, then the info blocks and samples. The file is closed before
// the record is acknowledged.
int CLegacyRelayProxy::WriteDsbFile(const std::string& path)
{
    dt_download& d = *m_Download;
    const int address = m_SlaveAddress;
    const auto record = static_cast<std::uint8_t>(m_RecordNumber);
    // A failed download leaves no half-written record file behind; the record stays on the device.
    const auto fail = [&]
    {
        CloseDownload();
        ::unlink(path.c_str());
        return -1;
    };
    if (d.asc == nullptr || !d.writer.Open(path))
    {
        // This exit does not go through fail, because a file that was not opened here must not be
        // unlinked.
        CloseDownload();
        return -1;
    }
    d.channels.clear();
    // Starts as success and drops to 0 when the device answers that the record is not there. The
    // Modbus route works the other way round and sets 1 at its end.
    d.status = 1;
    m_MoreRecords = false;
    std::uint8_t body[128] = {};
    std::size_t delivered = 0;
    // Two bytes more than ReadRecordHeader asks for, since the sample count sits in bytes 12 and
    // 13.
    if (RecorderRequest(address, HEADER, record, 0, 0, body, sizeof body, delivered) != 0 || delivered < 14)
        return fail();
    if (body[1] == 0)
    {
        d.status = 0;
        return fail();
    }
    d.samplesPerChannel = Word(body + 12);
    dt_legacy_record_entry& entry = m_RecorderTable[address].records[m_RecordNumber];
    std::memcpy(entry.clock.data(), body + 4, entry.clock.size());
    if (WriteHeaderBlock(body[1], entry) != 0 || WriteChannelBlocks() != 0)
        return fail();

    // One channel after the other, each in blocks of up to 32 samples, numbered by their first
    // sample from 1; a block of no samples ends the channel.
    std::size_t row = 0;
    std::uint16_t block = 1;
    std::uint32_t counter = 0;
    // Ends a transfer in which the device keeps answering without finishing a channel. A channel
    // needs at most one request per sample plus the empty block, so 4 channels of 100 samples get
    // 4 * 102 + 16 = 424 requests.
    const std::size_t bound = d.channels.size() * (d.samplesPerChannel + 2) + 16;
    for (std::size_t requests = 0; row < d.channels.size(); ++requests)
    {
        if (requests == bound ||
            RecorderRequest(address, DATA, record, static_cast<std::uint8_t>(d.channels[row]), block, body,
                            sizeof body, delivered) != 0 ||
            delivered < 6)
            return fail();
        if (body[1] == 0)
        {
            d.status = 0;
            return fail();
        }
        const int channel = body[2];
        const int k = body[3];
        // Checks the announced sample count against the bytes that came, so StoreSamples cannot
        // read beyond the reply.
        if (k > MAX_BLOCK_SAMPLES || delivered < 6 + 2u * k)
            return fail();
        if (k == 0)
        {
            ++row;
            block = 1;
            counter = 0;
            continue;
        }
        // Moves on by the samples delivered, so full blocks are requested as 1, 33, 65.
        block = static_cast<std::uint16_t>(block + k);
        // A block for a channel above the last requested one is passed over: the block number has
        // moved on, the sample counter has not. Any other mismatch fails below.
        if (channel > d.channels.back())
            continue;
        if (channel != d.channels[row] || StoreSamples(static_cast<int>(row), body + 6, k, counter) != 0)
            return fail();
    }

    // These are filled after the transfer because the trigger sample is not known earlier:
    // StoreSamples finds it in the digital channel, which is the last row.
    const std::uint32_t digitalInfo[4] = {d.samplePeriodNs, static_cast<std::uint32_t>(d.ini.digitalTracks),
                                          d.samplesPerChannel, d.triggerSample};
    const std::uint32_t analogInfo[4] = {d.samplePeriodNs, static_cast<std::uint32_t>(d.ini.analogChannels),
                                         d.samplesPerChannel, d.triggerSample};
    if (!d.writer.WriteBlock(3, 3, digitalInfo, sizeof digitalInfo) ||
        !d.writer.WriteBlock(3, 6, analogInfo, sizeof analogInfo) || WriteSamples() != 0 || !d.writer.Close())
        return fail();
    // Buffered output may first fail on closing, so the result counts. The handle is cleared at
    // once to keep the cleanup in fail from closing it twice.
    const bool ascClosed = std::fclose(d.asc) == 0;
    d.asc = nullptr;
    // The record leaves the device only once its files are complete.
    if (!ascClosed || AcknowledgeOldest(address, m_RecordNumber) != 0)
        return fail();
    entry.downloaded = true;
    // The record is already complete here, so a failed list request is no error and m_MoreRecords
    // just stays false.
    if (RecorderRequest(address, LIST, 0, 0, 0, body, sizeof body, delivered) == 0 && delivered >= 2)
        m_MoreRecords = body[1] != 0;
    return 0;
}

// Appends one block to a channel. The counter belongs to the caller and runs on across blocks; it
// is the zero-based sample index. More samples than the row has room for fail the download.
int CLegacyRelayProxy::StoreSamples(int row, const std::uint8_t* words, int k, std::uint32_t& counter)
{
    dt_download& d = *m_Download;
    std::vector<std::int32_t>& samples = d.samples[static_cast<std::size_t>(row)];
    // Digital values are expected in the last row alone, and a digitalChannel of 0 means there is
    // none.
    const bool digital = d.ini.digitalChannel != 0 &&
                         d.channels[static_cast<std::size_t>(row)] == d.ini.digitalChannel &&
                         static_cast<std::size_t>(row) + 1 == d.channels.size();
    for (int i = 0; i < k; ++i, ++counter)
    {
        if (counter >= samples.size())
            return -1;
        const std::uint16_t low = Word(words + 2 * i);
        if (!digital)
        {
            // The cast through 16 bits keeps the sign: 0xFFFE becomes -2, not 65534.
            samples[counter] = static_cast<std::int16_t>(low);
            continue;
        }
        // A digital value spans two words and holds for DIGI_UPDATE_RATE samples.
        if (i == 0 || counter % static_cast<std::uint32_t>(d.ini.digiUpdateRate) == 0)
        {
            // With an update rate of 4, sample 0 joins words 0 and 1 and samples 1 to 3 repeat the
            // value; sample 4 joins words 4 and 5. Low 0x0001 and high 0x0002 give 0x00020001. In
            // the last word of a block there is no partner, and the high half is 0.
            const std::uint16_t high = i + 1 < k ? Word(words + 2 * (i + 1)) : 0;
            const auto value = static_cast<std::uint32_t>(high) << 16 | low;
            d.lastDigital = static_cast<std::int32_t>(value);
            // The first value with bit 0 set marks the trigger; triggerFound keeps later ones from
            // moving it.
            if ((value & 1) != 0 && !d.triggerFound)
            {
                d.triggerFound = true;
                d.triggerSample = counter;
            }
        }
        samples[counter] = d.lastDigital;
    }
    return 0;
}

// Copies the record's two files as the device holds them, configuration first, then data. The
// status becomes 1 after both are complete and the record is acknowledged.
int CLegacyRelayProxy::DownloadComtradeFiles(const std::string& base)
{
    dt_download& d = *m_Download;
    const int address = m_SlaveAddress;
    const auto slave = static_cast<std::uint8_t>(address);
    d.status = 0;
    m_MoreRecords = false;
    const std::string cfg = base + ".cfg";
    const std::string dat = base + ".dat";
    // Only files this download made are removed again, never one that was there before.
    bool cfgMade = false;
    bool datMade = false;
    const auto fail = [&]
    {
        if (cfgMade)
            ::unlink(cfg.c_str());
        if (datMade)
            ::unlink(dat.c_str());
        return -1;
    };
    std::uint8_t status = 0;
    // Selects a file and puts the window at its start. The record number is written for the
    // configuration file alone, so select(0) depends on an earlier select(1) for the same record.
    // The first failed write skips the rest.
    const auto select = [&](std::uint16_t file)
    {
        return (file == 0 ||
                m_Link->ModbusWrite(slave, RECORD_NUMBER_OBJECT, static_cast<std::uint16_t>(m_RecordNumber),
                                    MODBUS_WRITE_REGISTER, &status) == 0) &&
               m_Link->ModbusWrite(slave, FILE_SELECTOR_OBJECT, file, MODBUS_WRITE_REGISTER, &status) == 0 &&
               m_Link->ModbusWrite(slave, WINDOW_OFFSET_LOW_OBJECT, 0, MODBUS_WRITE_REGISTER, &status) == 0 &&
               m_Link->ModbusWrite(slave, WINDOW_OFFSET_HIGH_OBJECT, 0, MODBUS_WRITE_REGISTER, &status) == 0;
    };
    if (!m_Link || !select(1))
        return -1;
    const int cfgResult = CopyWindowFile(address, cfg, true);
    // Results 0 and -1 both mean the file exists, and fail may remove it.
    cfgMade = cfgResult != 1;
    if (cfgResult != 0 || !select(0))
        return fail();
    const int datResult = CopyWindowFile(address, dat, false);
    datMade = datResult != 1;
    if (datResult != 0)
        return fail();
    if (AcknowledgeOldest(address, m_RecordNumber) != 0)
        return fail();
    std::uint8_t more[2] = {};
    // As on the native route, a failure here leaves m_MoreRecords false and the download valid.
    if (ReadObjectBytes(address, RECORD_LIST_OBJECT, 1, more, FUNCTION_READ, 2) == 0)
        m_MoreRecords = more[0] != 0;
    d.status = 1;
    m_RecorderTable[address].records[m_RecordNumber].downloaded = true;
    return 0;
}

// 0 written, -1 failed after the file was made, 1 failed before it was made.
int CLegacyRelayProxy::CopyWindowFile(int address, const std::string& path, bool configuration)
{
    const auto slave = static_cast<std::uint8_t>(address);
    std::uint8_t length[4] = {};
    std::uint8_t selector[2] = {};
    // The selector is read back along with the length, so a selection that did not take effect is
    // noticed before a file is made.
    if (ReadObjectBytes(address, FILE_LENGTH_OBJECT, sizeof length, length, FUNCTION_READ, 2) != 0 ||
        ReadObjectBytes(address, FILE_SELECTOR_OBJECT, sizeof selector, selector, FUNCTION_READ, 2) != 0)
        return 1;
    const std::uint32_t words = Word(length) | static_cast<std::uint32_t>(Word(length + 2)) << 16;
    // The device must have taken the file it was asked for.
    if (words > MAX_FILE_WORDS || Word(selector) != (configuration ? 1 : 0))
        return 1;
    std::FILE* file = OpenLegacyRecordFile(path);
    if (file == nullptr)
        return 1;
    bool ok = true;
    std::uint8_t status = 0;
    // The offset counts words and steps by 16 per window. In the normal run it is not sent, since
    // the device moves the window on itself.
    for (std::uint32_t offset = 0; ok && offset < words; offset += WINDOW_BYTES / 2)
    {
        std::uint8_t window[WINDOW_BYTES] = {};
        // No extra tries in the link: a bare repeat could return the window after the lost one.
        // The retry below therefore sets the offset first.
        ok = m_Link->ModbusRequest(slave, WINDOW_OBJECT, sizeof window, window, FUNCTION_READ, &status, 0) ==
             0;
        // A data window that failed is asked for again at its offset, three attempts in all.
        for (int attempt = 1; !ok && !configuration && attempt < 3; ++attempt)
            ok = m_Link->ModbusWrite(slave, WINDOW_OFFSET_LOW_OBJECT,
                                     static_cast<std::uint16_t>(offset & 0xFFFF), MODBUS_WRITE_REGISTER,
                                     &status) == 0 &&
                 m_Link->ModbusWrite(slave, WINDOW_OFFSET_HIGH_OBJECT,
                                     static_cast<std::uint16_t>(offset >> 16), MODBUS_WRITE_REGISTER,
                                     &status) == 0 &&
                 m_Link->ModbusRequest(slave, WINDOW_OBJECT, sizeof window, window, FUNCTION_READ, &status,
                                       0) == 0;
        // The last window may be partly filled: 40 words are read at 0, 16 and 32, and the third
        // write takes 8 words, 16 bytes.
        const std::size_t take = std::min<std::size_t>(WINDOW_BYTES / 2, words - offset) * 2;
        ok = ok && std::fwrite(window, 1, take, file) == take;
    }
    // fclose stands first so that the file is closed even after a failed copy.
    ok = std::fclose(file) == 0 && ok;
    return ok ? 0 : -1;
}

// Deletes the oldest record again and again until the device reports none left. False can mean
// that some records are already gone.
bool CLegacyRelayProxy::DeleteAllRecords()
{
    const int address = m_SlaveAddress;
    if (!m_Link || address < 0 || address >= static_cast<int>(m_RecorderTable.size()))
        return false;
    dt_legacy_recorder_block& block = m_RecorderTable[address];
    for (int i = 0; i < MAX_DELETIONS; ++i)
    {
        if (m_Modbus)
        {
            std::uint8_t status = 0;
            std::uint8_t left[2] = {};
            if (m_Link->ModbusWrite(static_cast<std::uint8_t>(address), ACKNOWLEDGE_COIL_OBJECT, 0xFF00,
                                    MODBUS_WRITE_COIL, &status) != 0 ||
                ReadObjectBytes(address, RECORD_LIST_OBJECT, 1, left, FUNCTION_READ, 2) != 0)
                return false;
            // On Modbus the remaining count decides. The table entries are not marked here, so
            // they stay as they were.
            if (left[0] == 0)
                return true;
            continue;
        }
        std::uint8_t body[64] = {};
        std::size_t delivered = 0;
        if (RecorderRequest(address, DELETE_OLDEST, 0, 0, 0, body, sizeof body, delivered) != 0 ||
            delivered < 2)
            return false;
        // Natively the reply names a record number, and 0 means nothing was left to delete.
        if (body[1] == 0)
            return true;
        if (body[1] <= dt_legacy_recorder_block::MAX_RECORD)
            block.records[body[1]].deleted = true;
    }
    // Reaching the limit with records still reported counts as a failure.
    return false;
}
