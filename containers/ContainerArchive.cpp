/*
 * Wraps the archive calls so that a failure ends in a false return and a text for the caller. On
 * opening, ReadMetaData runs its checks and leaves the final read to ReadText; on writing,
 * AddMetaDataAndClose completes the archive or abandons it. The remaining functions work on names
 * and texts alone, and no state is kept between calls.
 */
#include "containers/ContainerArchive.h"

#include "containers/CContainerMetaData.h"
#include "platform/ZipArchive.h"

namespace ContainerArchive
{

bool ReadMetaData(CZipArchive& archive, std::uint64_t entrySizeLimit, std::string& text,
                  std::string& errorText)
{
    // A lookup that ignores case must find one entry only, or a getter could serve another than the one
    // checked.
    std::string clash;
    if (archive.HasAmbiguousNames(&clash))
    {
        errorText = "Entry name '" + clash + "' is not unique in the container!";
        return false;
    }
    if (!archive.CheckSizes(entrySizeLimit))
    {
        errorText = archive.GetErrorText() + "!";
        return false;
    }
    return ReadText(archive, archive.Find(METADATA), entrySizeLimit, "Can not find meta data!", text,
                    errorText);
}

bool ReadText(CZipArchive& archive, std::optional<std::size_t> index, std::uint64_t entrySizeLimit,
              const char* failureText, std::string& text, std::string& errorText)
{
    // A lookup that found nothing becomes not_found here, so a missing entry and a failed read
    // share one failure branch.
    const CZipArchive::ReadResult read =
        index ? archive.Extract(*index, text, entrySizeLimit) : CZipArchive::ReadResult::not_found;
    if (read != CZipArchive::ReadResult::ok)
    {
        errorText = read == CZipArchive::ReadResult::too_large ? archive.GetErrorText() + "!" : failureText;
        return false;
    }
    CutAtNul(text);
    return true;
}

bool AddMetaDataAndClose(CZipArchive& archive, const CContainerMetaData& metaData, std::string& errorText)
{
    std::string text;
    // Without its MetaData the archive is no container: nothing is written then.
    if (!metaData.ToText(text) || !archive.Add(METADATA, text) || !archive.Close())
    {
        errorText = archive.GetErrorText();
        // The reason is copied out before the archive is abandoned.
        archive.Abandon();
        return false;
    }
    return true;
}

std::string FileTitle(std::string_view path)
{
    const std::size_t slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    // A dot in first place is kept: ".config" stays whole, while "/x/page.slvp" gives "page".
    if (dot != std::string_view::npos && dot > 0)
        name = name.substr(0, dot);
    return std::string(name);
}

std::string LanguageEntryName(std::string_view code)
{
    std::string name = std::string("_l_") + std::string(code);
    for (char& c : name)
    {
        // Just the ASCII letters change, whatever the locale: "DEU" gives "DeviceModel_l_deu".
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return "DeviceModel" + name;
}

bool IsLanguageEntryName(std::string_view name)
{
    // Eleven characters of "DeviceModel", three of "_l_" and three of code make 17; the "_l_"
    // itself is not compared.
    return name.size() == 17 && name.substr(0, 11) == "DeviceModel";
}

void CutAtNul(std::string& text)
{
    const std::size_t nul = text.find('\0');
    if (nul != std::string::npos)
        text.resize(nul);
}

} // namespace ContainerArchive
