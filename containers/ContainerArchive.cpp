#include "containers/ContainerArchive.h"

#include "containers/CContainerMetaData.h"
#include "containers/CParameterContainer.h"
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
    const CZipArchive::ReadResult read =
        index ? archive.Extract(*index, text, entrySizeLimit) : CZipArchive::ReadResult::not_found;
    if (read != CZipArchive::ReadResult::ok)
    {
        errorText = read == CZipArchive::ReadResult::too_large ? archive.GetErrorText() + "!" : failureText;
        return false;
    }
    CParameterContainer::CutAtNul(text);
    return true;
}

bool AddMetaDataAndClose(CZipArchive& archive, const CContainerMetaData& metaData, std::string& errorText)
{
    std::string text;
    // Without its MetaData the archive is no container: nothing is written then.
    if (!metaData.ToText(text) || !archive.Add(METADATA, text) || !archive.Close())
    {
        errorText = archive.GetErrorText();
        archive.Abandon();
        return false;
    }
    return true;
}

} // namespace ContainerArchive
