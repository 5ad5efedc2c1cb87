/*
 * Builds the serial channel together with its provider, and opens the port only when the
 * controller's Open asks the channel to, passing the channel's result code back unchanged.
 */
#include "erpc_gateway/transport/serial_link/SerialChannelProvider.h"

SerialChannelProvider::SerialChannelProvider(const std::string& portName, int flag,
                                             SerialChannel_Impl::SequenceSeed seed,
                                             const Uart::dt_uart_timing& timing)
    : m_PortName(portName), m_Flag(flag),
      m_Channel(std::make_unique<SerialChannel_Impl>(this, portName, seed, timing))
{
}

SerialChannelProvider::~SerialChannelProvider() = default;

int SerialChannelController::Open()
{
    return m_Provider.GetChannel()->Open();
}
