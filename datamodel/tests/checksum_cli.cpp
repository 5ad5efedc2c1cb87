// Test driver for the python checksummed-XML peer.
//   checksum_cli write <in> <out>     parse <in>, write it with its checksum to <out>
//   checksum_cli check <file> [tail]  check <file>; prints ok, checksum_mismatch or parse_error
// Exit codes: 0 ok, 1 checksum mismatch or no place for the checksum, 2 parse error, 3 usage or I/O.
#include "datamodel/ChecksummedXml.h"
#include "platform/XmlKit.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace
{

bool ReadFile(const char* path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

bool WriteFile(const char* path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(out.flush());
}

int Write(const char* in, const char* out)
{
    std::string text;
    if (!ReadFile(in, text))
        return 3;
    pug::xml_document document;
    std::string error;
    if (!pug::parse(document, text, &error))
    {
        std::cout << "parse_error: " << error << "\n";
        return 2;
    }
    const std::string written = ChecksummedXml::WriteDocument(document);
    if (written.empty())
    {
        std::cout << "no place for the checksum\n";
        return 1;
    }
    return WriteFile(out, written) ? 0 : 3;
}

int Check(const char* path, std::size_t tail)
{
    std::string text;
    if (!ReadFile(path, text))
        return 3;
    pug::xml_document document;
    std::string error;
    switch (ChecksummedXml::ParseAndCheck(text, document, tail, &error))
    {
    case ChecksummedXml::Result::ok:
        std::cout << "ok\n";
        return 0;
    case ChecksummedXml::Result::checksum_mismatch:
        std::cout << "checksum_mismatch\n";
        return 1;
    case ChecksummedXml::Result::parse_error:
        std::cout << "parse_error: " << error << "\n";
        return 2;
    }
    return 3;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "write") == 0)
        return Write(argv[2], argv[3]);
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "check") == 0)
        return Check(argv[2], argc == 4 ? std::strtoul(argv[3], nullptr, 10) : ChecksummedXml::TAIL_LENGTH);
    std::cerr << "usage: checksum_cli write <in> <out> | check <file> [tail]\n";
    return 3;
}
