/*
 * Builds the login request as XML text and reads the number out of the reply, without any input or
 * output of its own. A caller sends what BuildRequest returns, collects reply bytes until
 * AnswerComplete is true, then hands them to ReadAnswer. Both readers look for the same literal
 * tags and don't parse XML.
 */
#include "tls_proxy/LoginMessage.h"

namespace TlsLogin
{
namespace
{

// Replacing the five special characters keeps a user name or password from ending its element
// early.
void AppendEscaped(std::string& out, std::string_view text)
{
    for (const char c : text)
    {
        switch (c)
        {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += c;
        }
    }
}

constexpr std::string_view OPEN = "<value>";
constexpr std::string_view CLOSE = "</value>";

} // namespace

std::optional<std::string> BuildRequest(std::string_view user, std::string_view password)
{
    std::string text = "<?xml version=\"1.0\"?>\r\n<methodCall><methodName>Login</methodName>\r\n"
                       "<params><param><value>";
    AppendEscaped(text, user);
    text += "</value></param><param><value>";
    AppendEscaped(text, password);
    text += "</value></param></params></methodCall>";
    // The longest text accepted is 2047 characters, measured after escaping.
    if (text.size() + 1 > LOGIN_BUFFER)
        return std::nullopt;
    return text;
}

bool AnswerComplete(std::string_view answer)
{
    const std::size_t open = answer.find(OPEN);
    return open != std::string_view::npos && answer.find(CLOSE, open + OPEN.size()) != std::string_view::npos;
}

std::optional<int> ReadAnswer(std::string_view answer)
{
    const std::size_t open = answer.find(OPEN);
    if (open == std::string_view::npos)
        return std::nullopt;
    const std::size_t start = open + OPEN.size();
    const std::size_t close = answer.find(CLOSE, start);
    if (close == std::string_view::npos)
        return std::nullopt;
    const std::string_view value = answer.substr(start, close - start);
    long long number = 0;
    std::size_t digits = 0;
    while (digits < value.size() && value[digits] >= '0' && value[digits] <= '9')
    {
        // The limit is tested after each digit, so the sum can't overflow: 2147483647 passes,
        // 2147483648 gives none.
        number = number * 10 + (value[digits] - '0');
        // A relay's answer is a small count of seconds; anything longer is no number of ours.
        if (number > 0x7FFFFFFF)
            return std::nullopt;
        ++digits;
    }
    // Text that starts with anything but a digit ends here, such as "-1" or a nested tag.
    if (digits == 0)
        return std::nullopt;
    return static_cast<int>(number);
}

} // namespace TlsLogin
