// The value transfer between the current device model and the connected device.
#include "connection/CDeviceCommunicationUty.h"

#include "connection/CRpcServicesFromDevice.h"
#include "connection/MessageText.h"
#include "datamodel/CDataModelToHMI.h"
#include "parameterfiles/CParameterfileUtilities.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"

namespace DeviceCommunicationUty
{
namespace
{

// The model's recording of modified values off for the life of the object, and on again after.
class CRecordingOff
{
public:
    // Values received from the device must not be recorded as the user's modifications. The
    // destructor turns recording on again, on early returns too.
    explicit CRecordingOff(CDataModelToHMI& model) : m_Model(model) { m_Model.SetRecordChanges(false); }
    CRecordingOff(const CRecordingOff&) = delete;
    CRecordingOff& operator=(const CRecordingOff&) = delete;
    ~CRecordingOff() { m_Model.SetRecordChanges(true); }

private:
    CDataModelToHMI& m_Model;
};

} // namespace

// On return entries and requests have the same length and order, so the answer at position i
// belongs to entries[i]. Without a model both are empty.
void CDeviceCommunicationUty::BuildValueRequestList(const ValueListRequest& request,
                                                    std::vector<dt_value_entry>& entries,
                                                    std::vector<std::string>& requests)
{
    entries.clear();
    requests.clear();
    CDataModelToHMI* model = m_Host.GetDataModel();
    if (model == nullptr)
        return;
    switch (request.kind)
    {
    case VALUES_TYPE_CODE:
        model->GetTypeCodeValues(entries);
        break;
    case VALUES_SIGNATURE:
        model->GetSignatureValues(entries);
        break;
    case VALUES_MODIFIED:
        model->GetAllParameterKeys(entries);
        break;
    // A kind outside the enumeration is treated like VALUES_ALL here, but not in the tests for
    // VALUES_ALL elsewhere.
    default:
        model->GetAllValues(entries, 0);
        break;
    }
    // The device's type code and signature are never written.
    if (request.withValues)
        entries = model->GetValuesWithoutIdentity(entries);
    // Direct-control entries are left out only when everything is written over TML3SL; reading and
    // writing modified values keep them.
    const bool leaveOutDirectControl =
        request.withValues && request.kind == VALUES_ALL && m_Host.GetConnectionType() == "TML3SL";
    RpcServicesFromDevice::CRpcServicesFromDevice& client = m_Host.GetRpcServices();
    requests.reserve(entries.size());
    std::vector<dt_value_entry> kept;
    kept.reserve(entries.size());
    for (dt_value_entry& entry : entries)
    {
        if (leaveOutDirectControl && model->GetMode(entry.path) == "directCtrl")
            continue;
        // The entry itself keeps its full path, which the model needs when values are stored; only
        // the request carries the path relative to the root.
        const std::string relative = model->StripRootPath(CDataModelToHMI::StripTrailingSlash(entry.path));
        requests.push_back(
            client.MakeValueRequest(relative, entry.set, request.withValues ? entry.value : ""));
        // The move comes last because path, set and value are still read above. Of three entries
        // with the second left out, both lists end up holding the first and third.
        kept.push_back(std::move(entry));
    }
    entries = std::move(kept);
}

// The number of values is not checked here: callers compare it with the entries before they index,
// as CheckDeviceIdentity, CompareTypeCodes and StoreReceivedValues do.
bool CDeviceCommunicationUty::ReadValuesFromDevice(int kind, std::vector<dt_value_entry>& entries,
                                                   std::vector<std::string>& values)
{
    values.clear();
    std::vector<std::string> requests;
    BuildValueRequestList({kind, false}, entries, requests);
    RpcServicesFromDevice::CRpcServicesFromDevice& client = m_Host.GetRpcServices();
    if (!client.GetValues(requests, values, kind != VALUES_ALL))
        return false;
    // The short lists end here; what follows belongs to a full read.
    if (kind != VALUES_ALL)
        return true;
    bool result = true;
    CParameterfileUtilities& files = m_Host.GetParameterfileUtilities();
    std::string name, page;
    // The SLVP file is fetched only if the repository names a page. A failure there shows the
    // device's details and makes the result false, but the values already read stay in the output.
    if (files.GetRepository().GetSLVP(name, page) && !page.empty())
    {
        std::string fileName, data, details;
        if (client.GetSLVP(fileName, data, details, false))
            files.SetSLVP(fileName, data);
        else
        {
            ShowMessage(RpcServicesFromDevice::FormatMessageText(
                            "Read values from Device fails!\nError details from Device: %s", {details}),
                        MessageButtons::ok);
            result = false;
        }
    }
    if (const CDataModelToHMI* model = m_Host.GetDataModel();
        model != nullptr && model->FindModule("IEC61850", false))
    {
        std::string data, extended;
        client.GetIec61850Configuration(data, extended);
    }
    return result;
}

bool CDeviceCommunicationUty::StoreReceivedValues(const std::vector<dt_value_entry>& entries,
                                                  const std::vector<std::string>& values)
{
    CDataModelToHMI* model = m_Host.GetDataModel();
    if (model == nullptr)
        return false;
    const CRecordingOff off(*model);
    // Values are matched to entries by position alone, so with 10 entries and 9 values there is no
    // telling which one is missing, and a partial store could put values under wrong paths.
    if (entries.size() != values.size())
    {
        LOG_ERROR_(this) << "The device sent " << values.size() << " values for " << entries.size()
                         << " requested: nothing was stored";
        return false;
    }
    for (std::size_t i = 0; i < entries.size(); ++i)
        model->SetParameter(values[i], entries[i].path, entries[i].set, "", "");
    // Runs after the loop, once the model holds the complete set of new values.
    m_Host.GetParameterfileUtilities().LoadSingleLineData();
    return true;
}

// When requests exist, the result and the code come from the client's SetValues call.
bool CDeviceCommunicationUty::WriteValuesToDevice(int kind, int& code)
{
    std::vector<dt_value_entry> entries;
    std::vector<std::string> requests;
    BuildValueRequestList({kind, true}, entries, requests);
    // The count is passed on only for modified values, for example 5 for five requests; other
    // kinds pass 0.
    const int count = kind == VALUES_MODIFIED ? static_cast<int>(requests.size()) : 0;
    RpcServicesFromDevice::SlvpFileData page;
    CParameterfileUtilities& files = m_Host.GetParameterfileUtilities();
    // A full write takes the page along in any case, other kinds only if it was edited. An edited
    // page alone does not cause a call, since an empty request list returns below.
    if (kind == VALUES_ALL || files.IsSLVPEdited())
        files.GetSLVP(page.Filename, page.Data);
    if (requests.empty())
    {
        code = NOTHING_TO_SEND;
        return false;
    }
    return m_Host.GetRpcServices().SetValues(requests, page, code, count);
}

// Turns a key into a path through the client's key table and lets the model fill the descriptor.
// An empty key, no model, an unknown key or an empty path gives false before the descriptor is
// touched.
bool CDeviceCommunicationUty::FindValueByKey(const std::string& key, dt_parameter_info& descriptor)
{
    CDataModelToHMI* model = m_Host.GetDataModel();
    if (key.empty() || model == nullptr)
        return false;
    const auto& keys = m_Host.GetRpcServices().GetValueKeyMap();
    const auto found = keys.find(key);
    if (found == keys.end() || found->second.empty())
        return false;
    // The table's paths lack the leading slash: an entry "a/b" is looked up as "/a/b".
    return model->GetParameter("/" + found->second, false, descriptor, "0", "");
}

std::string CDeviceCommunicationUty::GetValueTextByKey(const std::string& key)
{
    // The client keeps the key table and names the values of its recorder rows the same way.
    return m_Host.GetRpcServices().GetValueTextByKey(key);
}

} // namespace DeviceCommunicationUty
