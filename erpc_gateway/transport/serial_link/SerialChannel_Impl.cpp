/*
 * Carries one frame at a time each way over a UART, with acknowledgement and resending. To send,
 * GetTxPayloadBuffer reserves the frame, the caller fills the payload, and SendFrame adds header
 * and checksum and waits for the answer. GetNextTxByte turns frames and handshakes into line
 * bytes, while OnRxByte takes line bytes apart, fills m_RxFrame and wakes ReceiveFrame or
 * SendFrame through their semaphores. ReceiveFrame checks the frame and queues ACK or NAK through
 * HandOver, which changes the transmit state under the transmit lock. Open must succeed before
 * frames move.
 */
#include "erpc_gateway/transport/serial_link/SerialChannel_Impl.h"

#include "erpc_gateway/transport/serial_link/Crc32Mpeg2.h"
#include "erpc_gateway/transport/threading/AssertOccurred.h"
#include "erpc_gateway/transport/threading/IThreading.h"

#include <cstring>

namespace
{

constexpr const char* SERIAL_CHANNEL_IMPL_MODULE = "SerialChannel_Impl";
constexpr std::uint8_t DLE = 0x10;
constexpr std::uint8_t STX = 0x03;
constexpr std::uint8_t ETX = 0x02;
constexpr std::uint8_t ACK = 0x06;
constexpr std::uint8_t NAK = 0x15;
constexpr std::uint8_t CONTROL = 0x80;
constexpr std::uint8_t MAX_RETRY = 15;

// Transmit machine states.
enum
{
    // GetNextTxByte steps from a DLE state to its second byte with ++, so TX_START, TX_ACK and
    // TX_NAK must each stay one above their DLE state.
    TX_DECIDE = 0,
    TX_START_DLE = 1,
    TX_START = 2,
    TX_END = 3,
    TX_ACK_DLE = 4,
    TX_ACK = 5,
    TX_NAK_DLE = 6,
    TX_NAK = 7,
    TX_DOUBLED_DLE = 12,
};

std::uint16_t ReadWord(const std::uint8_t* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

void WriteWord(std::uint8_t* bytes, std::uint16_t value)
{
    bytes[0] = static_cast<std::uint8_t>(value);
    bytes[1] = static_cast<std::uint8_t>(value >> 8);
}

} // namespace

SerialChannel_Impl::SerialChannel_Impl(SerialChannelProvider* provider, const std::string& portName,
                                       SequenceSeed seed, const Uart::dt_uart_timing& timing)
    : UartDriver(portName, timing), m_Seed(seed != nullptr ? seed : &IThreading::GetTickCount)
{
    ERPC_ASSERT(provider != nullptr, SERIAL_CHANNEL_IMPL_MODULE);
}

SerialChannel_Impl::~SerialChannel_Impl()
{
    // Closed here because the base destructor runs only after the members used by the byte
    // handlers are gone.
    CloseDriver();
}

void SerialChannel_Impl::TakeFrameUnits()
{
    while (m_FrameSemaphore.GetCount() > 0)
        m_FrameSemaphore.TryWait(0);
}

int SerialChannel_Impl::Open()
{
    ERPC_ASSERT(!m_Open.load(), SERIAL_CHANNEL_IMPL_MODULE);
    const int result = GetImpl().Open();
    if (result != 0)
        return result;
    // Both machines are reset before reception is enabled, so the first byte meets a fresh state.
    ResetTransmitter();
    ResetReceiver();
    m_Open.store(true);
    GetImpl().RxEnable();
    return 0;
}

std::uint8_t* SerialChannel_Impl::GetTxPayloadBuffer(std::uint16_t payloadLength)
{
    ERPC_ASSERT(payloadLength <= MAX_PAYLOAD_SIZE, SERIAL_CHANNEL_IMPL_MODULE);
    GetImpl().LockTx();
    const bool free = m_TxLength.load() == 0 && !m_FrameReady;
    GetImpl().UnlockTx();
    ERPC_ASSERT(free, SERIAL_CHANNEL_IMPL_MODULE);
    // Adds 2 bytes each for length, control word and checksum: 10 payload bytes make a frame of
    // 16. The non-zero length marks the frame as reserved until SendFrame returns.
    m_TxLength.store(static_cast<std::uint16_t>(payloadLength + 6));
    return m_TxFrame + 4;
}

void SerialChannel_Impl::HandOver(bool frame, Handshake handshake)
{
    IThreading::ScopedLock channel(m_ChannelMutex);
    GetImpl().LockTx();
    if (frame)
        m_FrameReady = true;
    else
        m_PendingHandshake = handshake;
    // A running transmitter finds the new work at its next TX_DECIDE; an idle one has to be
    // started.
    if (m_TransmitterIdle)
    {
        m_TransmitterIdle = false;
        GetImpl().TxStart();
    }
    GetImpl().UnlockTx();
}

void SerialChannel_Impl::DropReservation()
{
    GetImpl().LockTx();
    m_TxLength.store(0);
    m_FrameReady = false;
    // Makes GetNextTxByte abandon a frame that is only partly out.
    m_FrameSent = true;
    GetImpl().UnlockTx();
}

bool SerialChannel_Impl::SendFrame(std::uint32_t timeoutMs)
{
    if (!m_Open.load())
    {
        IThreading::Sleep(timeoutMs);
        DropReservation();
        return false;
    }
    ERPC_ASSERT(timeoutMs > ANSWER_WAIT_MS && m_TxLength.load() != 0, SERIAL_CHANNEL_IMPL_MODULE);
    const std::uint32_t start = IThreading::GetTickCount();
    // The number has 12 bits, so 0xFFF is followed by 0; the first frame after opening takes it
    // from the seed.
    m_TxSequence =
        static_cast<std::uint16_t>((m_TxSequence == NO_SEQUENCE ? m_Seed() : m_TxSequence + 1u) & 0xFFF);
    // An answer left over from an earlier frame must not count for this one.
    m_AwaitingAnswer.store(false);
    while (m_AnswerSemaphore.GetCount() > 0)
        m_AnswerSemaphore.TryWait(0);
    m_Answer.store(HANDSHAKE_NONE);

    std::uint8_t retry = 0;
    for (;;)
    {
        // The signed difference survives a tick wrap: start 0xFFFFFFF0, time-out 1000 and now 0x10
        // leave 968. A passed deadline gives a negative number.
        const auto remaining = static_cast<std::int32_t>(start + timeoutMs - IThreading::GetTickCount());
        if (remaining <= static_cast<std::int32_t>(ANSWER_WAIT_MS))
        {
            DropReservation();
            return false;
        }
        GetImpl().LockTx();
        const std::uint16_t length = m_TxLength.load();
        WriteWord(m_TxFrame, length);
        // Sequence 0x123 with retry 2 gives 0x1232. The checksum covers this word, so it is
        // recomputed for each attempt.
        WriteWord(m_TxFrame + 2, static_cast<std::uint16_t>(m_TxSequence << 4 | retry));
        WriteWord(m_TxFrame + length - 2, static_cast<std::uint16_t>(Crc32Mpeg2(m_TxFrame, length - 2u)));
        GetImpl().UnlockTx();
        HandOver(true, HANDSHAKE_NONE);

        if (m_AnswerSemaphore.TryWait(ANSWER_WAIT_MS))
        {
            GetImpl().RxHold();
            const std::uint8_t answer = m_Answer.exchange(HANDSHAKE_NONE);
            GetImpl().RxRelease();
            if (answer == HANDSHAKE_ACK)
            {
                DropReservation();
                return true;
            }
            // A NAK means the peer did not accept the frame, so the same retry number goes out
            // again; silence raises it, which lets the peer spot a repeat whose ACK was lost. At
            // 15 the number stays, and sending goes on until the deadline.
            if (answer == HANDSHAKE_NAK)
                continue;
        }
        m_AwaitingAnswer.store(false);
        if (retry < MAX_RETRY)
            ++retry;
    }
}

bool SerialChannel_Impl::ReceiveFrame(std::uint32_t timeoutMs, std::uint16_t& payloadLength,
                                      std::uint8_t* payload)
{
    if (!m_Open.load())
    {
        IThreading::Sleep(timeoutMs);
        return false;
    }
    const std::uint32_t start = IThreading::GetTickCount();
    for (;;)
    {
        const std::uint32_t elapsed = IThreading::GetTickCount() - start;
        // A complete frame whose unit is not taken now stays for the next call: its buffer is not
        // reused until it has been read.
        if (elapsed >= timeoutMs || !m_FrameSemaphore.TryWait(timeoutMs - elapsed))
            return false;
        const std::uint16_t fill = m_RxFill;
        // The size is tested first because the checksum position is counted back from the end. The
        // length word must equal the bytes received.
        const bool good =
            fill >= 6 && ReadWord(m_RxFrame) == fill &&
            ReadWord(m_RxFrame + fill - 2) == static_cast<std::uint16_t>(Crc32Mpeg2(m_RxFrame, fill - 2u));
        bool delivered = false;
        if (good)
        {
            const std::uint16_t control = ReadWord(m_RxFrame + 2);
            const std::uint16_t sequence = control >> 4;
            // Retry 0 is taken as new. After 0x1230 was accepted, 0x1231 is a repeat: it is
            // acknowledged again but not delivered, and the loop waits on.
            if ((control & 0xF) == 0 || sequence != m_LastAcceptedSequence)
            {
                m_LastAcceptedSequence = sequence;
                payloadLength = static_cast<std::uint16_t>(fill - 6);
                // The caller's payload must have room for MAX_FRAME_SIZE - 6 bytes.
                std::memcpy(payload, m_RxFrame + 4, payloadLength);
                delivered = true;
            }
        }
        HandOver(false, good ? HANDSHAKE_ACK : HANDSHAKE_NAK);
        // From here OnRxByte may refill m_RxFrame; until now it ignored a new STX, so the bytes
        // held still during check and copy.
        m_FrameComplete.store(false);
        if (delivered)
            return true;
    }
}

void SerialChannel_Impl::ResetTransmitter()
{
    GetImpl().LockTx();
    m_PendingHandshake = HANDSHAKE_NONE;
    m_FrameReady = false;
    m_TxLength.store(0);
    m_TxIndex = 0;
    m_FrameSent = true;
    GetImpl().UnlockTx();
    m_AwaitingAnswer.store(false);
    m_TxSequence = NO_SEQUENCE;
}

void SerialChannel_Impl::ResetReceiver()
{
    m_Answer.store(HANDSHAKE_NONE);
    m_RxFill = 0;
    m_FrameComplete.store(false);
    m_DleSeen.store(false);
    m_InFrame.store(false);
    m_LastAcceptedSequence = NO_SEQUENCE;
    TakeFrameUnits();
}

bool SerialChannel_Impl::GetNextTxByte(std::uint8_t& byte)
{
    if (m_TxState == TX_DECIDE)
    {
        // Handshakes come first, even between two bytes of a frame body, so the peer need not wait
        // for a long frame to end. A doubled DLE is never split, since its second byte has its own
        // state.
        if (m_PendingHandshake != HANDSHAKE_NONE)
        {
            m_TxState = m_PendingHandshake == HANDSHAKE_ACK ? TX_ACK_DLE : TX_NAK_DLE;
            m_PendingHandshake = HANDSHAKE_NONE;
        }
        else if (m_FrameReady)
        {
            m_FrameReady = false;
            m_FrameSent = false;
            m_TxIndex = 0;
            m_TxState = TX_START_DLE;
        }
        else if (!m_FrameSent)
        {
            if (m_TxIndex < m_TxLength.load())
            {
                byte = m_TxFrame[m_TxIndex++];
                if (byte == DLE)
                    m_TxState = TX_DOUBLED_DLE;
                return true;
            }
            byte = DLE;
            m_FrameSent = true;
            m_TxState = TX_END;
            return true;
        }
        else
        {
            m_TransmitterIdle = true;
            return false;
        }
    }
    switch (m_TxState)
    {
    case TX_START_DLE:
    case TX_ACK_DLE:
    case TX_NAK_DLE:
        byte = DLE;
        ++m_TxState;
        return true;
    case TX_START:
        byte = STX;
        break;
    case TX_END:
        byte = ETX;
        // Answers count only once the end mark is handed out, so an ACK that comes earlier is
        // ignored.
        m_AwaitingAnswer.store(true);
        break;
    case TX_ACK:
        byte = ACK;
        break;
    case TX_NAK:
        byte = NAK;
        break;
    case TX_DOUBLED_DLE:
        byte = DLE;
        break;
    default:
        break;
    }
    m_TxState = TX_DECIDE;
    return true;
}

void SerialChannel_Impl::Append(std::uint8_t byte)
{
    if (!m_InFrame.load())
        return;
    if (m_RxFill >= MAX_FRAME_SIZE)
    {
        // Too long for a frame: dropped, and answered neither way.
        m_InFrame.store(false);
        return;
    }
    m_RxFrame[m_RxFill++] = byte;
}

void SerialChannel_Impl::OnRxByte(std::uint8_t byte)
{
    if (m_ControlState == 1)
    {
        // Taken before the DLE test, so a value of 0x10 here is not mistaken for an escape.
        m_ControlByte = byte;
        m_ControlState = 2;
        return;
    }
    if (m_ControlState == 2)
    {
        // A control byte and its complement; nothing here acts on them.
        m_ControlState = 0;
        return;
    }
    if (!m_DleSeen.load())
    {
        if (byte == DLE)
            m_DleSeen.store(true);
        else
            Append(byte);
        return;
    }
    m_DleSeen.store(false);
    switch (byte)
    {
    case ETX:
        if (m_InFrame.load())
        {
            m_InFrame.store(false);
            m_FrameComplete.store(true);
            m_FrameSemaphore.Post();
        }
        break;
    case STX:
        if (!m_FrameComplete.load())
        {
            // A start inside an unfinished frame discards what was gathered, so a frame sent again
            // from its beginning replaces its broken-off attempt.
            m_RxFill = 0;
            m_InFrame.store(true);
        }
        break;
    case ACK:
    case NAK:
        // The exchange lets one answer through per end mark sent; stray ones are dropped.
        if (m_AwaitingAnswer.exchange(false))
        {
            m_Answer.store(byte == ACK ? HANDSHAKE_ACK : HANDSHAKE_NAK);
            m_AnswerSemaphore.Post();
        }
        break;
    case DLE:
        Append(DLE);
        break;
    case CONTROL:
        m_ControlState = 1;
        break;
    default:
        m_InFrame.store(false);
        break;
    }
}

void SerialChannel_Impl::OnRxError(std::uint8_t)
{
    // The damaged frame gets no answer; a peer that resends on silence, as SendFrame does, will
    // repeat it.
    m_DleSeen.store(false);
    m_InFrame.store(false);
}
