/*
 * Loads a recording in a fixed order: options and limits, recorder XML, device name and version,
 * device model, then the reader itself. The parse context carries the results from step to step,
 * and the model lookup in it must be set up before Load uses the context. A missing device model
 * does not stop the loading, whereas unreadable data, a missing name or version and a failed Load
 * go through Fail and give null.
 */
#include "recorder_reader/CRecorderFileOpener.h"

#include "recorder_reader/ReaderOptions.h"
#include "recorder_reader/RecorderContainerReader.h"
#include "recorder_reader/RecorderParseContext.h"
#include "recorder_reader/RecorderXml.h"

#include <fstream>

namespace
{

bool ReadPlainFile(const std::filesystem::path& path, std::uint64_t limit, std::string& text,
                   std::string& error)
{
    std::error_code code;
    const std::uintmax_t size = std::filesystem::file_size(path, code);
    if (code)
    {
        error = "Cannot read '" + path.string() + "': " + code.message();
        return false;
    }
    // The size is checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > limit)
    {
        error = "'" + path.string() + "' holds " + std::to_string(size) + " bytes, more than the limit of " +
                std::to_string(limit) + " bytes";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        error = "Cannot open '" + path.string() + "'";
        return false;
    }
    // Read at once into its size: no more than was checked, and no growing copy of a large text.
    text.resize(static_cast<std::size_t>(size));
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file that shrank after the size query gives fewer bytes; the text is cut to what arrived,
    // and since only bad() is tested, this is no error.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad())
    {
        error = "Cannot read '" + path.string() + "'";
        return false;
    }
    return true;
}

} // namespace

// Returns null so that a caller can store the text and leave in one statement.
std::unique_ptr<Tml4_LoadedDisturbanceFile> CRecorderFileOpener::Fail(std::string text)
{
    m_ErrorText = std::move(text);
    return nullptr;
}

std::unique_ptr<Tml4_LoadedDisturbanceFile> CRecorderFileOpener::Open(const std::filesystem::path& path,
                                                                      std::string_view language,
                                                                      std::string_view options)
{
    // Clears the text of an earlier call, so that a success does not leave an old error standing.
    m_ErrorText.clear();
    const ReaderOptions parsed(options);
    dt_recorder_limits limits;
    if (const auto maxSamples = parsed.Get("MaxSamples"))
    {
        const std::int64_t value = RecorderXml::ToInt64(*maxSamples);
        // A value outside 1 to 2147483647 is ignored and the default limit stays: 0 or 3000000000
        // changes nothing.
        if (value > 0 && value <= INT32_MAX)
            limits.maxSamples = value;
    }

    const CChannelNaming naming(m_Settings);
    RecorderParseContext context(naming, limits);
    RecorderContainerReader container(limits.maxFileBytes);
    const bool isContainer = container.IsContainer(path);
    {
        std::string text;
        if (isContainer)
        {
            if (!container.OpenContainer(path))
                return Fail(container.GetLastError());
            if (!container.TakeRecorderData(text))
                return Fail("The container has no entry RecorderData");
        }
        else
        {
            std::string error;
            if (!ReadPlainFile(path, limits.maxFileBytes, text, error))
                return Fail(error);
        }
        context.ParseRecorderXml(std::move(text));
    }
    std::string deviceName, deviceVersion;
    // A parsing failure surfaces here: the context's own error text is preferred, and the general
    // one serves only when that is empty.
    if (!context.GetDeviceName(deviceName) || !context.GetDeviceVersion(deviceVersion))
        return Fail(context.GetErrorText().empty() ? "The recorder data has no device name or version"
                                                   : context.GetErrorText());

    const std::string modelLanguage(language);
    const bool displayAnsi = parsed.Get("DisplayAnsiDeviceNumbers").value_or("") == "1";
    if (isContainer)
    {
        std::string model, languageModel;
        container.GetDeviceModel(model);
        bool hasLanguage = container.GetDeviceModelLanguage(modelLanguage, languageModel);
        // English stands in when the container lacks the requested language; asking again is
        // pointless if that was English already.
        if (!hasLanguage && modelLanguage != "ENG")
            hasLanguage = container.GetDeviceModelLanguage("ENG", languageModel);
        // Without a language model the lookup stays uninitialised and answers NO_MODEL.
        if (hasLanguage)
        {
            dt_extended_settings settings;
            container.GetExtendedSettings(settings);
            context.Lookup().InitModelLookup(model, languageModel, settings, displayAnsi);
        }
    }
    else
    {
        std::filesystem::path folder = parsed.Get("DeviceModelFolder").value_or("");
        // The default folder is worked out only when DeviceModelFolder is absent or empty.
        if (folder.empty())
            folder = CRecorderModelSource::DefaultModelsFolder(parsed.Get("companyName").value_or(""),
                                                               parsed.Get("productFamily").value_or(""));
        std::string model, languageModel;
        // The language is tried as given, with no English fallback. A plain file has no extended
        // settings, and the ANSI numbers stay off here whatever the option says.
        if (!deviceName.empty() &&
            m_Models.FindModel(folder, deviceName, deviceVersion, modelLanguage, model, languageModel))
            context.Lookup().InitModelLookup(model, languageModel, {}, false);
    }

    auto reader = std::make_unique<Tml4_LoadedDisturbanceFile>(path.string());
    if (!reader->Load(context))
        return Fail(context.GetErrorText().empty() ? "The recording could not be loaded"
                                                   : context.GetErrorText());
    return reader;
}
