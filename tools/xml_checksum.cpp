// xml_checksum <in.xml> [<out.xml>]: rewrites an XML file in the program's own layout with its
// checksum comment, so hand-written samples become valid checksummed documents. Without an output
// the input is replaced. The text goes to a temporary file beside the target, which is renamed over
// the target only when complete, so a failure never destroys the only copy.
#include "datamodel/ChecksummedXml.h"
#include "platform/FileDescriptor.h"
#include "platform/XmlKit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace
{

bool ReadFile(const std::filesystem::path& path, std::string& text)
{
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        return false;
    text.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    return !stream.bad();
}

// Writes text to a new file in the target's folder and renames it over the target.
bool ReplaceFile(const std::filesystem::path& target, const std::string& text, std::string& error)
{
    int errorNumber = 0;
    if (ReplaceFileAtomically(target, text, KEEP_FILE_MODE, errorNumber))
        return true;
    error = "cannot replace " + target.string() + ": " + std::strerror(errorNumber);
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3)
    {
        std::cerr << "usage: xml_checksum <in.xml> [<out.xml>]\n";
        return 2;
    }
    const std::filesystem::path input = argv[1];
    const std::filesystem::path output = argc == 3 ? argv[2] : argv[1];

    std::string text;
    if (!ReadFile(input, text))
    {
        std::cerr << "xml_checksum: cannot read " << input.string() << "\n";
        return 1;
    }
    pug::xml_document document;
    std::string error;
    if (!pug::parse(document, text, &error))
    {
        std::cerr << "xml_checksum: " << input.string() << ": " << error << "\n";
        return 1;
    }
    if (document.first_child().type() != pug::node_declaration)
    {
        pug::xml_node declaration = document.prepend_child(pug::node_declaration);
        declaration.append_attribute("version") = "1.0";
        declaration.append_attribute("encoding") = "UTF-8";
        std::cerr << "xml_checksum: " << input.string() << ": no XML declaration, one was added\n";
    }
    const std::string written = ChecksummedXml::WriteDocument(document);
    if (written.empty())
    {
        std::cerr << "xml_checksum: " << input.string()
                  << ": the top level must hold the declaration, the root element and at most a "
                     "checksum comment\n";
        return 1;
    }
    if (!ReplaceFile(output, written, error))
    {
        std::cerr << "xml_checksum: " << error << "\n";
        return 1;
    }
    return 0;
}
