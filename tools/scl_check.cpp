// Runs the SCL library on an SCD the way sending a configuration to a relay does, and shows what it
// found:
//
//   scl_check --version v3.3 --key 192.168.0.10 --model MODEL.dm --master-icd ICD [--no-schema]
//             [--schema-folder DIR] SCD --out DIR
//
// The SCD is checked against SCL_Schema/<version>/SCL.xsd beside this program (or in DIR of
// --schema-folder); the master ICD (plain or zlib-compressed, a single SCL document or a container
// of one per version) is reduced to the device model (a plain or compressed .dm file); then the
// configuration of the device whose IP address is the key is extracted. It prints the message log
// (level, code, context, text; tab separated, one entry a line with its line breaks as " | "), the
// device rows and a summary line, and writes into DIR: configuration.cid and KsnExt.xml (what a
// relay is sent), device.icd (the master ICD's document of the version) and device.iid (the ICD
// reduced to the device model), each only when the library produced it.
// Exit code 0 when the configuration is OK, 1 when it is not, 2 on a usage or read error.

#include "datamodel/CDataModelToHMI.h"
#include "datamodel/ZlibHelpers.h"
#include "iec61850/LoggerEngine.h"
#include "iec61850/SclSettings.h"
#include "platform/FileDescriptor.h"
#include "platform/ProgramPaths.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace
{

struct dt_options
{
    std::string version;
    std::string key;
    std::filesystem::path model;
    std::filesystem::path masterIcd;
    std::filesystem::path scd;
    std::filesystem::path out;
    std::filesystem::path schemaFolder;
    bool schema = true;
};

int Usage()
{
    std::cerr
        << "usage: scl_check --version VERSION --key IP --model MODEL.dm --master-icd ICD [--no-schema]\n"
           "                 [--schema-folder DIR] SCD --out DIR\n";
    return 2;
}

bool ParseArguments(int argc, char** argv, dt_options& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--no-schema")
            options.schema = false;
        else if (argument == "--version" && hasValue)
            options.version = argv[++i];
        else if (argument == "--key" && hasValue)
            options.key = argv[++i];
        else if (argument == "--model" && hasValue)
            options.model = argv[++i];
        else if (argument == "--master-icd" && hasValue)
            options.masterIcd = argv[++i];
        else if (argument == "--out" && hasValue)
            options.out = argv[++i];
        else if (argument == "--schema-folder" && hasValue)
            options.schemaFolder = argv[++i];
        else if (!argument.empty() && argument[0] != '-' && options.scd.empty())
            options.scd = argument;
        else
            return false;
    }
    return !options.version.empty() && !options.key.empty() && !options.model.empty() &&
           !options.masterIcd.empty() && !options.scd.empty() && !options.out.empty();
}

// The whole file, inflated when it is a zlib stream.
bool ReadText(const std::filesystem::path& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text.assign(std::istreambuf_iterator<char>(in), {});
    if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0x78)
    {
        std::string inflated;
        if (ZlibInflate(text, inflated))
            text = std::move(inflated);
    }
    return true;
}

const char* LevelName(int level)
{
    static constexpr const char* NAMES[] = {"Debug", "Info", "Warning", "Error"};
    return level >= 0 && level <= 3 ? NAMES[level] : "?";
}

std::string OneLine(const std::string& text)
{
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        line += text[i] == '\n' ? std::string(" | ") : std::string(1, text[i]);
    }
    return line;
}

bool Write(const std::filesystem::path& path, const std::string& text)
{
    if (text.empty())
        return true;
    int error = 0;
    if (ReplaceFileAtomically(path, text, KEEP_FILE_MODE, error))
        return true;
    std::cerr << "scl_check: cannot write " << path.string() << "\n";
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    dt_options options;
    if (!ParseArguments(argc, argv, options))
        return Usage();
    std::string modelText;
    std::string icdText;
    std::string scdText;
    for (const auto& [path, text] :
         {std::pair{&options.model, &modelText}, std::pair{&options.masterIcd, &icdText},
          std::pair{&options.scd, &scdText}})
    {
        if (!ReadText(*path, *text))
        {
            std::cerr << "scl_check: cannot read " << path->string() << "\n";
            return 2;
        }
    }
    CDataModelToHMI model;
    dt_load_result loaded;
    if (!model.LoadDeviceModel(modelText, loaded))
    {
        std::cerr << "scl_check: " << options.model.string() << " is no device model\n";
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(options.out, error);

    SclSettings& scl = SclSettings::GetInstance();
    scl.ResetLog();
    scl.SetVersion(options.version);
    scl.SetValidateSchema(options.schema);
    const std::filesystem::path schemas =
        options.schemaFolder.empty() ? ProgramFolder() / "SCL_Schema" : options.schemaFolder;
    scl.SetSchemaLocation((schemas / options.version / "SCL.xsd").string());
    scl.LoadSCD(scdText);
    if (scl.LoadMasterICD(icdText).IsOK())
        scl.BuildICD(model);
    if (!scl.MasterIcd().Payload())
        std::cout << "master ICD: no SCL document of version " << options.version << "\n";
    if (scl.HasSCD() && scl.Icd().IsOK())
        scl.ExtractDeviceConfig(options.key, scl.Icd().Text());

    for (const SclLogEntry& entry : scl.Log().GetEntriesAtLeast(IEC61850::ML_ANY))
        std::cout << LevelName(entry.m_level) << '\t' << entry.m_code << '\t'
                  << IEC61850::LoggerEngine::ContextName(entry.m_context) << '\t' << OneLine(entry.m_text)
                  << "\n";
    const SclDeviceConfigResult& configuration = scl.DeviceConfig();
    for (const auto& [label, value] : configuration.Rows())
        std::cout << label << ": " << value << "\n";
    const bool ok = configuration.IsOK();
    std::cout << "configuration: " << (ok ? "OK" : "not OK") << "\n";

    const bool written = Write(options.out / "configuration.cid", configuration.ConfigurationText()) &&
                         Write(options.out / "KsnExt.xml", configuration.ExtensionText()) &&
                         Write(options.out / "device.icd", scl.MasterIcd().Text()) &&
                         Write(options.out / "device.iid", scl.Icd().Text());
    if (!written)
        return 2;
    return ok ? 0 : 1;
}
