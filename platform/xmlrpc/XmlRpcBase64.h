#pragma once

// Base64 as XML-RPC carries it: the standard alphabet with padding, written in lines of 76
// characters; read with any white space (line breaks) between the characters.

#include <string>
#include <string_view>
#include <vector>

namespace XmlRpc
{

class XmlRpcBase64
{
public:
    // Appends the encoding of the bytes to out, a line feed after every 76 characters but the last.
    static void encode(const unsigned char* data, std::size_t size, std::string& out, bool lineBreaks = true);
    // Decodes text into out (replacing it); false for a character outside the alphabet, padding in
    // the wrong place or a length that is no multiple of four once white space is left out.
    static bool decode(std::string_view text, std::vector<unsigned char>& out);
};

} // namespace XmlRpc
