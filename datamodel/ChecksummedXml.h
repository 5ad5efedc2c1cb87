#pragma once

// Checksummed XML: a document of exactly three top-level nodes, the declaration, the root element
// and a comment "CHECKSUM:<32 lower-case hex> LENGTH:<8 or more digits>" holding the MD5 of the
// text before the comment line. Device models, parameter documents, access-control texts and the
// containers' MetaData entries all use it.

#include "platform/XmlKit.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace ChecksummedXml
{

// The comment line "<!--CHECKSUM:<32 hex> LENGTH:<8 digits>-->\n".
inline constexpr std::size_t TAIL_LENGTH = 65;

// Computes the digest over serialize_node(declaration) + serialize_node(root element) and stores
// "CHECKSUM:<hex> LENGTH:<8+ digits>" in the third top-level node, appending a comment when there
// are only two. A third node of another kind than a comment is replaced by the comment, since the
// written text would not pass its own check otherwise. False, with the document unchanged, when the
// document does not begin with a declaration and a root element, when its third node is an element,
// or when more than three top-level nodes would put other bytes after the checksum line.
bool UpdateChecksum(pug::xml_document& document);

// UpdateChecksum, then the whole document serialized: the text as stored in files. Empty when
// UpdateChecksum fails, so that no text without a valid checksum is taken for one.
std::string WriteDocument(pug::xml_document& document);

// "CHECKSUM:" + digest + " LENGTH:" + length zero-filled to at least 8 digits.
std::string FormatChecksumText(std::string_view digest, std::size_t length);

// The digest held in a checksum comment node: its text after the first ':' up to the first
// " LENGTH:"; empty when the node is null, has no text, or " LENGTH:" does not follow.
std::string ExtractChecksum(pug::xml_node node);

// MD5 hex of all but the last `tail` bytes; 32 blanks when the text is exactly `tail` long; an empty
// string when it is shorter (never matches). Never reads outside the text.
std::string ExpectedChecksum(std::string_view text, std::size_t tail = TAIL_LENGTH);

enum class Result
{
    ok,
    parse_error,
    checksum_mismatch
};

// Parses text into document (one parse, no re-serialization) and compares ExpectedChecksum with
// ExtractChecksum(third top-level node). parse_error wins over checksum_mismatch; a text shorter
// than the tail is a mismatch. `parseError` gets the kit's text.
Result ParseAndCheck(std::string_view text, pug::xml_document& document, std::size_t tail = TAIL_LENGTH,
                     std::string* parseError = nullptr);

} // namespace ChecksummedXml
