// Replies and calls of XML-RPC peers: the HTTP framing, fed in pieces, and the XML of the body.
#include "platform/xmlrpc/XmlRpcHttpReader.h"
#include "platform/xmlrpc/XmlRpcMessage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    // The first byte chooses the size of the pieces the bytes arrive in.
    const std::size_t piece = size > 0 ? 1 + data[0] % 64 : 1;
    XmlRpc::XmlRpcHttpReader reader(XmlRpc::XmlRpcHttpReader::Kind::response, 1u << 20);
    for (std::size_t i = 0; i < size && reader.state() == XmlRpc::XmlRpcHttpReader::State::reading;
         i += piece)
        reader.feed(bytes + i, std::min(piece, size - i));
    if (reader.state() == XmlRpc::XmlRpcHttpReader::State::complete)
    {
        XmlRpc::XmlRpcValue result;
        bool fault = false;
        std::string error;
        XmlRpc::XmlRpcMessage::parseResponse(reader.body(), result, fault, error);
        result.toText();
    }

    std::string body(bytes, size);
    XmlRpc::XmlRpcValue params;
    std::string method;
    std::string error;
    if (XmlRpc::XmlRpcMessage::parseCall(body, method, params, error))
        XmlRpc::XmlRpcMessage::buildResponse(params);
    body.assign(bytes, size);
    XmlRpc::XmlRpcValue result;
    bool fault = false;
    XmlRpc::XmlRpcMessage::parseResponse(body, result, fault, error);
    return 0;
}
