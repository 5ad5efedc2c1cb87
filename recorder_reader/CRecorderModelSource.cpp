/*
 * Finds a device model and its language variant as files in a folder, and keeps the process-wide
 * source that does so. FindModel builds the file names from type, version and language, and
 * ReadModelFile returns their text, inflated where the suffix asks for it. Set with null goes back
 * to a new folder source, so Get has one to return.
 */
#include "recorder_reader/CRecorderModelSource.h"

#include "datamodel/ZlibHelpers.h"
#include "platform/ShellFolders.h"

#include <fstream>
#include <iterator>

namespace
{

std::shared_ptr<const CRecorderModelSource>& Current()
{
    static std::shared_ptr<const CRecorderModelSource> source = std::make_shared<CModelFolderSource>();
    return source;
}

// A model file's text, inflated when its name ends in "_c"; empty when it cannot be read.
std::string ReadModelFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    const std::string name = path.filename().string();
    // The length test comes first because size() - 2 would wrap around for a shorter name and make
    // compare throw.
    if (name.size() < 2 || name.compare(name.size() - 2, 2, "_c") != 0)
        return bytes.substr(0, bytes.find('\0'));
    std::string text;
    InflateModelText(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), text);
    return text;
}

} // namespace

std::filesystem::path CRecorderModelSource::DefaultModelsFolder(std::string_view company,
                                                                std::string_view productFamily)
{
    return ShellFolders::ProductDataFolder(company, productFamily, "DeviceModels");
}

std::shared_ptr<const CRecorderModelSource> CRecorderModelSource::Get()
{
    return Current();
}

void CRecorderModelSource::Set(std::shared_ptr<const CRecorderModelSource> source)
{
    Current() = source ? std::move(source) : std::make_shared<CModelFolderSource>();
}

bool CModelFolderSource::FindModel(const std::filesystem::path& folder, std::string_view type,
                                   std::string_view version, std::string_view language,
                                   std::string& modelText, std::string& languageText) const
{
    // The texts come from the device: they must name a file in the folder, never a path elsewhere.
    const std::string title = std::string(type) + "_V" + std::string(version);
    // A version may hold single dots but no "..", while a language may hold none. Type "X1" with
    // version "9.20" gives the title "X1_V9.20".
    if (type.empty() || language.empty() || title.find_first_of("/\\") != std::string::npos ||
        std::string(language).find_first_of("/\\.") != std::string::npos ||
        title.find("..") != std::string::npos)
        return false;
    for (const char* suffix : {"", "_c"})
    {
        const std::filesystem::path model = folder / (title + ".dm" + suffix);
        // With an error code the query does not throw; a file that cannot be examined counts as
        // absent.
        std::error_code error;
        if (!std::filesystem::is_regular_file(model, error))
            continue;
        modelText = ReadModelFile(model);
        // The variant must carry the model's suffix: "X1_V9.20.dm_c" goes with
        // "X1_V9.20.dm_L_ENG_c".
        languageText = ReadModelFile(folder / (title + ".dm_L_" + std::string(language) + suffix));
        // The first model file found decides. If either text is empty the search fails, without
        // trying the "_c" pair.
        return !modelText.empty() && !languageText.empty();
    }
    return false;
}
