// Test driver for the python oracles: runs one of our digest, compression or conversion routines
// on a file and writes the result to another file (or standard output).
#include "datamodel/CMD5.h"
#include "datamodel/TextConversion.h"
#include "datamodel/ZlibHelpers.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace
{

// A file that cannot be opened reads as an empty string, so the verb then runs on empty input.
std::string ReadFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const char* path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const std::string verb = argv[1];
    const std::string input = ReadFile(argv[2]);
    // md5 prints to standard output and needs no output path, so it is handled before the check
    // for a fourth argument.
    if (verb == "md5")
    {
        std::cout << GetMD5(input) << '\n';
        return 0;
    }
    if (argc < 4)
        return 2;
    std::string output;
    if (verb == "compress")
    {
        if (!ZlibCompress(input, output))
            return 1;
    }
    else if (verb == "inflate")
    {
        // The output is written even on failure, so the bytes inflated before the damage can still
        // be compared. A failed compress writes no file.
        const bool ok = ZlibInflate(input, output);
        WriteFile(argv[3], output);
        return ok ? 0 : 1;
    }
    else if (verb == "utf8-to-utf16le")
    {
        const std::u16string wide = Utf8ToWide(input);
        for (const char16_t c : wide)
        {
            // The low byte goes first: U+20AC becomes AC 20.
            output.push_back(static_cast<char>(c & 0xFF));
            output.push_back(static_cast<char>(c >> 8));
        }
    }
    else if (verb == "utf16le-to-utf8")
    {
        std::u16string wide;
        // Going through unsigned char keeps bytes from 0x80 up from being sign-extended into the
        // high half. AC 20 gives 0xAC | 0x2000 = 0x20AC. An odd last byte is dropped.
        for (std::size_t i = 0; i + 1 < input.size(); i += 2)
            wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(input[i]) |
                                                 (static_cast<unsigned char>(input[i + 1]) << 8)));
        output = WideToUtf8(wide);
    }
    else
        return 2;
    WriteFile(argv[3], output);
    return 0;
}
