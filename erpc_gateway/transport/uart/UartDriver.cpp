/*
 * Hands the protocol object's calls to the COM port implementation it owns; the destructor closes
 * again, which does nothing after an earlier CloseDriver.
 */
#include "erpc_gateway/transport/uart/UartDriver.h"

#include "erpc_gateway/transport/uart/UartDriverImplComPort.h"

namespace Uart
{

UartDriver::UartDriver(const std::string& portName, const dt_uart_timing& timing)
    : m_Impl(std::make_unique<UartDriverImplComPort>(*this, portName, timing))
{
}

UartDriver::~UartDriver()
{
    CloseDriver();
}

void UartDriver::CloseDriver()
{
    m_Impl->Close();
}

const char* UartDriver::GetIrqThreadName() const
{
    return m_Impl->GetIrqThreadName();
}

} // namespace Uart
