#pragma once

// The gateway against the simulated serial-line relay (tests/peers/serial_relay_sim.py) on a
// pseudo-terminal of the test's own, serving on a loopback address of the test's own, with the
// sample relay's model; the test calls the gateway's methods with the kit's XML-RPC client.

#include "erpc_gateway/CzuRPC_Proxy_XMLRPC_To_eRPC.h"

#include "datamodel/CDataModelToHMI.h"
#include "erpc_gateway/transport/tests/LinkPeer.h"
#include "platform/xmlrpc/XmlRpcClient.h"

#include "SampleParameterDocument.h"
#include "ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

class CGatewayTest : public ::testing::Test
{
public:
    static XmlRpc::XmlRpcValue Texts(const std::vector<std::string>& texts)
    {
        XmlRpc::XmlRpcValue::ValueArray values(texts.begin(), texts.end());
        return XmlRpc::XmlRpcValue(std::move(values));
    }

protected:
    static constexpr const char* COM_NAME = "COM5";

    static const std::string& SampleModel()
    {
        static const std::string text = SampleParameterDocument::ReadSample("KSR-F400_V1.20.dm");
        return text;
    }

    // The waits of the stack, shortened so that a quiet relay fails a test quickly and the
    // transport's threads see a stop soon.
    static eRPC_Client::dt_stack_waits TestWaits()
    {
        eRPC_Client::dt_stack_waits waits;
        waits.receiveMs = 100;
        waits.callTimeoutMs = 300;
        return waits;
    }

    void TearDown() override
    {
        m_Client.reset();
        m_Gateway.reset();
        m_Relay.reset();
    }

    // The relay with its options and the gateway on the address, through Init; false when Init
    // failed.
    bool Open(const std::string& address, std::vector<std::string> relayOptions,
              const std::string& model = "")
    {
        m_Relay = std::make_unique<CLinkPeer>(COM_NAME, std::move(relayOptions), "serial_relay_sim.py");
        EXPECT_TRUE(m_Relay->Ready());
        m_Environment.Set(CzuRPC_Proxy_XMLRPC_To_eRPC::ADDRESSES_VARIABLE, address);
        LoadModel(model.empty() ? SampleModel() : model);
        m_Gateway = std::make_unique<CzuRPC_Proxy_XMLRPC_To_eRPC>(std::function<void()>{}, TestWaits());
        m_Gateway->SetDataModel(&m_Model);
        return m_Gateway->Init(COM_NAME, 0, 0);
    }

    // Open and Connect; the client then talks to the gateway's address.
    bool Start(const std::string& address, std::vector<std::string> relayOptions,
               const std::string& model = "")
    {
        if (!Open(address, std::move(relayOptions), model) || !m_Gateway->Connect())
            return false;
        m_Client =
            std::make_unique<XmlRpc::XmlRpcClient>(m_Gateway->GetListenIp(), m_Gateway->GetListenPort());
        return true;
    }

    void LoadModel(const std::string& model)
    {
        dt_load_result result;
        ASSERT_TRUE(m_Model.LoadDeviceModel(model, result)) << result.text;
        std::string device;
        m_Model.LoadParameterFile(SampleParameterDocument::BuildText(model), device);
    }

    // The result of a call; a fault is kept in m_FaultText and m_FaultCode.
    XmlRpc::XmlRpcValue Call(const std::string& method, const XmlRpc::XmlRpcValue& params = {})
    {
        XmlRpc::XmlRpcValue result;
        m_FaultText.clear();
        m_FaultCode = 0;
        EXPECT_TRUE(m_Client->execute(method, params, result, 30000)) << m_Client->getError();
        if (m_Client->isFault())
        {
            m_FaultText = result["faultString"].asString();
            m_FaultCode = result["faultCode"].asInt();
            return {};
        }
        return result;
    }

    // The device calls the relay received since the last look ("Service.Method {json}"), for
    // the methods whose name starts with prefix. A call's line is written before its reply, so
    // after the gateway's answer every line is there.
    std::vector<std::string> DeviceCalls(const std::string& prefix = "")
    {
        std::vector<std::string> calls;
        for (std::string line = m_Relay->Process().ReadLine(std::chrono::milliseconds(0)); !line.empty();
             line = m_Relay->Process().ReadLine(std::chrono::milliseconds(0)))
        {
            if (line.rfind("CALL ", 0) == 0 && line.compare(5, prefix.size(), prefix) == 0)
                calls.push_back(line.substr(5));
        }
        return calls;
    }

    CScopedEnvironment m_Environment;
    std::unique_ptr<CLinkPeer> m_Relay;
    CDataModelToHMI m_Model;
    std::unique_ptr<CzuRPC_Proxy_XMLRPC_To_eRPC> m_Gateway;
    std::unique_ptr<XmlRpc::XmlRpcClient> m_Client;
    std::string m_FaultText;
    int m_FaultCode = 0;
};
