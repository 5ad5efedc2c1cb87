/*
 * Finds a text by its id: the host's table is asked first, and the compiled-in English is used
 * only when the host returns an empty text.
 */
#include "parameterfiles/StringIds.h"

#include "parameterfiles/CParameterFileHost.h"

namespace StringIds
{

const char* EnglishText(std::uint32_t id)
{
    switch (id)
    {
    case PARAMETER_DESCRIPTION:
        return "%s Parameter";
    case ALL_FILES:
        return "All Files";
    case PARAMETER_FILE_EXTENSION:
        return "KsnPara";
    case DISTURBANCE_RECORD_EXTENSION:
        return "KsnDr";
    case START_RECORD_EXTENSION:
        return "KsnSr";
    case TREND_RECORD_EXTENSION:
        return "KsnTr";
    case SINGLE_LINE_DIAGRAM:
        return "Single-line Diagram";
    case START_RECORDER_FILE:
        return "Start Recorder File";
    case SINGLE_LINE_SLVP_FORMAT:
        return "Single-line (SLVP Format)";
    case SINGLE_LINE_PAGE_EXTENSION:
        return "KsnPage";
    case SCADA_MAPPING_EXTENSION:
        return "KsnSMap";
    case SCADA_MAPPING_FILE:
        return "SCADA Mapping File";
    // An unknown id gives an empty string rather than null, because Text builds a std::string from
    // the result without a check.
    default:
        return "";
    }
}

std::string Text(const CParameterFileHost& host, std::uint32_t id)
{
    std::string text = host.LoadString(id);
    // The result is still empty when neither the host nor the switch knows the id.
    return text.empty() ? std::string(EnglishText(id)) : text;
}

} // namespace StringIds
