#pragma once

// The reply of "GetDisplayBitmap", the same for the console service and RemoteHMI: an array whose
// first element is a struct with the member "Bitmap", base64 of a zlib stream that inflates to a
// BMP file image of the device's screen.

#include "platform/xmlrpc/XmlRpcValue.h"

#include <cstddef>
#include <string>

namespace RpcServicesFromDevice
{

// The inflated image; false, with the reason, for a reply of another shape, a missing, empty or
// non-base64 Bitmap, or a stream that does not inflate within maxImage bytes.
bool ReadDisplayBitmapReply(const XmlRpc::XmlRpcValue& reply, std::size_t maxImage, std::string& image,
                            std::string& error);

} // namespace RpcServicesFromDevice
