/*
 * Checks an XML text that carries its own checksum: the last line, 65 bytes long, is a comment
 * with the MD5 and byte length of what stands before it. A document is parsed, given that comment
 * as its third top-level node, serialized, then parsed and checked again. The digest covers bytes,
 * not XML content, so both sides agree only if the text is kept byte for byte and the reader cuts
 * off a tail as long as the comment line. Later tests try the formatting, extracting and hashing
 * steps alone.
 */
#include "datamodel/ChecksummedXml.h"

#include "datamodel/CMD5.h"
#include "platform/XmlKit.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace
{

using ChecksummedXml::Result;

// Laid out as the serializer writes it, with tabs, short empty elements and a final newline,
// because the written output is compared with it byte for byte. It is 131 bytes long.
constexpr std::string_view DOCUMENT = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                      "<Parameters device=\"KX-100\">\n"
                                      "\t<Set setNo=\"1\">\n"
                                      "\t\t<P1>12.5</P1>\n"
                                      "\t\t<P2/>\n"
                                      "\t</Set>\n"
                                      "</Parameters>\n";

// A parse failure is reported but does not end the test: ASSERT macros need a function that
// returns void.
pug::xml_document Parse(std::string_view text)
{
    pug::xml_document document;
    std::string error;
    EXPECT_TRUE(pug::parse(document, text, &error)) << error;
    return document;
}

std::size_t TopLevelCount(const pug::xml_document& document)
{
    std::size_t count = 0;
    for (auto node = document.first_child(); node; node = node.next_sibling())
        ++count;
    return count;
}

TEST(ChecksummedXml, WrittenTextEndsWithTheChecksumLineAndPassesTheCheck)
{
    auto document = Parse(DOCUMENT);
    const std::string text = ChecksummedXml::WriteDocument(document);

    // 131 has three digits, so five zeros go before it: LENGTH:00000131. The line has 4 + 9 + 32 +
    // 8 + 8 + 3 bytes and a newline, 65 in all.
    const std::string expectedLine = "<!--CHECKSUM:" + GetMD5(DOCUMENT) + " LENGTH:" +
                                     std::string(8 - std::to_string(DOCUMENT.size()).size(), '0') +
                                     std::to_string(DOCUMENT.size()) + "-->\n";
    EXPECT_EQ(text, std::string(DOCUMENT) + expectedLine);
    EXPECT_EQ(expectedLine.size(), ChecksummedXml::TAIL_LENGTH);
    EXPECT_EQ(text, pug::serialize(document)) << "the written text is the whole document";

    pug::xml_document read;
    EXPECT_EQ(ChecksummedXml::ParseAndCheck(text, read), Result::ok);
    // The comment already there is replaced by one computed over the first two nodes, which comes
    // out the same.
    EXPECT_EQ(ChecksummedXml::WriteDocument(read), text) << "writing a read document changes nothing";

    std::string damaged = text;
    // Turns 12.5 into 72.5: the XML stays well formed and keeps its length, so only the digest can
    // show the change.
    damaged[damaged.find("12.5")] = '7';
    EXPECT_EQ(ChecksummedXml::ParseAndCheck(damaged, read), Result::checksum_mismatch);
}

TEST(ChecksummedXml, ReplacesTheThirdNodeOrAppendsAComment)
{
    // The same text is expected for each case, because the third node has no part in the digest or
    // the length.
    const std::string digestText = ChecksummedXml::FormatChecksumText(GetMD5(DOCUMENT), DOCUMENT.size());
    struct Case
    {
        std::string_view tail;
        const char* what;
    };
    const Case cases[] = {
        {"", "two nodes: a comment is appended"},
        {"<!--CHECKSUM:old LENGTH:1-->", "an old checksum comment is replaced"},
        {"<!--anything-->", "any comment is replaced"},
        {"<?pi data?>", "a processing instruction gives way to the comment"},
    };
    for (const auto& c : cases)
    {
        auto document = Parse(std::string(DOCUMENT) + std::string(c.tail));
        ASSERT_TRUE(ChecksummedXml::UpdateChecksum(document)) << c.what;
        EXPECT_EQ(TopLevelCount(document), 3u) << c.what;
        const pug::xml_node third = document.first_child().next_sibling().next_sibling();
        EXPECT_EQ(third.type(), pug::node_comment) << c.what;
        EXPECT_EQ(third.value(), digestText) << c.what;
        pug::xml_document read;
        EXPECT_EQ(ChecksummedXml::ParseAndCheck(pug::serialize(document), read), Result::ok) << c.what;
    }
}

TEST(ChecksummedXml, RefusesDocumentsWithoutAPlaceForTheChecksum)
{
    // The order must be declaration, root element, then at most one more node that is not an
    // element. In turn these lack the declaration, have a comment before the root, an element in
    // third place, a fourth node, and a comment before the declaration.
    const std::string_view cases[] = {
        "<root/>",
        "<?xml version=\"1.0\"?><!--c--><root/>",
        "<?xml version=\"1.0\"?><root/><second/>",
        "<?xml version=\"1.0\"?><root/><!--CHECKSUM:x LENGTH:1--><!--more-->",
        "<!--c--><?xml version=\"1.0\"?><root/>",
    };
    for (const auto text : cases)
    {
        auto document = Parse(text);
        const std::string before = pug::serialize(document);
        EXPECT_FALSE(ChecksummedXml::UpdateChecksum(document)) << text;
        EXPECT_EQ(pug::serialize(document), before) << "left unchanged: " << text;
        EXPECT_EQ(ChecksummedXml::WriteDocument(document), "") << text;
    }
    pug::xml_document empty;
    EXPECT_FALSE(ChecksummedXml::UpdateChecksum(empty));
    empty.append_child(pug::node_declaration);
    EXPECT_FALSE(ChecksummedXml::UpdateChecksum(empty));
}

TEST(ChecksummedXml, LengthHasAtLeastEightDigits)
{
    const std::string digest(32, 'a');
    EXPECT_EQ(ChecksummedXml::FormatChecksumText(digest, 0), "CHECKSUM:" + digest + " LENGTH:00000000");
    EXPECT_EQ(ChecksummedXml::FormatChecksumText(digest, 1234), "CHECKSUM:" + digest + " LENGTH:00001234");
    EXPECT_EQ(ChecksummedXml::FormatChecksumText(digest, 99'999'999),
              "CHECKSUM:" + digest + " LENGTH:99999999");
    // Past 99,999,999 bytes the ninth digit makes the comment line 66 bytes long, so the text no
    // longer passes a check that takes the last 65 bytes as the comment.
    const std::string nine = ChecksummedXml::FormatChecksumText(digest, 100'000'000);
    EXPECT_EQ(nine, "CHECKSUM:" + digest + " LENGTH:100000000");
    const std::string head(DOCUMENT);
    const std::string text =
        head + "<!--" + ChecksummedXml::FormatChecksumText(GetMD5(head), 100'000'000) + "-->\n";
    pug::xml_document read;
    // With 65 bytes cut off, the first character of the 66-byte comment line stays in the hashed
    // part, so the digest differs.
    EXPECT_EQ(ChecksummedXml::ParseAndCheck(text, read), Result::checksum_mismatch);
    // Cutting 66 bytes leaves exactly head. The result is ok although head has 131 bytes and the
    // comment says 100000000: the digest decides, not the stated length.
    EXPECT_EQ(ChecksummedXml::ParseAndCheck(text, read, ChecksummedXml::TAIL_LENGTH + 1), Result::ok);
}

TEST(ChecksummedXml, ExtractChecksumTakesTheTextBetweenTheFirstColonAndLength)
{
    struct Case
    {
        std::string_view comment;
        std::string_view digest;
    };
    // The digest starts after the first colon and must be followed by a space and LENGTH with its
    // colon, otherwise the result is empty. Later colons belong to the digest, so X:Y:Z gives Y:Z.
    const Case cases[] = {
        {"CHECKSUM:abc LENGTH:00000001", "abc"},
        {"abc LENGTH:1", ""}, // the colon of LENGTH is the first one
        {"X:Y:Z LENGTH:", "Y:Z"},
        {"CHECKSUM: LENGTH:1", ""},
        {"CHECKSUM:abc", ""},
        {"CHECKSUM:abc LENGTH", ""},
        {" LENGTH:5", ""},
    };
    pug::xml_document document;
    pug::xml_node comment = document.append_child(pug::node_comment);
    for (const auto& c : cases)
    {
        comment.set_value(std::string(c.comment).c_str());
        EXPECT_EQ(ChecksummedXml::ExtractChecksum(comment), c.digest) << c.comment;
    }
    pug::xml_node pi = document.append_child(pug::node_pi);
    pi.set_name("p");
    pi.set_value("CHECKSUM:def LENGTH:2");
    EXPECT_EQ(ChecksummedXml::ExtractChecksum(pi), "def") << "the kind of node plays no part";
    EXPECT_EQ(ChecksummedXml::ExtractChecksum(document.append_child("element")), "");
    EXPECT_EQ(ChecksummedXml::ExtractChecksum(pug::xml_node()), "");
}

TEST(ChecksummedXml, ExpectedChecksumCoversAllButTheTail)
{
    // The view ends inside a larger buffer: nothing past its end may be read.
    const std::string buffer = "abc" + std::string(65, '-') + "tail not in the view";
    const std::string_view text(buffer.data(), 3 + 65);
    EXPECT_EQ(ChecksummedXml::ExpectedChecksum(text), GetMD5("abc"));
    // A text just as long as the tail leaves nothing to hash and gives 32 spaces instead of an
    // MD5; with one byte less, 64, the result is empty.
    EXPECT_EQ(ChecksummedXml::ExpectedChecksum(text.substr(3)), std::string(32, ' '));
    EXPECT_EQ(ChecksummedXml::ExpectedChecksum(text.substr(4)), "");
    EXPECT_EQ(ChecksummedXml::ExpectedChecksum("", 0), std::string(32, ' '));
    EXPECT_EQ(ChecksummedXml::ExpectedChecksum(text, 64), GetMD5("abc-"));
}

TEST(ChecksummedXml, ParseAndCheckResults)
{
    auto document = Parse(DOCUMENT);
    const std::string text = ChecksummedXml::WriteDocument(document);
    struct Case
    {
        std::string text;
        std::size_t tail;
        Result result;
    };
    // The tail is counted from the end, so a byte missing or added there shifts the cut. Without
    // the final newline 64 fits, while 65 also cuts off the newline after the root element; an
    // added carriage return leaves the comment's first character in the hashed part. Half of the
    // 196 bytes ends inside the closing tag of P1, so parsing fails before the digest counts.
    const Case cases[] = {
        {text, 65, Result::ok},
        {text.substr(0, text.size() - 1), 64, Result::ok},
        {text.substr(0, text.size() - 1), 65, Result::checksum_mismatch},
        {text.substr(0, text.size() - 1) + "\r\n", 65, Result::checksum_mismatch},
        {text.substr(0, text.size() / 2), 65, Result::parse_error},
        {"<a", 65, Result::parse_error},
        // Short texts: the empty expected digest must not match an empty stored one.
        {"<?xml version=\"1.0\"?>\n<a/>\n<!--: LENGTH:-->\n", 65, Result::checksum_mismatch},
        {"<?xml version=\"1.0\"?>\n<a/>\n<!--x-->\n", 65, Result::checksum_mismatch},
        {"<a/>", 65, Result::checksum_mismatch},
    };
    for (const auto& c : cases)
    {
        pug::xml_document read;
        std::string error;
        EXPECT_EQ(ChecksummedXml::ParseAndCheck(c.text, read, c.tail, &error), c.result) << c.text;
        // The error text is filled for a parse failure only; a wrong checksum leaves it empty.
        EXPECT_EQ(error.empty(), c.result != Result::parse_error) << c.text << ": " << error;
    }
}

} // namespace
