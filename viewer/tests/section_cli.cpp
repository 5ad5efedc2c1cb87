// Driver of the section files for the python peer:
//   section_cli crc          CRC-16 (4 hex digits) of each hex line on standard input
//   section_cli write OUT    writes the sections listed on standard input, one per line:
//                            "id sub-id crc-switch extra-word|- hex-payload"
#include "datamodel/TextConversion.h"
#include "viewer/dt_crc16.h"
#include "viewer/dt_file_object_pc.h"
#include "viewer/dt_section_file_write.h"

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

namespace
{

std::string FromHex(const std::string& hex)
{
    std::string bytes;
    // Stops before an unpaired last digit, so "abc" gives the single byte 0xab. The pairs must be
    // hex digits, since std::stoi throws on text it cannot read.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "crc")
    {
        for (std::string line; std::getline(std::cin, line);)
        {
            const std::string bytes = FromHex(line);
            // A new object per line keeps the result independent of the lines before. An empty
            // line still prints a value, so output lines match input lines.
            dt_crc16 crc;
            crc.Update(bytes.data(), bytes.size());
            std::printf("%04x\n", crc.Value());
        }
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "write")
    {
        dt_file_object_pc file;
        dt_section_file_write writer;
        if (file.SetPath(Utf8ToWide(argv[2]).c_str()) != 0 || writer.Open(&file) != 0)
            return 1;
        for (std::string line; std::getline(std::cin, line);)
        {
            std::istringstream fields(line);
            unsigned id = 0, sub = 0, crc = 0;
            std::string extra, hex;
            // A line that ends after the fourth field leaves hex empty and gives a section with a
            // payload of zero bytes.
            fields >> id >> sub >> crc >> extra >> hex;
            const std::string payload = FromHex(hex);
            // A dash differs from 0: "0" passes the word 0 with withExtra true, a dash passes it
            // with withExtra false.
            const bool withExtra = extra != "-";
            if (writer.WriteSectionEx(static_cast<std::uint16_t>(id), static_cast<std::uint16_t>(sub),
                                      withExtra ? static_cast<std::uint16_t>(std::stoul(extra)) : 0,
                                      static_cast<std::uint32_t>(payload.size()),
                                      static_cast<std::uint16_t>(crc), payload.data(), withExtra) != 0)
                return 1;
        }
        // Closing can fail as well, so 0 is returned only when the open, the section writes and
        // the close have succeeded.
        return writer.Close() == 0 ? 0 : 1;
    }
    std::cerr << "usage: section_cli crc | section_cli write OUT\n";
    return 2;
}
