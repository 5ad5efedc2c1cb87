/*
 * Builds a complete client side on a serial port and performs single calls through it. Start must
 * succeed before MakeManager and Call are used; each call then runs through a manager, the
 * arbitrator and the transport to the port, and its reply comes back in the codec of the same
 * request. The parts are tied together by raw pointers, so Stop, which the destructor also runs,
 * takes them down in the reverse order of Start.
 */
#pragma once

// The serial eRPC stack as the gateway builds it on a COM name: the thread hosts, the serial
// channel, the fragmenting transport with its waits, the arbitrator with the client ids 200 to
// 299, and client managers of a service, with one call of a method taking parameter bytes.

#include "erpc_gateway/transport/acv/ACV_Transport.h"
#include "erpc_gateway/transport/erpc/ClientManager.h"
#include "erpc_gateway/transport/erpc/Codec.h"
#include "erpc_gateway/transport/erpc/MessageBuffer.h"
#include "erpc_gateway/transport/erpc/MessageBufferFactory.h"
#include "erpc_gateway/transport/erpc/TransportArbitrator.h"
#include "erpc_gateway/transport/serial_link/SerialChannelProvider.h"
#include "erpc_gateway/transport/serial_link/ZU_AsyncFragmentReceiver.h"
#include "erpc_gateway/transport/serial_link/ZU_AsyncFragmentTransmitter.h"
#include "erpc_gateway/transport/threading/IThreading.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CGatewayStack
{
public:
    static constexpr std::uint32_t INTERFACE_HASH = 0x7E57AB1E;

    struct dt_waits
    {
        std::uint32_t progressMs = 1000;
        std::uint32_t selectorMs = 1000;
        std::uint32_t receiveMs = 300;
    };
    struct dt_call
    {
        erpc_status_t status = erpc::ERPC_STATUS_FAIL;
        std::vector<std::uint8_t> parameters; // of the reply
        std::chrono::milliseconds elapsed{0};
    };

    CGatewayStack() = default;
    CGatewayStack(const CGatewayStack&) = delete;
    CGatewayStack& operator=(const CGatewayStack&) = delete;
    // Covers a Start that failed halfway too: Stop tests each part before it uses it, and a second
    // Stop finds nothing left to do and returns true.
    ~CGatewayStack() { Stop(); }

    // Empty when the stack runs, else what failed.
    std::string Start(const std::string& port, const dt_waits& waits)
    {
        // The entry with the null name ends the table; the other names must match the two given to
        // ACV_Transport below.
        static const IThreading::ThreadHostDescriptor HOSTS[] = {
            {"C:Selector", 1, 0},
            {"C:Distributor", 1, 0},
            {nullptr, 0, 0},
        };
        if (!IThreading::CreateThreadHosts(HOSTS))
            return "the thread hosts";
        // Set only once the hosts exist, so that Stop does not delete hosts that were never
        // created.
        m_Hosts = true;
        m_Provider = std::make_unique<SerialChannelProvider>(port, 0);
        if (SerialChannelController(*m_Provider).Open() != 0)
            return "the port " + port;
        // Transmitter and receiver get the provider as a raw pointer, while the arbitrator owns
        // the transport that owns them.
        m_Arbitrator = std::make_unique<erpc::TransportArbitrator>(std::make_unique<ACV_Transport>(
            std::make_unique<ZU_AsyncFragmentTransmitter>(m_Provider.get()),
            std::make_unique<ZU_AsyncFragmentReceiver>(m_Provider.get()), "C:Selector", "C:Distributor", 20,
            waits.progressMs, waits.selectorMs, waits.receiveMs));
        if (!m_Arbitrator->SetClientIdRange(200, 299) || !m_Arbitrator->Start())
            return "the transport";
        return {};
    }

    // Stops the arbitrator, which joins the transport's threads, and takes the stack down; false
    // when a thread did not end.
    bool Stop()
    {
        bool stopped = true;
        if (m_Arbitrator != nullptr && m_Arbitrator->IsStarted())
            stopped = m_Arbitrator->Stop();
        // The arbitrator goes before the provider, since the transmitter and receiver inside it
        // still point to the provider.
        m_Arbitrator.reset();
        m_Provider.reset();
        // The deletion stands on the left of && so that it runs even when the arbitrator did not
        // stop.
        if (m_Hosts)
            stopped = IThreading::DeleteThreadHosts() && stopped;
        m_Hosts = false;
        return stopped;
    }

    // Valid only between a Start that got as far as creating the arbitrator and the next Stop;
    // otherwise the pointer is null.
    erpc::TransportArbitrator& Arbitrator() { return *m_Arbitrator; }

    std::unique_ptr<erpc::ArbitratedClientManager> MakeManager(std::uint16_t service, std::uint32_t timeoutMs)
    {
        // The manager is given raw pointers to the arbitrator and to members of this stack, so it
        // must not be used after Stop.
        return std::make_unique<erpc::ArbitratedClientManager>(
            service, m_Arbitrator.get(), &m_Factory, &m_Codecs, INTERFACE_HASH, nullptr, timeoutMs, 3);
    }

    dt_call Call(erpc::ArbitratedClientManager& manager, std::uint8_t method,
                 const std::vector<std::uint8_t>& parameters)
    {
        dt_call call;
        erpc::RequestContext request;
        manager.CreateRequest(request, false);
        request.codec->WriteHeader(erpc::MESSAGE_TYPE_REQUEST, manager.GetServiceNumber(), method,
                                   request.sequence);
        for (std::uint8_t byte : parameters)
            request.codec->Write(byte);
        // The clock starts after the request is written, so elapsed covers PerformRequest alone,
        // including any time spent waiting for a reply that does not come.
        const auto start = std::chrono::steady_clock::now();
        call.status = manager.PerformRequest(request);
        call.elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        MessageBuffer* reply = request.codec->GetBuffer();
        // The message header takes the first 8 bytes: a reply of 12 used bytes gives 4 parameter
        // bytes. They are copied out before the request is released, and after a failed call the
        // vector stays empty.
        if (call.status == erpc::ERPC_STATUS_SUCCESS)
            call.parameters.assign(reply->GetStorage() + 8, reply->GetStorage() + reply->GetUsed());
        manager.ReleaseRequest(request);
        return call;
    }

private:
    erpc::DynamicMessageBufferFactory m_Factory{2048, 8192};
    erpc::BasicCodecFactory m_Codecs;
    bool m_Hosts = false;
    std::unique_ptr<SerialChannelProvider> m_Provider;
    std::unique_ptr<erpc::TransportArbitrator> m_Arbitrator;
};
