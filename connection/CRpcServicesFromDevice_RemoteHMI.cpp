/*
 * Fetches the device's screen image and sends key events to it, each as one remote call through
 * CreateThread_RPC_Execute. A false result covers a failed call as well as a reply that was
 * refused.
 */
#include "connection/CRpcServicesFromDevice.h"

#include "connection/DisplayBitmapReply.h"
#include "platform/BitmapFile.h"
#include "platform/Log.h"

#include <algorithm>

namespace RpcServicesFromDevice
{

bool CRpcServicesFromDevice::GetDisplayBitmap(std::string& image)
{
    image.clear();
    XmlRpc::XmlRpcValue result;
    int code = 0;
    if (!CreateThread_RPC_Execute(m_RemoteHMI.GetDisplayBitmap.GetMethodName(), XmlRpc::XmlRpcValue(), result,
                                  code, 0))
        return false;
    // The smaller of the host's transfer limit and the largest bitmap file within the screen
    // limits bounds what the reply may hold.
    const auto limit = static_cast<std::size_t>(
        std::min<std::uint64_t>(TransferLimit(), CBitmapFile::MaxFileSize(CBitmapFile::SCREEN_LIMITS)));
    std::string error;
    if (ReadDisplayBitmapReply(result, limit, image, error))
        return true;
    Log::Write(Log::Severity::warning, this,
               "RpcServicesFromDevice::CRpcServicesFromDevice::GetDisplayBitmap", error);
    return false;
}

bool CRpcServicesFromDevice::SetKeyEvent(const std::string& keyName)
{
    XmlRpc::XmlRpcValue params;
    params["KeyEvent"] = keyName;
    XmlRpc::XmlRpcValue result;
    int code = 0;
    if (!CreateThread_RPC_Execute(m_RemoteHMI.SetKeyEvent.GetMethodName(), params, result, code, 0))
        return false;
    return CheckBooleanResult(result);
}

} // namespace RpcServicesFromDevice
