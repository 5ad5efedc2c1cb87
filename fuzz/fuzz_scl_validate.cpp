// SCD texts come from the user's files: the syntax and schema stages of the SCL library, and the
// document wrapper that reads the same bytes.
#include "iec61850/LoggerEngine.h"
#include "iec61850/SclSchemaValidator.h"
#include "iec61850/SclXmlDocument.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string schema =
        std::string(KESTRION_SOURCE_DIR) + "/third_party/iec61850-scl/v3.3/SCL.xsd";
    const std::string text(reinterpret_cast<const char*>(data), size);
    IEC61850::LoggerEngine& log = IEC61850::LoggerEngine::GetInstance();
    log.Clear();
    log.SetThreshold(1, 0);
    SclSchemaValidator(text, schema).Validate();
    SclXmlDocument document;
    if (document.ParseTree(text))
    {
        document.SelectWhere("/SCL/Communication/SubNetwork/ConnectedAP", "iedName", "KSR_Q1", false);
        std::string value;
        document.GetAttribute("apName", value, false);
        document.Pop();
        document.CurrentNodeText();
    }
    log.Clear();
    return 0;
}
