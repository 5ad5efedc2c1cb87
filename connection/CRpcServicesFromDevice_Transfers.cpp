// The files a device hands over: its device model in chunks, its single-line page, its
// access-control configuration, its IEC 61850 configuration and master ICD. Every transfer is
// bounded: the bytes of one transfer and of its inflated text by the transfer limit, a model by a
// small multiple of the size the device announced, the calls by the few short chunks allowed, and a
// chunk must hold the bytes it counts.
#include "connection/CRpcServicesFromDevice.h"

#include "connection/MessageText.h"
#include "connection/RpcReplyReader.h"
#include "datamodel/ZlibHelpers.h"
#include "parameterfiles/FileAccess.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "platform/TextCase.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace RpcServicesFromDevice
{
namespace
{

constexpr const char* TRANSFER_FUNCTION =
    "RpcServicesFromDevice::CRpcServicesFromDevice::TransferDeviceModel";
constexpr const char* READ_MODEL_FUNCTION = "RpcServicesFromDevice::CRpcServicesFromDevice::ReadDeviceModel";
constexpr const char* SLVP_FUNCTION = "RpcServicesFromDevice::CRpcServicesFromDevice::GetSLVP";
constexpr const char* ACCESS_CONTROL_FUNCTION =
    "RpcServicesFromDevice::CRpcServicesFromDevice::GetAccessControlConfig";
constexpr const char* IEC61850_FUNCTION =
    "RpcServicesFromDevice::CRpcServicesFromDevice::GetIec61850Configuration";
constexpr const char* MASTER_ICD_FUNCTION = "RpcServicesFromDevice::CRpcServicesFromDevice::GetMasterICD";
constexpr const char* SLVP_CALL_FAILED = "Can not read SLVP data from Device!";
constexpr const char* ACCESS_CONTROL_CALL_FAILED = "Can not read AccessControlConfig data from Device!";

// Builds the parameters that the read and close calls share, so that both name the resource by the
// handle from the open call.
XmlRpc::XmlRpcValue HandleParams(const std::string& handle)
{
    XmlRpc::XmlRpcValue params;
    params["ResourceHandle"] = handle;
    return params;
}

} // namespace

std::uint64_t CRpcServicesFromDevice::TransferLimit() const
{
    return m_Host.GetDeviceTransferLimit();
}

// Expands a compressed reply, with the transfer limit applied to the expanded text, so a small
// stream cannot grow without bound. out is left empty on failure.
bool CRpcServicesFromDevice::Inflate(const std::string& compressed, std::string& out) const
{
    // Capping at the range of size_t keeps the cast below from wrapping: with a 32-bit size_t, a
    // limit of 4294967297 would otherwise turn into 1.
    const std::uint64_t limit =
        std::min<std::uint64_t>(TransferLimit(), std::numeric_limits<std::size_t>::max());
    if (ZlibInflate(compressed, out, static_cast<std::size_t>(limit)))
        return true;
    // What a damaged or oversized stream gave so far is no file.
    out.clear();
    LOG_ERROR_(this) << "The data of the device does not inflate to a complete stream within " << limit
                     << " bytes";
    return false;
}

// Opens the model on the device, reads it in chunks, closes it and then inflates it if asked. The
// bytes gather in a separate string and reach data only after a complete transfer, so a failed or
// cancelled one leaves data empty.
bool CRpcServicesFromDevice::TransferDeviceModel(std::string& data, bool decompress,
                                                 const std::string& language)
{
    data.clear();
    XmlRpc::XmlRpcValue params;
    std::string message;
    if (!language.empty())
    {
        // English in any letter case is requested as "default": "ENG" and "eng" both become
        // "default", while "deu" goes out unchanged. The progress message still shows the language
        // as the caller gave it.
        params["Language"] = ToLowerAscii(language) == "eng" ? std::string("default") : language;
        message = FormatMessageText(LoadString(IDS_RECEIVE_DEVICE_MODEL_LANGUAGE), {language});
    }
    else
        message = LoadString(IDS_RECEIVE_DEVICE_MODEL);

    const std::string openMethod = m_App.OpenDeviceModelForRead.GetMethodName();
    XmlRpc::XmlRpcValue opened;
    int code = 0;
    if (!CreateThread_RPC_Execute(openMethod, params, opened, code))
        return false;
    std::string handle;
    // Tells apart the two ways the open reply can be refused. If the handle was read and the size
    // was not, the device already holds an open resource that has to be closed; without a handle
    // there is nothing to close.
    bool handleRead = false;
    std::uint64_t announced = 0;
    try
    {
        handle = RpcReplyReader::String(opened, "ResourceHandle");
        handleRead = true;
        announced = RpcReplyReader::AnnouncedSize(RpcReplyReader::String(opened, "Size"));
    }
    catch (const std::exception& e)
    {
        RpcReplyReader::LogRefusedReply(this, TRANSFER_FUNCTION, openMethod, e);
        if (handleRead)
        {
            XmlRpc::XmlRpcValue ignored;
            CreateThread_RPC_Execute(m_App.CloseDeviceModel.GetMethodName(), HandleParams(handle), ignored,
                                     code);
        }
        return false;
    }

    // The host may give no dialog; the transfer then runs without progress display or cancelling,
    // and ReadChunks has to cope with a null pointer.
    std::unique_ptr<CProgressDialog> dialog = m_Host.CreateProgressDialog(
        LoadString(IDS_RECEIVE_DATA_FROM_DEVICE), message, CProgressDialog::ANIMATION_RECEIVE);
    if (dialog)
        dialog->CreateDialog(true);
    std::string collected;
    bool success = ReadModelChunks(handle, announced, dialog.get(), collected);
    // The device's resource is given back whatever became of the transfer; a read that timed out
    // and still waits for its answer is ended first, or the close would be refused as busy.
    if (IsCallInFlight())
        AbortCallInProgress();
    XmlRpc::XmlRpcValue ignored;
    // The outcome of the close is ignored on purpose of the result: a model that was read
    // completely stays valid even if the device fails to confirm the close.
    CreateThread_RPC_Execute(m_App.CloseDeviceModel.GetMethodName(), HandleParams(handle), ignored, code);
    if (success)
    {
        if (decompress)
            success = Inflate(collected, data);
        else
            data = std::move(collected);
    }
    // Released after the inflating, so the dialog stays up until the data is ready.
    dialog.reset();
    return success;
}

// Describes the model transfer to the general loop in ReadChunks. The lambda holds handle by
// reference, which is sound because ReadChunks has finished with it before this method returns.
bool CRpcServicesFromDevice::ReadModelChunks(const std::string& handle, std::uint64_t announced,
                                             CProgressDialog* dialog, std::string& data)
{
    const bool positions = ServicesAtLeast("1.50");
    dt_chunk_read read;
    read.method = m_App.ReadDeviceModel.GetMethodName();
    read.params = [&handle, positions](std::uint64_t received)
    {
        XmlRpc::XmlRpcValue params = HandleParams(handle);
        params["ReadMax"] = READ_MAX;
        // From services 1.50 on, each request names the offset it wants, which is the number of
        // bytes received so far. For older services the member is left out, and the device has to
        // keep the position itself.
        if (positions)
            params["ReadPos"] = std::to_string(received);
        return params;
    };
    read.announced = announced;
    read.dialog = dialog;
    read.function = TRANSFER_FUNCTION;
    read.what = "device model";
    return ReadChunks(read, data);
}

// Requests chunks until one counts no bytes. Chunks of 100, 50 and 0 bytes lead to params being
// called with 0, 100 and 150, and the third reply ends the transfer. data has to come in empty,
// because its size is the read position; after a failure it may hold part of the transfer, which
// the caller must discard.
bool CRpcServicesFromDevice::ReadChunks(const dt_chunk_read& read, std::string& data)
{
    std::uint64_t limit = TransferLimit();
    // An announced size tightens the bound to a multiple of itself, but not below READ_MAX_BYTES,
    // so a very small announcement does not rule out an ordinary chunk. An announced size of 0
    // leaves the transfer limit as the only bound.
    if (read.announced > 0)
        limit =
            std::min(limit, std::max<std::uint64_t>(read.announced * TRANSFER_SIZE_FACTOR, READ_MAX_BYTES));
    bool success = false;
    int shortChunks = 0;
    for (bool first = true;; first = false)
    {
        XmlRpc::XmlRpcValue reply;
        int code = 0;
        if (!CreateThread_RPC_Execute(read.method, read.params(data.size()), reply, code, read.timeout))
            return false;
        int count = 0;
        std::string chunk;
        try
        {
            RpcReplyReader::LeadingInteger(RpcReplyReader::String(reply, "ReadCount"), count);
            chunk = RpcReplyReader::Binary(reply, "Data");
        }
        catch (const std::exception& e)
        {
            RpcReplyReader::LogRefusedReply(this, read.function, read.method, e);
            return false;
        }
        // A chunk that does not count what it holds is not part of the transfer, also at the end.
        if (count <= 0 && !chunk.empty())
        {
            LOG_ERROR_(this) << "A chunk of the " << read.what << " counts " << count << " bytes but holds "
                             << chunk.size();
            return false;
        }
        if (count > 0)
        {
            // count is positive here, so the cast to an unsigned type keeps its value.
            if (chunk.size() != static_cast<std::size_t>(count))
            {
                LOG_ERROR_(this) << "A chunk of the " << read.what << " counts " << count
                                 << " bytes but holds " << chunk.size();
                return false;
            }
            // Tested before appending, so data does not pass the limit even for a moment. A total
            // of exactly limit bytes is still accepted.
            if (data.size() + chunk.size() > limit)
            {
                LOG_ERROR_(this) << "The " << read.what << " grows past " << limit
                                 << " bytes (announced: " << read.announced << "): transfer ended";
                return false;
            }
            // The counter rises only for short chunks and is not reset by a full one.
            // SHORT_CHUNK_LIMIT of them are accepted, which leaves room for a short last chunk,
            // and the next one ends the transfer. Without this, a device sending single bytes
            // could demand as many calls as the limit has bytes.
            if (chunk.size() < SHORT_CHUNK_BYTES && ++shortChunks > SHORT_CHUNK_LIMIT)
            {
                LOG_ERROR_(this) << "The device sends the " << read.what << " in chunks of " << chunk.size()
                                 << " bytes of the " << READ_MAX << " asked: transfer ended after "
                                 << SHORT_CHUNK_LIMIT << " short chunks";
                return false;
            }
            data += chunk;
            // Needs a known size, which also avoids a division by zero. With 200 bytes announced,
            // 150 received show 75; 300 received would give 150 and are shown as 100.
            if (read.dialog != nullptr && read.announced > 0)
                read.dialog->SetPos(
                    static_cast<int>(std::min<std::uint64_t>(data.size() * 100 / read.announced, 100)));
            success = true;
        }
        else if (first && read.endWithoutData)
            success = true;
        // Stands before the regular end, so cancelling or losing the connection during the last
        // chunk makes even a complete transfer fail.
        if ((read.dialog != nullptr && read.dialog->IsCancelled()) || !m_Host.CheckConnectionState())
            return false;
        // success is set once a chunk has held data. An empty first reply therefore counts as a
        // failure unless the transfer allows ending without data.
        if (count <= 0)
            return success;
    }
}

// Writes the model to the file as the device sent it, without inflating. The file is not touched
// until the whole transfer has succeeded, so a broken transfer leaves an existing file in place.
bool CRpcServicesFromDevice::ReadDeviceModel(const std::string& filePath, const std::string& language)
{
    std::string data;
    if (!TransferDeviceModel(data, false, language))
        return false;
    try
    {
        int errorNumber = 0;
        if (FileAccess::ReplaceFile(filePath, data, errorNumber))
            return true;
        FileAccess::ShowFileError(filePath, errorNumber);
    }
    catch (const std::exception&)
    {
        Log::Write(Log::Severity::error, this, READ_MODEL_FUNCTION, "Internal XMLRPC Exception! ");
    }
    return false;
}

// Common path of GetSLVP and GetAccessControlConfig. Result "0" brings the file, "1" brings the
// device's own error text. A refused reply, a stream that does not inflate or another result gives
// false with an empty errorText, so callers must not take an empty text for success.
bool CRpcServicesFromDevice::ReadDataReply(const RpcServiceDescriptor& method, bool defaultRequested,
                                           const char* failureText, const char* function,
                                           std::string& fileName, std::string& data, std::string& errorText)
{
    errorText.clear();
    data.clear();
    XmlRpc::XmlRpcValue params;
    if (defaultRequested)
        params["Value"] = "Default";
    const std::string name = method.GetMethodName();
    XmlRpc::XmlRpcValue result;
    int code = 0;
    if (!CreateThread_RPC_Execute(name, params, result, code))
    {
        errorText = failureText;
        return false;
    }
    try
    {
        const XmlRpc::XmlRpcValue& reply = RpcReplyReader::FirstStruct(result);
        const std::string outcome = RpcReplyReader::String(reply, "Result");
        if (outcome == "0")
        {
            // Both members are read before inflating, so after a damaged stream fileName already
            // names the file while data is empty.
            const std::string compressed = RpcReplyReader::Binary(reply, "Data");
            fileName = RpcReplyReader::String(reply, "Filename");
            return Inflate(compressed, data);
        }
        if (outcome == "1")
            errorText = RpcReplyReader::String(reply, "ErrorDetails");
    }
    catch (const std::exception& e)
    {
        RpcReplyReader::LogRefusedReply(this, function, name, e);
    }
    return false;
}

bool CRpcServicesFromDevice::GetSLVP(std::string& fileName, std::string& data, std::string& errorText,
                                     bool defaultRequested)
{
    return ReadDataReply(m_Value.GetSLVP, defaultRequested, SLVP_CALL_FAILED, SLVP_FUNCTION, fileName, data,
                         errorText);
}

// The members of file are filled directly: Data is emptied before the call and stays empty if it
// fails, whereas Filename keeps its old value until a reply provides a new one.
bool CRpcServicesFromDevice::GetAccessControlConfig(AccessControlFileData& file, std::string& errorText,
                                                    bool defaultRequested)
{
    return ReadDataReply(m_Password.GetAccessControlConfig, defaultRequested, ACCESS_CONTROL_CALL_FAILED,
                         ACCESS_CONTROL_FUNCTION, file.Filename, file.Data, errorText);
}

// Has no return value: an empty string is the sole sign that a part is absent, failed or
// unsupported. Services before 1.30 are not asked at all.
void CRpcServicesFromDevice::GetIec61850Configuration(std::string& data, std::string& extendedData)
{
    data.clear();
    extendedData.clear();
    if (!ServicesAtLeast("1.30"))
        return;
    const std::string method = m_IEC61850.GetConfiguration.GetMethodName();
    XmlRpc::XmlRpcValue result;
    int code = 0;
    if (!CreateThread_RPC_Execute(method, XmlRpc::XmlRpcValue(), result, code) ||
        result.getType() != XmlRpc::XmlRpcValue::TypeArray)
        return;
    try
    {
        const XmlRpc::XmlRpcValue& reply = RpcReplyReader::FirstStruct(result);
        // Both members are read before either is inflated, so a reply refused at ExtData yields
        // neither text. After that the two are independent, and a damaged one does not cost the
        // other.
        const std::string compressed = RpcReplyReader::Binary(reply, "Data");
        const std::string extended = RpcReplyReader::Binary(reply, "ExtData");
        if (!compressed.empty())
            Inflate(compressed, data);
        if (!extended.empty())
            Inflate(extended, extendedData);
    }
    catch (const std::exception& e)
    {
        RpcReplyReader::LogRefusedReply(this, IEC61850_FUNCTION, method, e);
    }
}

// Success does not promise content: an empty array or an empty Data member returns true with icd
// empty. With decompress false the bytes are handed over as received.
bool CRpcServicesFromDevice::GetMasterICD(std::string& icd, bool decompress)
{
    icd.clear();
    const std::string method = m_IEC61850.GetMasterICD.GetMethodName();
    XmlRpc::XmlRpcValue result;
    int code = 0;
    if (!CreateThread_RPC_Execute(method, XmlRpc::XmlRpcValue(), result, code))
        return false;
    // A reply that is no array is no answer to this call; an empty array counts as one empty element.
    if (result.getType() != XmlRpc::XmlRpcValue::TypeArray)
    {
        Log::Write(Log::Severity::error, this, MASTER_ICD_FUNCTION,
                   "Reply of " + method + " refused: reply is " +
                       XmlRpc::XmlRpcValue::typeName(result.getType()) + ", not array");
        return false;
    }
    if (result.asArray().empty())
        return true;
    try
    {
        const std::string bytes = RpcReplyReader::Binary(RpcReplyReader::FirstStruct(result), "Data");
        // Empty bytes bypass Inflate, so that they count as an empty document and not as an
        // incomplete stream.
        if (decompress && !bytes.empty())
            return Inflate(bytes, icd);
        icd = bytes;
        return true;
    }
    catch (const std::exception& e)
    {
        RpcReplyReader::LogRefusedReply(this, MASTER_ICD_FUNCTION, method, e);
    }
    return false;
}

} // namespace RpcServicesFromDevice
