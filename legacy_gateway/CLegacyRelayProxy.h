#pragma once

// The session of the older-line gateway: it owns the serial link of its COM port and turns the
// device requests of the gateway's methods into requests of the line (native frames or Modbus
// RTU): identification, values by value key, actions, the password and the device clock.
// Device errors are printed as text lines on standard output, as the trace console shows them,
// and reflected in the password state.
//
// Requests run on one thread at a time: the entry points' thread before the server starts, the
// server thread afterwards.

#include "legacy_gateway/CLegacySerialLink.h"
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
    std::unique_ptr<CLegacyProxyServer> m_Server;
    std::thread m_ServerThread;
};
