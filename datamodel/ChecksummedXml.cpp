/*
 * Stamps an XML document with a digest comment as its third top-level node and verifies that stamp
 * on reading. Writing digests the serialized declaration and root element; checking digests the
 * received text minus its last bytes and never serializes. Both sides agree only while the lines
 * before the comment stay byte for byte as written and the comment line has exactly the tail
 * length.
 */
#include "datamodel/ChecksummedXml.h"

#include "datamodel/CMD5.h"

namespace ChecksummedXml
{

namespace
{

constexpr std::string_view LENGTH_MARK = " LENGTH:";
constexpr std::size_t LENGTH_DIGITS = 8;

// Sets the checksum node of a document and returns the digested text (declaration and root element
// lines), or false without touching the document when it has no place for the checksum.
bool SetChecksum(pug::xml_document& document, std::string& head)
{
    const pug::xml_node declaration = document.first_child();
    if (declaration.type() != pug::node_declaration)
        return false;
    const pug::xml_node root = declaration.next_sibling();
    if (root.type() != pug::node_element)
        return false;
    pug::xml_node third = root.next_sibling();
    // What passes here is a document with two nodes, or with a last third node that is not an
    // element.
    if (third && (third.type() == pug::node_element || third.next_sibling()))
        return false;

    head = pug::serialize_node(declaration);
    head += pug::serialize_node(root);
    const std::string text = FormatChecksumText(GetMD5(head), head.size());

    if (third.type() == pug::node_comment)
        return third.set_value(text.c_str());
    // The new comment goes in before the old third node is removed, so a failure up to here is
    // undone by taking the comment out again.
    pug::xml_node comment = document.insert_child_after(pug::node_comment, root);
    if (!comment)
        return false;
    if (!comment.set_value(text.c_str()))
    {
        document.remove_child(comment);
        return false;
    }
    if (third)
        document.remove_child(third);
    return true;
}

} // namespace

bool UpdateChecksum(pug::xml_document& document)
{
    std::string head;
    return SetChecksum(document, head);
}

std::string WriteDocument(pug::xml_document& document)
{
    // The whole text is the digested lines followed by the comment line: no second pass over the
    // root element.
    std::string text;
    if (!SetChecksum(document, text))
        return {};
    // The third node is the comment just set, and SetChecksum refuses documents with a fourth, so
    // nothing else is left to write.
    text += pug::serialize_node(document.first_child().next_sibling().next_sibling());
    return text;
}

std::string FormatChecksumText(std::string_view digest, std::size_t length)
{
    const std::string digits = std::to_string(length);
    std::string text("CHECKSUM:");
    text.append(digest);
    text.append(LENGTH_MARK);
    // A length of 1234 becomes "00001234". The fixed width keeps the comment line at 65 bytes;
    // longer numbers are not cut.
    if (digits.size() < LENGTH_DIGITS)
        text.append(LENGTH_DIGITS - digits.size(), '0');
    text.append(digits);
    return text;
}

std::string ExtractChecksum(pug::xml_node node)
{
    const std::string_view text = node.value();
    if (text.empty())
        return {};
    const std::size_t colon = text.find(':');
    // "CHECKSUM:ab LENGTH:00000012" gives "ab". Text without any colon cannot contain the length
    // mark either, so it ends in the empty result.
    const std::size_t begin = colon == std::string_view::npos ? 0 : colon + 1;
    const std::size_t end = text.find(LENGTH_MARK, begin);
    if (end == std::string_view::npos)
        return {};
    return std::string(text.substr(begin, end - begin));
}

std::string ExpectedChecksum(std::string_view text, std::size_t tail)
{
    // Keeps the unsigned subtraction below from wrapping round.
    if (text.size() < tail)
        return {};
    return GetMD5(text.substr(0, text.size() - tail));
}

Result ParseAndCheck(std::string_view text, pug::xml_document& document, std::size_t tail,
                     std::string* parseError)
{
    if (!pug::parse(document, text, parseError))
        return Result::parse_error;
    // Without this test a short text lacking a checksum comment would pass, because both sides of
    // the comparison below would be empty strings.
    if (text.size() < tail)
        return Result::checksum_mismatch;
    // Missing nodes come out as null handles, whose extracted digest is empty and so matches no
    // computed one.
    const pug::xml_node third = document.first_child().next_sibling().next_sibling();
    return ExtractChecksum(third) == ExpectedChecksum(text, tail) ? Result::ok : Result::checksum_mismatch;
}

} // namespace ChecksummedXml
