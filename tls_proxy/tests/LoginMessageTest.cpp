// The connection login's request and the reading of the relay's answer.
#include "tls_proxy/LoginMessage.h"
#include "tls_proxy/FormatIpAddress.h"

#include <gtest/gtest.h>

TEST(LoginMessage, RequestEscapesTheTextsAndFitsItsBuffer)
{
    const auto request = TlsLogin::BuildRequest("", "a<b&c\"'>");
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(*request, "<?xml version=\"1.0\"?>\r\n<methodCall><methodName>Login</methodName>\r\n"
                        "<params><param><value></value></param><param><value>a&lt;b&amp;c&quot;&apos;&gt;"
                        "</value></param></params></methodCall>");
    // The length of the request around two empty texts, so the sizes below follow the frame if its
    // wording changes.
    const std::size_t frame = TlsLogin::BuildRequest("", "")->size();
    // Fills the text to exactly 2047 characters, which with the terminating zero is the full 2048;
    // one more on the next line must fail.
    EXPECT_TRUE(TlsLogin::BuildRequest("", std::string(TlsLogin::LOGIN_BUFFER - 1 - frame, 'x')).has_value());
    EXPECT_FALSE(TlsLogin::BuildRequest("", std::string(TlsLogin::LOGIN_BUFFER - frame, 'x')).has_value());
    // Each '&' becomes five characters, so 600 of them take 3000, though unescaped they would fit.
    EXPECT_FALSE(TlsLogin::BuildRequest("", std::string(600, '&')).has_value()) << "escaped it grows";
}

TEST(LoginMessage, AnswerTable)
{
    struct Case
    {
        const char* answer;
        std::optional<int> value;
    };
    // The rows cover trailing text after the digits, a second element that must be ignored,
    // elements without a leading digit, a number above the int range and answers cut off at
    // various points.
    const Case cases[] = {
        {"<methodResponse><params><param><value>0</value></param></params></methodResponse>", 0},
        {"<value>3</value>", 3},
        {"<value>17 seconds</value>", 17},
        {"<value>4</value><value>0</value>", 4},
        {"<value></value>", std::nullopt},
        {"<value>-1</value>", std::nullopt},
        {"<value><int>0</int></value>", std::nullopt},
        {"<value>99999999999</value>", std::nullopt},
        {"<value>0", std::nullopt},
        {"<value>", std::nullopt},
        {"<valu", std::nullopt},
        {"", std::nullopt},
        {"<fault>no</fault>", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TlsLogin::ReadAnswer(c.answer), c.value) << c.answer;
    EXPECT_TRUE(TlsLogin::AnswerComplete("<value>0</value>"));
    // A closing tag that is cut short must count as unfinished, or Login would stop reading too
    // early.
    EXPECT_FALSE(TlsLogin::AnswerComplete("<value>0</val"));
}

TEST(FormatIpAddress, FitsOrFails)
{
    char buffer[IP_ADDRESS_BUFFER];
    EXPECT_EQ(FormatIpAddress(buffer, "127.0.0.%d", 254), 11);
    EXPECT_STREQ(buffer, "127.0.0.254");
    // The prefix has 16 characters and the number 6, so 22 don't fit the 19 that leave room for
    // the zero.
    EXPECT_EQ(FormatIpAddress(buffer, "127.000.000.000.%d", 123456), -1);
    EXPECT_STREQ(buffer, "");
}
