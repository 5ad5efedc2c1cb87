// The relay's answer to the connection login over the TLS link.
#include "tls_proxy/LoginMessage.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view answer(reinterpret_cast<const char*>(data), size);
    TlsLogin::AnswerComplete(answer);
    TlsLogin::ReadAnswer(answer);
    TlsLogin::BuildRequest(answer, answer);
    return 0;
}
