#pragma once

// The session of the older-line gateway: it owns the serial link of its COM port and turns the
// device requests of the gateway's methods into requests of the line (native frames or Modbus
// RTU): identification, values by value key, actions, the password and the device clock.
// Device errors are printed as text lines on standard output, as the trace console shows them,
// and reflected in the password state.
//
// The disturbance records: the record list, the download of one record into files in the temporary
// folder (a .dsb file and disturb.asc natively, the COMTRADE .cfg and .dat files on Modbus) and
// the deletion of all records.
//
// Requests run on one thread at a time: the entry points' thread before the server starts, the
// server thread afterwards.

#include "legacy_gateway/CLegacySerialLink.h"
#include "legacy_gateway/LegacyBlockWriter.h"
#include "legacy_gateway/LegacyRecorderIni.h"
#include "legacy_gateway/LegacyRecorderTable.h"
#include "legacy_gateway/LegacyValueKey.h"

#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct LegacyDeviceEntry
{
    std::string identification; // "0012.34FF"
    std::string modelName;
    int slaveAddress = 0;
};

class CLegacyProxyServer;

class CLegacyRelayProxy
{
public:
    // Password states.
    static constexpr int PASSWORD_REFUSED = 0;
    static constexpr int PASSWORD_NO_REFUSAL = 1;
    static constexpr int PASSWORD_NO_ANSWER = 2;
    static constexpr std::uint8_t FUNCTION_READ = 3;
    static constexpr std::uint8_t FUNCTION_IDENTITY = 17;

    CLegacyRelayProxy(int comPort, bool modbus, std::string modelFolder, bool german,
                      const dt_legacy_timing& timing = {});
    ~CLegacyRelayProxy();
    CLegacyRelayProxy(const CLegacyRelayProxy&) = delete;
    CLegacyRelayProxy& operator=(const CLegacyRelayProxy&) = delete;

    // Opens the link on the COM port; false (with the open error kept) when it did not open.
    bool CreateLink();
    void DeleteLink();
    CLegacySerialLink* GetLink() const { return m_Link.get(); }
    bool IsModbus() const { return m_Modbus; }
    int GetComPort() const { return m_ComPort; }
    const std::string& GetModelFolder() const { return m_ModelFolder; }
    bool IsGerman() const { return m_German; }

    int GetSlaveAddress() const { return m_SlaveAddress; }
    void SetSlaveAddress(int address) { m_SlaveAddress = address; }
    const std::string& GetModelName() const { return m_ModelName; }
    void SetModelName(std::string name) { m_ModelName = std::move(name); }

    // "TTTT.VVVV" of the device at that address; empty when it did not answer.
    std::string ReadIdentification(int address);
    // The model designation of an identification text; the text itself when no row names it.
    static std::string LookUpModelName(const std::string& identification);
    // Every address 1 to 32 that answers, in ascending order.
    std::vector<LegacyDeviceEntry> ScanDevices();

    // Reads count (1 to 127) bytes of an object as little-endian words: 0, else a failure code (1
    // for a count the request cannot carry).
    int ReadObjectBytes(int address, std::uint16_t object, std::size_t count, std::uint8_t* bytes,
                        std::uint8_t function, int extraTries);

    // The value text of a value key; false (with the reason in errorText) when the key has no
    // object or the device did not deliver it.
    bool ReadValue(const std::string& key, std::string& text, std::string& errorText);
    // Writes a value text (or runs an action key); true only when the device took the value as it
    // is or as adjusted; else false with the reason in errorText.
    bool WriteValue(const std::string& key, const std::string& value, std::string& errorText);
    bool CheckPassword(const std::string& password);
    int GetPasswordState() const { return m_PasswordState; }
    int GetEncodedPassword() const { return m_EncodedPassword; }

    // The device clock; false when the device did not answer (and on the Modbus line, which has
    // no clock read).
    bool GetDeviceTime(std::tm& time);
    // Sets the clocks of all devices on the line; the send result.
    bool SetDeviceTime(const std::tm& time);

    // Disturbance records ----------------------------------------------------------------------
    // Reads the record list of the address and each record's header: 0, or -1 when a request
    // failed or the list is inconsistent. found is false when the device holds no record.
    int ReadRecorderTable(int address, bool& found);
    // Record 0 to 10 of address 0 to 32: its time, and present when the device has it.
    int ReadRecordHeader(int address, int record);
    const dt_legacy_recorder_block& GetRecorderBlock(int address) const
    {
        return m_RecorderTable.at(address);
    }
    // Makes the record files' base name (mkstemp in TMP, else TMPDIR) and, natively, reads the
    // type's INI file and opens disturb.asc; false with the reason otherwise.
    bool PrepareRecordDownload(int record, std::string& name, std::string& reason);
    // Downloads the prepared record into its files; the oldest record is acknowledged (removed
    // from the device) only once its files are written and closed.
    bool DownloadRecord();
    // The name is forgotten and its placeholder file removed; the record files stay.
    void ReleaseRecordName();
    const std::string& GetRecordName() const { return m_RecordName; }
    bool HasMoreRecords() const { return m_MoreRecords; }
    // Deletes the records one by one until the device reports none left.
    bool DeleteAllRecords();
    // The INI file of the address's device type: 0 when it exists (folder and path set), else -1.
    int FindRecorderIni(int address);
    int ReadRecorderIni(int address);
    const std::string& GetRecorderIniPath() const { return m_IniPath; }

    // Binds the XML-RPC server to the address and port and serves it on a thread of its own;
    // false when the port could not be bound (no thread then runs). A running server is stopped
    // first.
    bool StartServer(const std::string& address, int port);
    // Ends the server's work loop after the call it is executing and waits for its thread.
    void StopServer();
    bool IsServing() const { return m_ServerThread.joinable(); }
    CLegacyProxyServer& GetServer() const { return *m_Server; }

    // Prints the text of a device status (native or Modbus) and updates the password state; the
    // text, empty for status 0.
    std::string ErrorText(int status);

private:
    struct dt_download
    {
        dt_legacy_recorder_ini ini;
        CPrivateProfile profile;
        int frequency = 50;
        std::uint16_t sampleRate = 800;
        std::uint32_t samplePeriodNs = 1250000;
        std::vector<int> channels; // the analog channel numbers, then the digital channel
        std::uint32_t samplesPerChannel = 0;
        std::uint32_t triggerSample = 0;
        bool triggerFound = false;
        std::int32_t lastDigital = 0;
        std::vector<std::vector<std::int32_t>> samples;
        std::FILE* asc = nullptr;
        LegacyBlockWriter writer;
        int status = 0;
    };

    int RecorderRequest(int address, std::uint8_t subCommand, std::uint8_t record, std::uint8_t channel,
                        std::uint16_t block, std::uint8_t* body, std::size_t capacity,
                        std::size_t& delivered);
    int ReadTriggerTime(int address, int record, std::string& text);
    int CopyWindowFile(int address, const std::string& path, bool configuration);
    int WriteDsbFile(const std::string& path);
    int DownloadComtradeFiles(const std::string& base);
    int WriteHeaderBlock(int record, const dt_legacy_record_entry& entry);
    int WriteChannelBlocks();
    int WriteAnalogChannel(int n);
    int WriteDigitalChannel(int n);
    int StoreSamples(int row, const std::uint8_t* words, int k, std::uint32_t& counter);
    int WriteSamples();
    // Removes the oldest record after its download; 0, or -1 when the device did not confirm.
    int AcknowledgeOldest(int address, int record);
    int ReadFactorObject(int object, std::uint16_t& value);
    void CloseDownload();

    bool RunAction(const std::string& key, std::string& errorText);
    // Reads the object word of the key; 0 or the link's failure (errorText set).
    int ReadWord(const LegacyValueKey& key, std::uint16_t& word, std::string& errorText);
    void Print(const std::string& text) const;

    int m_ComPort;
    bool m_Modbus;
    std::string m_ModelFolder;
    bool m_German;
    dt_legacy_timing m_Timing;
    std::unique_ptr<CLegacySerialLink> m_Link;
    int m_SlaveAddress = 0;
    int m_PasswordState = PASSWORD_NO_REFUSAL;
    int m_EncodedPassword = -1;
    std::string m_ModelName;
    LegacyRecorderTable m_RecorderTable{};
    int m_RecordNumber = 0;
    std::string m_RecordName;
    bool m_MoreRecords = false;
    std::string m_IniFolder;
    std::string m_IniPath;
    std::unique_ptr<dt_download> m_Download;
    std::unique_ptr<CLegacyProxyServer> m_Server;
    std::thread m_ServerThread;
};
