#pragma once

// The connection login the proxy sends straight over the TLS link, and the relay's answer to it.

#include <optional>
#include <string>
#include <string_view>

namespace TlsLogin
{

// The request text and its terminating zero must fit this buffer.
inline constexpr std::size_t LOGIN_BUFFER = 2048;

// The Login request with the user name and password as escaped XML text; none when it does not fit.
std::optional<std::string> BuildRequest(std::string_view user, std::string_view password);

// The leading decimal number of the text between the first "<value>" and the next "</value>";
// none while the answer holds no such element, or when the element holds no number.
std::optional<int> ReadAnswer(std::string_view answer);

// Whether more bytes could still complete a value element.
bool AnswerComplete(std::string_view answer);

} // namespace TlsLogin
