/*
 * Carries out value, action, password and clock requests over one serial link, with m_Modbus
 * choosing between native frames and Modbus RTU. CreateLink has to come before any request,
 * because without a link requests end in failure; StartServer then lets the server thread issue
 * them. A read goes from the parsed key through ReadWord to the key's text format. A write goes
 * through the key's encoding to the link and, when no status comes back, polls with ReadWord for
 * confirmation. ErrorText turns a status into text and, on the native line, sets m_PasswordState,
 * which CheckPassword consumes; m_EncodedPassword carries the password from CheckPassword to later
 * native writes.
 */
#include "legacy_gateway/CLegacyRelayProxy.h"

#include "legacy_gateway/server/CLegacyProxyServer.h"
#include "platform/Log.h"
#include "platform/xmlrpc/XmlRpcLogHandler.h"

#include <cstdio>
#include <future>

using namespace LegacyFrameCodec;

namespace
{

constexpr std::uint16_t IDENTIFICATION_TYPE_OBJECT = 240;
constexpr std::uint16_t IDENTIFICATION_VARIANT_OBJECT = 242;
// Object 224 answers 4 for what the models show as 52137.
constexpr std::uint16_t SUBSTITUTED_OBJECT = 224;
constexpr const char* BUS_TIMEOUT = "Bus Timeout!";
// The native requests carry one object byte (0xFF00 to 0xFFFF by request 0x03): the objects
// between cannot be asked for. Saying so is clearer than the time-out the link's refusal would show.
constexpr const char* NOT_ADDRESSABLE = "Object ID cannot be addressed on the native line!";

// Both ends of the gap matter: 0x00FF and 0xFF00 pass, 0x0100 and 0xFEFF do not. ReadWord and
// WriteValue ask this on the native line only, as Modbus requests carry the full 16-bit number.
bool NativeAddressable(std::uint16_t object)
{
    return object < 0x0100 || object >= 0xFF00;
}

// Expects the code without its top bit; ErrorText masks the status with 0x7F first.
const char* NativeStatusText(int code)
{
    switch (code)
    {
    case 16:
        return "Invalid Object ID!";
    case 17:
        return "Invalid number of Values!";
    case 32:
        return "Invalid Password!";
    case 40:
        return "Value exceeds limit!";
    case 41:
        return "Value is smaller limit!";
    case 42:
        return "Value with Illegal Bits!";
    case 43:
        return "Device is busy!";
    case 64:
        return "Value has been adjusted!";
    default:
        return "Unknown Error!";
    }
}

// Codes start at 1 and the table at 0, so code 2 gives TEXTS[1], "Illegal Data Address!". The
// range test keeps 0 and codes above 8 from indexing outside the table.
const char* ModbusExceptionText(int code)
{
    static constexpr const char* TEXTS[] = {
        "Illegal Function!", "Illegal Data Address!", "Illegal Data Value!",   "Slave Device Failure!",
        "Acknowledge!",      "Slave Device Busy!",    "Negative Acknowledge!", "Memory Parity Error!"};
    return code >= 1 && code <= 8 ? TEXTS[code - 1] : "Unknown Error!";
}

constexpr int STATUS_ADJUSTED = 64;

} // namespace

// m_Link stays null until CreateLink is called, and the server does not listen until StartServer
// is called.
CLegacyRelayProxy::CLegacyRelayProxy(int comPort, bool modbus, std::string modelFolder, bool german,
                                     const dt_legacy_timing& timing)
    : m_ComPort(comPort), m_Modbus(modbus), m_ModelFolder(std::move(modelFolder)), m_German(german),
      m_Timing(timing), m_Server(std::make_unique<CLegacyProxyServer>(*this))
{
}

CLegacyRelayProxy::~CLegacyRelayProxy()
{
    // The server thread works on m_Server and this object, so it has to end before the members go.
    // Destroying a std::thread that is still joinable would also terminate the process.
    StopServer();
}

// Binding happens on the server thread, and the promise hands its outcome back, so the caller
// blocks only until the port is bound or refused, not while the server is working.
bool CLegacyRelayProxy::StartServer(const std::string& address, int port)
{
    StopServer();
    std::promise<bool> bound;
    std::future<bool> result = bound.get_future();
    m_ServerThread = std::thread(
        [this, address, port, bound = std::move(bound)]() mutable
        {
            XmlRpc::XmlRpcLogHandler::setVerbosity(0);
            if (!m_Server->bindAndListen(address, port, 5))
            {
                LOG_WARNING << "The older-line gateway could not listen on " << address << ":" << port << ": "
                            << m_Server->getError();
                bound.set_value(false);
                return;
            }
            bound.set_value(true);
            m_Server->work(-1);
            // The sockets are closed on the thread that served them.
            m_Server->shutdown();
        });
    // After a failed bind the thread is already returning. Joining it here makes m_ServerThread
    // unjoinable again, which is what IsServing and StopServer test.
    if (result.get())
        return true;
    m_ServerThread.join();
    return false;
}

// Does nothing when no server runs, so repeated calls are harmless. It must be called from a
// thread other than the server's, since a thread cannot join itself.
void CLegacyRelayProxy::StopServer()
{
    if (!m_ServerThread.joinable())
        return;
    m_Server->exit();
    m_ServerThread.join();
}

bool CLegacyRelayProxy::CreateLink()
{
    // The link object is kept even when the port did not open, so GetLink can still be used to ask
    // it about the failure.
    m_Link = std::make_unique<CLegacySerialLink>(m_ComPort, m_Timing);
    return m_Link->IsOpen();
}

void CLegacyRelayProxy::DeleteLink()
{
    m_Link.reset();
}

void CLegacyRelayProxy::Print(const std::string& text) const
{
    // Flushed at once because redirected standard output is usually block-buffered, and the line
    // would otherwise appear late.
    std::fputs((text + "\n").c_str(), stdout);
    std::fflush(stdout);
}

// Returns 1 for a bad count, -1 without a link, else the link's own result. No text is printed and
// the password state is untouched, so callers such as the scan can probe silent addresses quietly.
int CLegacyRelayProxy::ReadObjectBytes(int address, std::uint16_t object, std::size_t count,
                                       std::uint8_t* bytes, std::uint8_t function, int extraTries)
{
    if (count >= 128 || count == 0)
        return 1;
    if (!m_Link)
        return -1;
    if (m_Modbus)
        return m_Link->ModbusRequest(static_cast<std::uint8_t>(address), object, count, bytes, function,
                                     nullptr, extraTries);
    // The native read takes its retry count from the link rather than from an argument, so the
    // link's setting is swapped for this one request and put back whatever the result.
    const int tries = m_Link->GetExtraTries();
    m_Link->SetExtraTries(extraTries);
    const int result = m_Link->ReadObject(static_cast<std::uint8_t>(address), object,
                                          static_cast<std::uint8_t>(count), bytes);
    m_Link->SetExtraTries(tries);
    return result;
}

// Builds the text from two little-endian words. Type bytes 12 00 and variant bytes 07 34 give
// 0x0012 and 0x3407; the variant's low byte is then set to FF, so the result is "0012.34FF". The
// variant is requested only if the type was answered.
std::string CLegacyRelayProxy::ReadIdentification(int address)
{
    std::uint8_t type[4] = {};
    std::uint8_t variant[4] = {};
    const std::uint8_t function = m_Modbus ? FUNCTION_IDENTITY : FUNCTION_READ;
    if (ReadObjectBytes(address, IDENTIFICATION_TYPE_OBJECT, 4, type, function, 1) != 0 ||
        ReadObjectBytes(address, IDENTIFICATION_VARIANT_OBJECT, 4, variant, function, 1) != 0)
        return {};
    const unsigned typeWord = type[0] | type[1] << 8;
    // The identity report holds type and variant in its first two words.
    const std::uint8_t* variantBytes = m_Modbus ? variant + 2 : variant;
    unsigned variantWord = variantBytes[0] | variantBytes[1] << 8;
    // Setting the low byte to FF merges variants that differ only there. Type 0x0070 does this for
    // the five listed variants alone (0x0144 becomes 0x01FF), type 0x0080 keeps its variant in
    // full, and other types are always merged.
    if (typeWord == 0x0070)
    {
        if (variantWord == 0x0144 || variantWord == 0x0244 || variantWord == 0x0344 ||
            variantWord == 0x0444 || variantWord == 0x0544)
            variantWord |= 0xFF;
    }
    else if (typeWord != 0x0080)
        variantWord |= 0xFF;
    char text[16];
    std::snprintf(text, sizeof text, "%04X.%04X", typeWord, variantWord);
    return text;
}

// Addresses are asked one after another, each with one extra try, so the duration grows with the
// number of silent addresses.
std::vector<LegacyDeviceEntry> CLegacyRelayProxy::ScanDevices()
{
    std::vector<LegacyDeviceEntry> devices;
    for (int address = 1; address <= 32; ++address)
    {
        const std::string identification = ReadIdentification(address);
        if (!identification.empty())
            devices.push_back({identification, LookUpModelName(identification), address});
    }
    return devices;
}

std::string CLegacyRelayProxy::ErrorText(int status)
{
    if (status == 0)
        return {};
    std::string text;
    if (m_Modbus)
        text = ModbusExceptionText(status);
    else
    {
        // The top bit is a flag beside the code: status 0xA0 gives code 32, a refused password.
        // Any other native code resets the state to PASSWORD_NO_REFUSAL, while Modbus exceptions
        // leave it alone.
        const int code = status & 0x7F;
        text = NativeStatusText(code);
        m_PasswordState = code == 32 ? PASSWORD_REFUSED : PASSWORD_NO_REFUSAL;
    }
    Print(text);
    return text;
}

// Callers must check the result before using word, which is assigned from the buffer even after a
// failed request. Only a Modbus exception carries a status to translate; other link failures are
// reported as a time-out.
int CLegacyRelayProxy::ReadWord(const LegacyValueKey& key, std::uint16_t& word, std::string& errorText)
{
    std::uint8_t bytes[2] = {};
    int result = -1;
    std::uint8_t status = 0;
    if (!m_Modbus && !NativeAddressable(key.objectNumber))
    {
        errorText = NOT_ADDRESSABLE;
        Print(errorText);
        return -1;
    }
    if (!m_Link)
        result = -1;
    else if (m_Modbus)
        result = m_Link->ModbusRequest(static_cast<std::uint8_t>(m_SlaveAddress), key.objectNumber, 2, bytes,
                                       FUNCTION_READ, &status, 2);
    else
        result = m_Link->ReadObject(static_cast<std::uint8_t>(m_SlaveAddress), key.objectNumber, 2, bytes);
    if (result == CLegacySerialLink::MODBUS_EXCEPTION)
        errorText = ErrorText(status);
    else if (result != 0)
        errorText = BUS_TIMEOUT;
    word = static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
    return result;
}

bool CLegacyRelayProxy::ReadValue(const std::string& key, std::string& text, std::string& errorText)
{
    LegacyValueKey parsed;
    if (!LegacyValueKey::Parse(key, parsed))
    {
        errorText = "Invalid value key!";
        return false;
    }
    std::uint16_t raw = 0;
    if (ReadWord(parsed, raw, errorText) != 0)
        return false;
    text = parsed.Format(raw);
    // The substitution applies only to a key that covers the whole word and has no selection, so a
    // key for some bits of this object still shows its own value.
    if (parsed.objectNumber == SUBSTITUTED_OBJECT && parsed.bitMask == 0xFFFF && !parsed.selection &&
        text == "4")
        text = "52137";
    return true;
}

bool CLegacyRelayProxy::RunAction(const std::string& key, std::string& errorText)
{
    struct dt_action
    {
        const char* token;
        std::uint16_t modbusObject;
    };
    // The order matters twice. "_ACTION_ID_RESET" is also the start of the fault recorder token,
    // so the longer token has to be tested first; and the index selects the native command below.
    static constexpr dt_action ACTIONS[] = {{"_ACTION_ID_TRIGGER_DISTURBANCE_RECORER", 6},
                                            {"_ACTION_ID_RESET_FAULT_RECORDER", 1},
                                            {"_ACTION_ID_RESET", 0}};
    for (std::size_t i = 0; i < std::size(ACTIONS); ++i)
    {
        if (key.find(ACTIONS[i].token) == std::string::npos)
            continue;
        const auto address = static_cast<std::uint8_t>(m_SlaveAddress);
        std::uint8_t status = 0;
        int result = -1;
        if (!m_Link)
            result = -1;
        else if (m_Modbus)
            result =
                m_Link->ModbusWrite(address, ACTIONS[i].modbusObject, 0xFF00, MODBUS_WRITE_COIL, &status);
        else if (i == 0)
            result = m_Link->RecorderCommand(address, 5, 0, 0, 0, nullptr, 0, nullptr);
        else if (i == 1)
            result = m_Link->ResetFaultRecorder(address);
        else
            result = m_Link->ResetDevice(address);
        if (result == CLegacySerialLink::MODBUS_EXCEPTION)
            errorText = ErrorText(status);
        else if (result != 0)
        {
            errorText = BUS_TIMEOUT;
            Print(errorText);
        }
        return result == 0;
    }
    return false;
}

// Stages run in a fixed order: action keys, key parsing, addressability, value parsing, encoding,
// then the write. A rejected key or value therefore never reaches the device as a write.
bool CLegacyRelayProxy::WriteValue(const std::string& key, const std::string& value, std::string& errorText)
{
    errorText.clear();
    if (key.find("_ACTION_ID_") != std::string::npos &&
        (key.find("_ACTION_ID_TRIGGER_DISTURBANCE_RECORER") != std::string::npos ||
         key.find("_ACTION_ID_RESET") != std::string::npos))
        return RunAction(key, errorText);
    LegacyValueKey parsed;
    if (!LegacyValueKey::Parse(key, parsed))
    {
        errorText = "Invalid value key!";
        return false;
    }
    if (!m_Modbus && !NativeAddressable(parsed.objectNumber))
    {
        errorText = NOT_ADDRESSABLE;
        Print(errorText);
        return false;
    }
    double number = 0;
    if (!parsed.ParseText(value, number))
    {
        errorText = "Invalid value!";
        return false;
    }
    // A key that covers only some bits needs the device's present word for Encode. With the full
    // mask 0xFFFF the read is skipped and 0 is passed.
    std::uint16_t current = 0;
    if (parsed.bitMask != 0xFFFF && ReadWord(parsed, current, errorText) != 0)
        return false;
    std::uint16_t word = 0;
    if (!parsed.Encode(number, current, word))
    {
        errorText = "Value out of range!";
        return false;
    }
    const auto address = static_cast<std::uint8_t>(m_SlaveAddress);
    std::uint8_t status = 0;
    int result = -1;
    if (m_Link && m_Modbus)
        result = m_Link->ModbusWrite(address, parsed.objectNumber, word, MODBUS_WRITE_REGISTER, &status);
    else if (m_Link)
    {
        const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(word & 0xFF),
                                       static_cast<std::uint8_t>(word >> 8)};
        // A negative m_EncodedPassword, as before the first CheckPassword, is sent as 0xFFFF.
        const auto password =
            static_cast<std::uint16_t>(m_EncodedPassword < 0 ? 0xFFFF : m_EncodedPassword & 0xFFFF);
        result = m_Link->WriteObjectWithPassword(address, parsed.objectNumber, password, bytes, &status);
    }
    // A missing link also ends here, since result then keeps its initial -1.
    if (result != 0 && result != CLegacySerialLink::MODBUS_EXCEPTION)
    {
        errorText = BUS_TIMEOUT;
        Print(errorText);
        m_PasswordState = PASSWORD_NO_ANSWER;
        return false;
    }
    if (status == 0)
    {
        // No status: the value counts as taken once the device shows it; another value there
        // means the device adjusted it.
        const CLegacyStopwatch since;
        std::uint16_t readBack = static_cast<std::uint16_t>(~word);
        std::string readError;
        // Polls about every 10 ms until the value matches, a read fails or readBackMs has passed.
        // On the native line, writing 100 and still reading 90 at the end sets status 64, so
        // WriteValue returns true with "Value has been adjusted!" in errorText. On Modbus a
        // mismatch is not turned into a status.
        while (ReadWord(parsed, readBack, readError) == 0 && readBack != word &&
               since.Elapsed() < m_Timing.readBackMs)
            CLegacyStopwatch::Wait(10);
        if (readBack != word && !m_Modbus)
            status = STATUS_ADJUSTED;
    }
    if (status == 0)
        return true;
    if (!m_Modbus && (status & 0x80) != 0)
        Print("Set additional Parameter");
    errorText = ErrorText(status);
    // Only an adjusted value was taken; every other status refused the write.
    return !m_Modbus && (status & 0x7F) == STATUS_ADJUSTED;
}

// Sends nothing: the password is only encoded and stored for later native writes. A refusal left
// by an earlier request is reported once, by returning false without storing the new password; the
// next call then stores its own.
bool CLegacyRelayProxy::CheckPassword(const std::string& password)
{
    if (m_PasswordState == PASSWORD_REFUSED)
    {
        m_PasswordState = PASSWORD_NO_REFUSAL;
        return false;
    }
    m_EncodedPassword = EncodeLegacyPassword(password);
    m_PasswordState = PASSWORD_NO_REFUSAL;
    return m_EncodedPassword > 0;
}

bool CLegacyRelayProxy::GetDeviceTime(std::tm& time)
{
    time = {};
    time.tm_mday = 1;
    if (m_Modbus || !m_Link)
        return false;
    std::uint8_t clock[8] = {};
    std::uint8_t status = 0;
    dt_reply_expect expect;
    expect.destination = clock;
    expect.count = sizeof clock;
    expect.status = &status;
    if (m_Link->Request(static_cast<std::uint8_t>(m_SlaveAddress), 0x29, {0x81}, expect, 1) != 0 ||
        status != 0)
        return false;
    // tm counts months from 0 and years from 1900: month byte 3 becomes 2, and year bytes E8 07
    // are 0x07E8 = 2024, stored as 124. The seconds stay 0, as clock[0] and clock[1] are not used.
    time.tm_min = clock[2];
    time.tm_hour = clock[3];
    time.tm_mday = clock[4];
    time.tm_mon = clock[5] - 1;
    time.tm_year = (clock[6] | clock[7] << 8) - 1900;
    // A clock the calendar cannot hold is no clock reading.
    return clock[2] < 60 && clock[3] < 24 && clock[4] >= 1 && clock[4] <= 31 && clock[5] >= 1 &&
           clock[5] <= 12;
}

// Both branches broadcast, and devices do not answer a broadcast, so true means only that the
// frame was sent.
bool CLegacyRelayProxy::SetDeviceTime(const std::tm& time)
{
    if (!m_Link)
        return false;
    // Seconds travel as milliseconds in 16 bits: 59 seconds give 59000, and even a leap second's
    // 60000 fits.
    const auto milliseconds = static_cast<std::uint16_t>(time.tm_sec * 1000);
    const auto year = static_cast<std::uint16_t>(time.tm_year + 1900);
    const auto month = static_cast<std::uint8_t>(time.tm_mon + 1);
    if (m_Modbus)
        return m_Link->ModbusBroadcast(
                   {0x00, 0x10, 0x00, 0x00, 0x00, 0x06, 0x0C, static_cast<std::uint8_t>(year >> 8),
                    static_cast<std::uint8_t>(year & 0xFF), 0, month, 0,
                    static_cast<std::uint8_t>(time.tm_mday), 0, static_cast<std::uint8_t>(time.tm_hour), 0,
                    static_cast<std::uint8_t>(time.tm_min), static_cast<std::uint8_t>(milliseconds & 0xFF),
                    static_cast<std::uint8_t>(milliseconds >> 8)}) == 0;
    return m_Link->SendRaw(
               BuildNativeFrame(
                   BROADCAST_ADDRESS, 0x28,
                   {static_cast<std::uint8_t>(milliseconds & 0xFF),
                    static_cast<std::uint8_t>(milliseconds >> 8), static_cast<std::uint8_t>(time.tm_min),
                    static_cast<std::uint8_t>(time.tm_hour), static_cast<std::uint8_t>(time.tm_mday), month,
                    static_cast<std::uint8_t>(year & 0xFF), static_cast<std::uint8_t>(year >> 8)}),
               false) == 0;
}
