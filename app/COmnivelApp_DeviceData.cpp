// The device data commands: receiving all data from the device, refreshing the value views and
// the automatic refresh, transferring parameters into the device; and the device side of the
// parameter-file service (model, single-line page, master ICD and access control from the device).
#include "app/COmnivelApp.h"
#include "connection/CRpcDeviceModelSource.h"

#include "connection/CDeviceCommunicationUty.h"
#include "connection/MessageText.h"
#include "datamodel/CDataModelToHMI.h"
#include "platform/EntryPlogObject.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

namespace
{

using RpcServicesFromDevice::FormatText;

constexpr const char* NOTHING_TO_SEND_TEXT =
    "There are no parameter values to transfer: nothing was sent to the device.";
// The batch result of a receive that brought no data: the device is not connected or does not
// answer as asked.
constexpr int RECEIVE_FAILED_EXIT_CODE = 4;

} // namespace

bool COmnivelApp::BeginRefresh()
{
    const bool previous = m_bRefreshBusy.exchange(true);
    m_pHooks->RefreshAutoRefreshPane(m_bAutoRefresh);
    return previous;
}

void COmnivelApp::EndRefresh()
{
    m_bRefreshBusy = false;
    m_pHooks->RefreshAutoRefreshPane(m_bAutoRefresh);
}

void COmnivelApp::SetConnectedDeviceIdentity(const std::string& deviceName, const std::string& serialNumber)
{
    m_strConnectedDeviceName = deviceName;
    m_ConnectedDeviceId = serialNumber;
}

bool COmnivelApp::OnReceiveParameterFromDevice()
{
    EntryPlogObject trace("COmnivelApp::OnReceiveParameterFromDevice");
    // Not inside another device operation's wait: this one's end would close its document and
    // delete the client under it.
    if (IsDeviceOperationRunning())
        return false;
    m_bReceiving = true;
    struct CReceiving
    {
        bool& flag;
        ~CReceiving() { flag = false; }
    } receiving{m_bReceiving};
    if (!CloseActualDocument(false))
        return false;

    DeviceCommunicationUty::CDeviceCommunicationUty uty(*this);
    // Every failure after the connection: one message (unless silent), the document closed again
    // and the device disconnected.
    const auto fail = [&](const std::string& detail)
    {
        m_ParameterfileUtilities.ClearDocument();
        if (!m_bSilent && !detail.empty())
            ShowMessage(detail, MessageButtons::ok, MessageIcon::error);
        CloseActualDocument(false);
        Disconnect();
        if (m_CommandLine.HasReceiveParameter())
            m_CommandLine.SetExitCode(RECEIVE_FAILED_EXIT_CODE);
        return false;
    };
    if (!proceed_connection(false))
        return fail("");
    const std::string failed = LoadString(IDS_RECEIVE_FAILED);
    std::string version, device, serial;
    if (!uty.ReadDeviceInfo(version, device, serial))
        return fail(failed);
    if (!m_ParameterfileUtilities.NewParameterData(version, device, true, {}))
        return fail(failed);
    if (IsConnectionTypeZuLineV2())
        m_pErpcProxy->SetDataModel(GetModel());

    for (const int kind : {DeviceCommunicationUty::VALUES_SIGNATURE, DeviceCommunicationUty::VALUES_ALL})
    {
        std::vector<dt_value_entry> entries;
        std::vector<std::string> values;
        if (!uty.ReadValuesFromDevice(kind, entries, values))
            return fail(failed);
        // A reply that does not answer every request is no data of this device.
        if (!uty.StoreReceivedValues(entries, values))
            return fail(failed +
                        RpcServicesFromDevice::FormatMessageText(
                            "\n\nThe device answered %d values for %d requested: nothing was stored.",
                            {std::to_string(values.size()), std::to_string(entries.size())}));
    }
    m_nDataOrigin = 1;
    m_pHooks->SetConnectionPane(true);
    m_pHooks->RebuildDeviceTree();
    if (HasImplausibleValues() || IsConnectionTypeZuLineV2())
        GetModel()->ApplyDependencies(false);
    LOG_INFO_(this) << "Received the data of " << device << " " << version << " (S/N " << serial << ")";
    return true;
}

void COmnivelApp::OnRefresh()
{
    EntryPlogObject trace("COmnivelApp::OnRefresh");
    try
    {
        m_pHooks->RefreshAutoRefreshPane(m_bAutoRefresh);
        m_pHooks->RefreshValueViews();
    }
    catch (...)
    {
        LOG_ERROR_(this) << "COmnivelApp::OnRefresh(): Exception occured\n";
    }
}

void COmnivelApp::OnAutomaticRefresh()
{
    m_bAutoRefresh = !m_bAutoRefresh;
    m_pHooks->RefreshAutoRefreshPane(m_bAutoRefresh);
    if (m_bAutoRefresh && m_bConnected)
        CreateThread_AutoRefresh();
}

bool COmnivelApp::RequestTransferAccess(int mode)
{
    // A write of the modified values needs the levels that guard them; the others the connection's.
    std::vector<std::string> categories{m_DeviceAccessManager.GetConnectionCategory()};
    if (mode == 2)
    {
        std::vector<dt_parameter_info> modified;
        if (CDataModelToHMI* model = GetModel())
            model->GetParameterInfos(modified);
        // Nothing modified is nothing to write: the transfer says so without asking for a password.
        if (modified.empty())
            return true;
        categories = m_DeviceAccessManager.GetRequiredCategories(modified);
    }
    return m_DeviceAccessManager.RequestAccessForCategories(categories);
}

bool COmnivelApp::TransferParametersToDevice(int mode)
{
    EntryPlogObject trace("COmnivelApp::TransferParametersToDevice");
    // Not inside another device operation's wait: a failed check of the device disconnects.
    if (IsDeviceOperationRunning())
        return false;
    m_pHooks->SetWaitCursor(true);
    BeginRefresh();
    m_nTransferKind = mode;
    bool yes = m_bSilent || mode == 3;
    if (!yes)
    {
        dt_message question;
        question.text = LoadString(mode == 1 ? IDS_OVERWRITE_ALL_QUESTION : IDS_OVERWRITE_MODIFIED_QUESTION);
        question.buttons = MessageButtons::yes_no;
        question.icon = MessageIcon::question;
        question.defaultAnswer = MessageAnswer::yes;
        yes = ShowMessage(question) == MessageAnswer::yes;
    }
    m_ParameterfileUtilities.LoadAccessControlConfig();
    DeviceCommunicationUty::CDeviceCommunicationUty uty(*this);
    if (!yes || !uty.CheckConnection() || !RequestTransferAccess(mode))
    {
        EndRefresh();
        m_pHooks->SetWaitCursor(false);
        return false;
    }
    int code = 0;
    const bool written = uty.WriteValuesToDevice(
        mode == 1 ? DeviceCommunicationUty::VALUES_ALL : DeviceCommunicationUty::VALUES_MODIFIED, code);
    m_pHooks->SetWaitCursor(false);
    if (written)
    {
        m_pHooks->UpdateTreeTabCaption();
        if (!m_bSilent)
        {
            if (m_bParametersModified && mode != 3)
            {
                dt_message question;
                question.text =
                    FormatText(IDS_SAVE_AFTER_TRANSFER_QUESTION, {m_ParameterfileUtilities.GetTitle()});
                question.buttons = MessageButtons::yes_no;
                question.icon = MessageIcon::question;
                // Without a window nobody asked for the file to be written: it is left as it is.
                question.defaultAnswer = MessageAnswer::no;
                if (ShowMessage(question) == MessageAnswer::yes)
                    m_ParameterfileUtilities.SaveFile(true);
            }
            else
                ShowMessage(LoadString(IDS_UPDATE_SUCCESSFUL), MessageButtons::ok, MessageIcon::information);
        }
    }
    else if (code == DeviceCommunicationUty::CDeviceCommunicationUty::NOTHING_TO_SEND)
        ShowMessage(NOTHING_TO_SEND_TEXT, MessageButtons::ok, MessageIcon::warning);
    else if (code != RpcServicesFromDevice::CRpcServicesFromDevice::RPC_OK)
        ShowMessage(LoadString(IDS_UPDATE_FAILURE) + "\n(" +
                        DeviceCommunicationUty::CDeviceCommunicationUty::GetServiceResultText(code) + ")",
                    MessageButtons::ok, MessageIcon::error);
    EndRefresh();
    return written;
}

void COmnivelApp::OnTransferAllParameters()
{
    if (TransferParametersToDevice(1))
        m_bTransferAllRequired = false;
}

void COmnivelApp::OnTransferModifiedParameters()
{
    TransferParametersToDevice(2);
}

// ---- The device side of the parameter-file service ----

DeviceInfo COmnivelApp::GetCachedDeviceInfo() const
{
    std::lock_guard<std::mutex> lock(m_hConnectionMutex);
    return m_pRpcServices ? CRpcDeviceModelSource(*m_pRpcServices).GetCachedDeviceInfo() : DeviceInfo{};
}

bool COmnivelApp::TransferDeviceModel(const std::string& languageCode, std::string& text, bool decompress)
{
    if (!m_bConnected)
    {
        ShowNotConnected();
        return false;
    }
    return CRpcDeviceModelSource(GetRpcServices()).TransferDeviceModel(languageCode, text, decompress);
}

bool COmnivelApp::GetSLVP(std::string& fileName, std::string& text, std::string& errorDetails,
                          bool defaultValue)
{
    if (!m_bConnected)
    {
        errorDetails = "No device is connected.";
        return false;
    }
    return CRpcDeviceModelSource(GetRpcServices()).GetSLVP(fileName, text, errorDetails, defaultValue);
}

bool COmnivelApp::GetMasterICD(std::string& text, bool decompress)
{
    return m_bConnected && CRpcDeviceModelSource(GetRpcServices()).GetMasterICD(text, decompress);
}

bool COmnivelApp::GetAccessControlConfig(std::string& name, std::string& text, bool defaultValue)
{
    return m_bConnected &&
           CRpcDeviceModelSource(GetRpcServices()).GetAccessControlConfig(name, text, defaultValue);
}

bool COmnivelApp::LoginConnection()
{
    return m_DeviceAccessManager.LoginConnection();
}
