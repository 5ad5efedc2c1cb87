/*
 * Checks a mapping file against the SCADA protocol and version expected of the device and sends
 * it, or fetches the mapping that the device holds. The expected pair is set by the constructor
 * or, while its version is still empty, by CheckProtocol from the projected modules; it then stays
 * in the object for later calls. Sending goes through access request, file check, compression and
 * remote call in this order, and a failure at one step ends it before the next.
 */
#include "app/CScadaConfiguration.h"

#include "app/CIEC61850_Support.h"
#include "app/COmnivelApp.h"
#include "containers/CGenericContainer.h"
#include "datamodel/CDataModelToHMI.h"
#include "parameterfiles/CFileUtilities.h"
#include "parameterfiles/MessageText.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <vector>

namespace
{

constexpr const char* ACCESS_KEY = "hmiIEC61850";

// The first pair of that name wins. A missing key and an empty value both come back as an empty
// string, so callers cannot tell them apart.
std::string UserDataValue(const dt_user_data& pairs, const std::string& key)
{
    for (const auto& [name, value] : pairs)
        if (name == key)
            return value;
    return {};
}

} // namespace

CScadaConfiguration::CScadaConfiguration(COmnivelApp& app, const std::string& parameterPath) : m_app(app)
{
    // Without a path, a model or a list entry the expected texts stay empty, which is what lets
    // CheckProtocol search for them later.
    CDataModelToHMI* model = m_app.GetModel();
    if (parameterPath.empty() || model == nullptr)
        return;
    dt_parameter_info entry;
    dt_module_info module;
    if (model->GetFirstListEntry(parameterPath, entry) &&
        model->GetModuleInfo(entry.valuePath, module, false, false))
    {
        m_protocol = module.scadaProtocol;
        m_protocolVersion = module.scadaProtocolVersion;
    }
}

bool CScadaConfiguration::ReadMappingFile(const std::string& path, dt_mapping& mapping)
{
    // Reset first, so that nothing of an earlier file survives. A later refusal can still leave
    // fileBytes filled: only a true result makes mapping usable.
    mapping = {};
    if (!CFileUtilities::OpenAndReadFile(path, mapping.fileBytes))
        return false;
    CGenericContainer container;
    if (!container.OpenContainer(path))
    {
        ShowMessage(container.GetErrorText(), MessageButtons::ok, MessageIcon::error);
        return false;
    }
    // A file without the device's mapping is refused aloud, so an unattended send does not fail in silence.
    if (!container.GetFileDataByUserData("target_name", "default", mapping.mappingData))
    {
        ShowMessage(MessageText::Format(LoadString(IDS_SCADA_NO_DEFAULT_MAPPING), {path}), MessageButtons::ok,
                    MessageIcon::error);
        return false;
    }
    dt_user_data model;
    container.GetUserData("scadamodel", model);
    m_fileProtocol = UserDataValue(model, "protocol");
    m_fileProtocolVersion = UserDataValue(model, "version");
    if (!CheckProtocol())
    {
        ShowMessage(
            MessageText::Format(LoadString(IDS_SCADA_INVALID_MAPPING_FILE),
                                {m_fileProtocol, m_fileProtocolVersion, m_protocol, m_protocolVersion}),
            MessageButtons::ok, MessageIcon::error);
        return false;
    }
    // The tag only travels along with the transfer. A missing name or version leaves its text
    // empty and does not refuse the file.
    dt_user_data tag;
    container.GetUserData("version_tag", tag);
    mapping.tagName = UserDataValue(tag, "name");
    mapping.tagVersion = UserDataValue(tag, "version");
    return true;
}

bool CScadaConfiguration::CheckProtocol()
{
    // A file that names no protocol or no version matches nothing, not a module without SCADA.
    if (m_fileProtocol.empty() || m_fileProtocolVersion.empty())
        return false;
    const CDataModelToHMI* model = m_app.GetModel();
    // A module has to match both texts of the file before its pair is adopted. For a file with "X"
    // and "2" and modules "X"/"1" and "X"/"2", the second is taken and the comparison below
    // succeeds; without a match nothing is set and it fails.
    if (m_protocolVersion.empty() && model != nullptr)
    {
        std::vector<std::string> paths;
        model->GetAllProjectedModules(paths, true);
        for (const std::string& path : paths)
        {
            dt_module_info module;
            if (model->GetModuleInfo(path, module, false, false) && module.scadaProtocol == m_fileProtocol &&
                module.scadaProtocolVersion == m_fileProtocolVersion)
            {
                m_protocol = module.scadaProtocol;
                m_protocolVersion = module.scadaProtocolVersion;
            }
        }
    }
    return !m_protocol.empty() && m_protocol == m_fileProtocol && m_protocolVersion == m_fileProtocolVersion;
}

bool CScadaConfiguration::SendMappingFileToDevice(const std::string& path)
{
    // Access is asked for before the file is read, so a user who is refused sees no messages about
    // the file.
    CDeviceAccessManager& access = m_app.GetDeviceAccessManager();
    if (!access.RequestAccess(access.GetEntryText(ACCESS_KEY)))
        return false;
    dt_mapping mapping;
    if (!ReadMappingFile(path, mapping))
        return false;
    std::string data;
    std::string extendedData;
    // The whole file and the default mapping taken out of it are compressed separately, as the
    // remote call takes both.
    if (!CompressForDevice(mapping.fileBytes, data) || !CompressForDevice(mapping.mappingData, extendedData))
    {
        ShowMessage(LoadString(IDS_IEC61850_NOTHING_TO_SEND), MessageButtons::ok, MessageIcon::error);
        return false;
    }
    bool accepted = false;
    std::string errorDetails;
    // A completed call is not enough, the device must also accept the data. Both kinds of failure
    // end in the same message below, with errorDetails.
    if (m_app.GetRpcServices().SetScadaConfiguration(data, extendedData, m_protocol, mapping.tagName,
                                                     mapping.tagVersion, accepted, errorDetails) &&
        accepted)
    {
        // Silent mode holds back only this success message; failures go to ShowMessage in either
        // mode.
        if (!m_app.IsSilent())
            ShowMessage(LoadString(IDS_SCADA_MAPPING_TRANSFERRED), MessageButtons::ok,
                        MessageIcon::information);
        return true;
    }
    ShowMessage(
        MessageText::Format(LoadString(IDS_SCADA_MAPPING_NOT_TRANSFERRED), {m_protocol, errorDetails}),
        MessageButtons::ok, MessageIcon::error);
    return false;
}

bool CScadaConfiguration::ReceiveMapping(bool& available, std::string& mapping, std::string& errorDetails)
{
    // Cleared before the connection attempt, so that an early false leaves no values of a previous
    // call behind.
    available = false;
    mapping.clear();
    errorDetails.clear();
    if (!m_app.IsConnected() && !m_app.proceed_connection(true))
        return false;
    return m_app.GetRpcServices().GetScadaConfiguration(m_protocol, available, mapping, errorDetails);
}
