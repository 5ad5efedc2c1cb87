#pragma once

// The simulated relay (tests/peers/relay_sim.py) as the far side of the device services, a client
// of the fake host connected to it, the sample relay's model for the host, and a sink that keeps
// the log records an operation writes.

#include "SampleParameterDocument.h"
#include "connection/CRpcServicesFromDevice.h"
#include "datamodel/CDataModelToHMI.h"
#include "platform/Log.h"

#include "CFakeRpcServicesHost.h"
#include "RpcTestPeers.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The relay on its loopback address, with its options; it stops when the object goes.
class CRelaySim
{
public:
    CRelaySim(const std::string& address, const std::vector<std::string>& options)
        : m_Address(address), m_Peer("relay_sim.py", Arguments(address, options)), m_Port(PeerPort(m_Peer))
    {
    }

    const std::string& Address() const { return m_Address; }
    int Port() const { return m_Port; }
    bool Listening() const { return m_Port > 0; }

    // The next call the relay received, "<wire method> <parameters as JSON>"; empty when none came
    // within a short wait (the relay writes the line before it answers, so a call the client has
    // made is always there). Notes of the relay are kept aside.
    std::string NextCall()
    {
        for (;;)
        {
            const std::string line = m_Peer.ReadLine(std::chrono::milliseconds(300));
            if (line.rfind("call ", 0) == 0)
                return line.substr(5);
            if (line.empty())
                return {};
            m_Notes.push_back(line);
        }
    }
    // The wire method names of the calls until none comes any more.
    std::vector<std::string> CallMethods()
    {
        std::vector<std::string> methods;
        for (std::string call = NextCall(); !call.empty(); call = NextCall())
            methods.push_back(call.substr(0, call.find(' ')));
        return methods;
    }
    const std::vector<std::string>& Notes() const { return m_Notes; }
    // A line on the relay's standard input ("hostile MODE[@METHOD]", "calm"), in force once the
    // relay has answered it with its note.
    bool Command(const std::string& line)
    {
        if (!m_Peer.WriteLine(line))
            return false;
        return m_Peer.ReadLineStartingWith("note ") == line;
    }

private:
    static std::vector<std::string> Arguments(const std::string& address,
                                              const std::vector<std::string>& options)
    {
        std::vector<std::string> arguments = {"--address", address, "--lifetime", "90"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return arguments;
    }

    std::string m_Address;
    CPeerProcess m_Peer;
    int m_Port;
    std::vector<std::string> m_Notes;
};

// A client of the fake host on a LAN connection to the relay (value keys are object ids).
struct CRelayClient
{
    explicit CRelayClient(const CRelaySim& relay, const std::string& connectionType = "LAN")
    {
        host.connectionType = connectionType;
        Connect(relay, connectionType);
    }
    void Connect(const CRelaySim& relay, const std::string& connectionType)
    {
        client = std::make_unique<RpcServicesFromDevice::CRpcServicesFromDevice>(host);
        client->Connect(connectionType, relay.Address(), false, relay.Port());
    }
    CFakeRpcServicesHost host;
    std::unique_ptr<RpcServicesFromDevice::CRpcServicesFromDevice> client;
};

// The sample relay's device model with a new parameter document of its defaults; its own texts
// serve as the language variant, as for an English model.
class CSampleRelayModel
{
public:
    CSampleRelayModel()
    {
        const std::string text = SampleParameterDocument::ReadSample("KSR-F400_V1.20.dm");
        dt_load_result result;
        std::string device;
        m_Loaded = m_Model.LoadDeviceModel(text, result) &&
                   m_Model.LoadParameterFile(SampleParameterDocument::BuildText(text), device).code ==
                       LoadCode::document_of_device &&
                   m_Model.LoadLanguageModel(text).code == LoadCode::ok;
    }
    bool Loaded() const { return m_Loaded; }
    CDataModelToHMI& Model() { return m_Model; }

private:
    CDataModelToHMI m_Model;
    bool m_Loaded = false;
};

// Keeps the records written while it lives.
class CLogCapture
{
public:
    CLogCapture() : m_Sink(std::make_shared<Sink>()) { Log::AddSink(m_Sink); }
    CLogCapture(const CLogCapture&) = delete;
    CLogCapture& operator=(const CLogCapture&) = delete;
    ~CLogCapture() { Log::RemoveSink(m_Sink); }

    // The records of the severity that contain the text.
    int Count(Log::Severity severity, const std::string& text) const
    {
        const std::lock_guard<std::mutex> lock(m_Sink->mutex);
        int count = 0;
        for (std::size_t i = 0; i < m_Sink->lines.size(); ++i)
            if (m_Sink->severities[i] == severity && m_Sink->lines[i].find(text) != std::string::npos)
                ++count;
        return count;
    }
    bool Mentions(const std::string& text) const
    {
        const std::lock_guard<std::mutex> lock(m_Sink->mutex);
        for (const std::string& line : m_Sink->lines)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

private:
    struct Sink : Log::CLogSink
    {
        void Write(Log::Severity severity, std::string_view line) override
        {
            const std::lock_guard<std::mutex> lock(mutex);
            severities.push_back(severity);
            lines.emplace_back(line);
        }
        std::mutex mutex;
        std::vector<Log::Severity> severities;
        std::vector<std::string> lines;
    };
    std::shared_ptr<Sink> m_Sink;
};
