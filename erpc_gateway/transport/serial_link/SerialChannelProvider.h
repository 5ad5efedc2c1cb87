#pragma once

// Owns the serial channel of one COM port; deleting the provider closes the link. The controller
// opens the channel; the fragment transmitter and receiver use it and never delete it.

#include "erpc_gateway/transport/serial_link/SerialChannel_Impl.h"

#include <memory>
#include <string>

class SerialChannelProvider
{
public:
    SerialChannelProvider(const std::string& portName, int flag,
                          SerialChannel_Impl::SequenceSeed seed = nullptr,
                          const Uart::dt_uart_timing& timing = {});
    ~SerialChannelProvider();
    SerialChannelProvider(const SerialChannelProvider&) = delete;
    SerialChannelProvider& operator=(const SerialChannelProvider&) = delete;

    SerialChannel_Impl* GetChannel() const { return m_Channel.get(); }
    const std::string& GetPortName() const { return m_PortName; }
    int GetFlag() const { return m_Flag; }

private:
    std::string m_PortName;
    int m_Flag;
    std::unique_ptr<SerialChannel_Impl> m_Channel;
};

class SerialChannelController
{
public:
    explicit SerialChannelController(SerialChannelProvider& provider) : m_Provider(provider) {}
    // 0, or the error code of the port's opening (2 no such port, 5 in use, ...).
    int Open();

private:
    SerialChannelProvider& m_Provider;
};
