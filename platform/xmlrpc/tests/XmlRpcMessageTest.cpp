/*
 * Checks the XML-RPC text layer with no network in between. Values built in code go through the
 * builders and back through the parsers, hand-written documents go to the parsers alone, and byte
 * runs go through the Base64 encoder and decoder. Small helpers supply the reply envelope, a
 * private copy of the body and a sample value of mixed types. The tests of damaged input ask for a
 * false return together with an error text, and for replies also that the caller's result keeps
 * its old content.
 */
#include "platform/xmlrpc/XmlRpcMessage.h"
#include "platform/xmlrpc/XmlRpcBase64.h"

#include <gtest/gtest.h>

#include <string>

using XmlRpc::XmlRpcBase64;
using XmlRpc::XmlRpcMessage;
using XmlRpc::XmlRpcValue;

namespace
{

// The value text goes in unescaped, so a case can pass broken markup as well as good markup; only
// the envelope around it is fixed and well-formed.
std::string Response(const std::string& value)
{
    return "<?xml version='1.0'?>\n<methodResponse>\n<params>\n<param>\n" + value +
           "\n</param>\n</params>\n</methodResponse>\n";
}

// Taking the body by value lets callers pass temporaries and const strings, and keeps whatever
// parseResponse does to its argument away from the caller's text.
bool Parse(std::string body, XmlRpcValue& result, bool& fault, std::string& error)
{
    return XmlRpcMessage::parseResponse(body, result, fault, error);
}

// Assigning to an index of a fresh value turns it into an array that grows as needed, so this ends
// as an array of ten elements, 0 to 9. Several of them are picked because a careless writer or
// reader would lose something.
XmlRpcValue AllTypes()
{
    XmlRpcValue params;
    params[0] = 42;
    params[1] = true;
    params[2] = -0.25;
    // The markup characters must be escaped on writing. The carriage return is the harder part: an
    // XML reader may turn a bare CR LF into a single line feed, so it has to be written in a form
    // that survives reading.
    params[3] = "a < b & c > d\r\n";
    // Text of one blank must come back as one blank; a reader that drops whitespace between
    // elements could easily return an empty string here.
    params[4] = " ";
    params[5] = XmlRpcValue::DateTime{1999, 12, 31, 23, 59, 58};
    XmlRpcValue::BinaryData bytes;
    // 300 bytes run through 0 to 255 and then 0 to 43, so each byte value occurs. In Base64 they
    // become 400 characters, which is more than one line of 76.
    for (int i = 0; i < 300; ++i)
        bytes.push_back(static_cast<unsigned char>(i));
    params[6] = bytes;
    params[7]["inner"][0] = "x";
    // A member name needs the same escaping as text, or its angle brackets would be read as an
    // element.
    params[7]["<name>"] = 1;
    // An empty array and an empty struct have no content to tell them apart, so their type alone
    // has to survive the trip.
    params[8] = XmlRpcValue(XmlRpcValue::ValueArray{});
    params[9] = XmlRpcValue(XmlRpcValue::ValueStruct{});
    return params;
}

} // namespace

// The same value is sent in two roles. In the call, the outer array is spread over ten parameters,
// which parseCall gathers into an array again; in the response it travels as a single array value.
TEST(XmlRpcMessage, CallAndResponseRoundTrip)
{
    const XmlRpcValue params = AllTypes();
    std::string call = XmlRpcMessage::buildCall("Value_B.GetValue", params);
    std::string method;
    XmlRpcValue parsed;
    std::string error;
    ASSERT_TRUE(XmlRpcMessage::parseCall(call, method, parsed, error)) << error;
    EXPECT_EQ(method, "Value_B.GetValue");
    EXPECT_EQ(parsed, params);

    XmlRpcValue result;
    // Starts as true, so the check below passes only if parseResponse really clears the flag for a
    // normal reply.
    bool fault = true;
    ASSERT_TRUE(Parse(XmlRpcMessage::buildResponse(params), result, fault, error)) << error;
    EXPECT_FALSE(fault);
    EXPECT_EQ(result, params);
}

TEST(XmlRpcMessage, ParametersOfACall)
{
    // An array is one parameter per element, another value one parameter, an invalid value none.
    std::string method;
    XmlRpcValue parsed;
    std::string error;
    std::string single = XmlRpcMessage::buildCall("m", XmlRpcValue("only"));
    ASSERT_TRUE(XmlRpcMessage::parseCall(single, method, parsed, error));
    // A lone string is sent as one parameter and comes back as an array of one, because parseCall
    // hands out parameters as an array whatever was given to buildCall.
    ASSERT_EQ(parsed.size(), 1);
    EXPECT_EQ(parsed[0].asString(), "only");

    std::string none = XmlRpcMessage::buildCall("m", XmlRpcValue());
    EXPECT_EQ(none.find("<params>"), std::string::npos);
    // The variable still holds the array of one from the call before. Size 0 therefore also shows
    // that a call without parameters replaces old content with an empty array.
    ASSERT_TRUE(XmlRpcMessage::parseCall(none, method, parsed, error));
    EXPECT_EQ(parsed.getType(), XmlRpcValue::TypeArray);
    EXPECT_EQ(parsed.size(), 0);
}

// A fault counts as a successful parse: the return value is true, the flag is set and the result
// is a struct with the code and the text. The angle brackets in the text check that buildFault
// escapes it.
TEST(XmlRpcMessage, FaultReply)
{
    XmlRpcValue result;
    bool fault = false;
    std::string error;
    ASSERT_TRUE(Parse(XmlRpcMessage::buildFault(4, "Too many <parameters>"), result, fault, error));
    EXPECT_TRUE(fault);
    EXPECT_EQ(result["faultCode"].asInt(), 4);
    EXPECT_EQ(result["faultString"].asString(), "Too many <parameters>");
}

// One value element per row, with the value it must give. Blanks belong to a string, so two blanks
// stay two blanks, but are dropped around an integer, so " -12 " gives -12. Text without a type
// tag is a string, and an empty value element is the empty string.
TEST(XmlRpcMessage, ValueFormsOfOtherKits)
{
    struct Case
    {
        const char* xml;
        XmlRpcValue expected;
    };
    // These two are the expected values of the last two rows, whose markup has line feeds between
    // the elements; those must not be taken for content.
    XmlRpcValue list;
    list[0] = 1;
    list[1] = "two";
    XmlRpcValue record;
    record["a"] = "b";
    // Some rows need working out. Character reference 233 is E9 in hex and becomes the two UTF-8
    // bytes C3 A9. A CDATA section is joined with the text after it. In the Base64 row the line
    // feeds are skipped, and YWJj and ZGVm give abc and def. Dates are read with and without
    // dashes.
    const Case cases[] = {
        {"<value><int>7</int></value>", XmlRpcValue(7)},
        {"<value><i4> -12 </i4></value>", XmlRpcValue(-12)},
        {"<value><i4>+3</i4></value>", XmlRpcValue(3)},
        {"<value><string>with tag</string></value>", XmlRpcValue("with tag")},
        {"<value>without tag</value>", XmlRpcValue("without tag")},
        {"<value><string> </string></value>", XmlRpcValue(" ")},
        {"<value>  </value>", XmlRpcValue("  ")},
        {"<value><string/></value>", XmlRpcValue("")},
        {"<value/>", XmlRpcValue("")},
        {"<value><string>a &amp; &lt;b&gt; &#233;</string></value>", XmlRpcValue("a & <b> \xc3\xa9")},
        {"<value><string><![CDATA[<raw>]]> and text</string></value>", XmlRpcValue("<raw> and text")},
        {"<value><boolean>1</boolean></value>", XmlRpcValue(true)},
        {"<value><double>1e-07</double></value>", XmlRpcValue(1e-07)},
        {"<value><dateTime.iso8601>20240305T13:04:59</dateTime.iso8601></value>",
         XmlRpcValue(XmlRpcValue::DateTime{2024, 3, 5, 13, 4, 59})},
        {"<value><dateTime.iso8601>2024-03-05T13:04:59</dateTime.iso8601></value>",
         XmlRpcValue(XmlRpcValue::DateTime{2024, 3, 5, 13, 4, 59})},
        {"<value><base64>\nYWJj\nZGVm\n</base64></value>",
         XmlRpcValue(XmlRpcValue::BinaryData{'a', 'b', 'c', 'd', 'e', 'f'})},
        {"<value><array>\n<data>\n<value><int>1</int></value>\n<value><string>two</string></value>\n</"
         "data>\n</array></value>",
         list},
        {"<value><struct>\n<member>\n<name>a</name>\n<value><string>b</string></value>\n</member>\n</"
         "struct></value>",
         record},
    };
    for (const Case& c : cases)
    {
        XmlRpcValue result;
        bool fault = false;
        std::string error;
        // A failed row is reported and the loop goes on, so one run shows all forms that are not
        // understood.
        EXPECT_TRUE(Parse(Response(c.xml), result, fault, error)) << c.xml << ": " << error;
        EXPECT_EQ(result, c.expected) << c.xml << " gave " << result.toText();
    }
}

// The document type declares an entity that points to a local file. The reply still parses, and
// the reference stays in the value as its three literal characters instead of being replaced by
// content from that file.
TEST(XmlRpcMessage, EntitiesOfADocumentTypeAreNeverExpanded)
{
    XmlRpcValue result;
    bool fault = false;
    std::string error;
    ASSERT_TRUE(Parse("<!DOCTYPE methodResponse [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
                      "<methodResponse><params><param><value>&e;</value></param></params></methodResponse>",
                      result, fault, error))
        << error;
    EXPECT_EQ(result.asString(), "&e;");
}

TEST(XmlRpcMessage, DamagedRepliesFailWithAText)
{
    // Opens 5000 arrays inside each other and closes them in equal number, so the text is
    // well-formed and its depth alone is the reason to refuse it. The parser has to end with an
    // error here, not use up the stack.
    std::string deep = "<value>";
    for (int i = 0; i < 5000; ++i)
        deep += "<array><data><value>";
    deep += "x";
    for (int i = 0; i < 5000; ++i)
        deep += "</value></data></array>";
    deep += "</value>";
    // This reply is complete, so the case that cuts it in half fails because of the cut and
    // nothing else.
    const std::string good = Response("<value><string>ok</string></value>");
    // The cases go from text that is no XML, through envelopes with a part left out, to values
    // that break the rules of their type. For example, 99999999999 is beyond the 32-bit limit of
    // 2147483647, the date has month 13, and the Base64 texts have padding in the middle, a length
    // of three and a character outside the alphabet. The nil and i8 types are refused as well.
    const std::string cases[] = {
        "",
        "no XML at all",
        good.substr(0, good.size() / 2),
        "<?xml version='1.0'?><methodCall/>",
        "<methodResponse/>",
        "<methodResponse><params></params></methodResponse>",
        "<methodResponse><params><param></param></params></methodResponse>",
        "<methodResponse><fault></fault></methodResponse>",
        Response("<value><int>12x</int></value>"),
        Response("<value><int>99999999999</int></value>"),
        Response("<value><int></int></value>"),
        Response("<value><boolean>true</boolean></value>"),
        Response("<value><double>1.5.5</double></value>"),
        Response("<value><dateTime.iso8601>2024</dateTime.iso8601></value>"),
        Response("<value><dateTime.iso8601>20241305T13:04:59</dateTime.iso8601></value>"),
        Response("<value><base64>YW=j</base64></value>"),
        Response("<value><base64>YWJ</base64></value>"),
        Response("<value><base64>Y*Jj</base64></value>"),
        Response("<value><nil/></value>"),
        Response("<value><i8>5</i8></value>"),
        Response("<value><int>1</int><int>2</int></value>"),
        Response("<value><string>a<b/></string></value>"),
        Response("<value><array></array></value>"),
        Response("<value><array><data><int>1</int></data></array></value>"),
        Response("<value><struct><member><name>a</name></member></struct></value>"),
        Response("<value><struct><member><value>1</value></member></struct></value>"),
        Response("<value><struct><value>1</value></struct></value>"),
        Response(deep),
    };
    for (const std::string& body : cases)
    {
        // A preset value makes it visible if a failing parse writes to the result; callers can
        // rely on their old value being kept.
        XmlRpcValue result("untouched");
        bool fault = false;
        std::string error;
        // Cuts the message short, since the nested case alone is over 215000 characters long.
        EXPECT_FALSE(Parse(body, result, fault, error)) << body.substr(0, 200);
        EXPECT_FALSE(error.empty()) << body.substr(0, 200);
        EXPECT_EQ(result.asString(), "untouched");
    }
}

// A call needs a method name that is not blank, a value in each parameter, no foreign element
// beside the name and values that parse. Unlike for replies, nothing is checked here about what
// the outputs hold after a failure.
TEST(XmlRpcMessage, DamagedCallsFailWithAText)
{
    const std::string cases[] = {
        "",
        "<methodCall/>",
        "<methodCall><methodName> </methodName></methodCall>",
        "<methodCall><methodName>m</methodName><params><param/></params></methodCall>",
        "<methodCall><methodName>m</methodName><other/></methodCall>",
        "<methodCall><methodName>m</methodName><params><param><value><int>x</int></value></param></params></"
        "methodCall>",
    };
    for (std::string body : cases)
    {
        std::string method;
        XmlRpcValue params;
        std::string error;
        // Kept before the call, so a failure message shows the text as it was written even if
        // parseCall changes the string it is given.
        const std::string shown = body;
        EXPECT_FALSE(XmlRpcMessage::parseCall(body, method, params, error)) << shown;
        EXPECT_FALSE(error.empty()) << shown;
    }
}

// Sizes 0 to 199 give each remainder of a division by three, and so each kind of padding. As 57
// bytes fill exactly one line of 76 characters, the sizes also cross the line ends at 57, 114 and
// 171 bytes.
TEST(XmlRpcBase64, LinesOf76AndEveryRemainder)
{
    for (std::size_t size = 0; size < 200; ++size)
    {
        std::vector<unsigned char> bytes(size);
        // Steps of 37 give 11, 48, 85 and so on, with no byte value repeated within 200 steps, so
        // lost or swapped bytes show up in the comparison.
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<unsigned char>(i * 37 + 11);
        std::string text;
        XmlRpcBase64::encode(bytes.data(), bytes.size(), text);
        // Walks over the lines of the text. A line that ends in a line feed must be full, and only
        // the last one may be shorter: 58 bytes give 80 characters, that is a line of 76 and a
        // rest of 4.
        for (std::size_t start = 0; start < text.size();)
        {
            const std::size_t end = text.find('\n', start);
            const std::size_t length = (end == std::string::npos ? text.size() : end) - start;
            EXPECT_LE(length, 76u);
            if (end != std::string::npos)
            {
                EXPECT_EQ(length, 76u);
            }
            // Steps over the line feed. Without one, start moves to the end of the text, which
            // ends the loop.
            start = end == std::string::npos ? text.size() : end + 1;
        }
        std::vector<unsigned char> decoded;
        // The text goes in with its line feeds, so the decoder has to skip them itself.
        ASSERT_TRUE(XmlRpcBase64::decode(text, decoded)) << size;
        EXPECT_EQ(decoded, bytes);
    }
}
