#pragma once

// The framed serial link: one fragment per frame, answered by the far end with ACK (good) or NAK
// (damaged), with resends every 150 ms and a 12-bit sequence number and 4-bit retry count by which
// repeated frames are recognised. A frame on the line is
//   DLE 03, length (n + 6), control (sequence << 4 | retry), n payload bytes, the low 16 bits of
//   CRC-32/MPEG-2 over everything before them, DLE 02
// (little-endian fields, every DLE (0x10) of the frame doubled); DLE 06 is ACK, DLE 15 NAK, and
// either may come between any two line units. The byte machines run on the UART's threads; the
// transport's threads send and receive frames.

#include "erpc_gateway/transport/threading/CountingSemaphore.h"
#include "erpc_gateway/transport/threading/Mutex.h"
#include "erpc_gateway/transport/uart/UartDriver.h"

#include <atomic>
#include <cstdint>
#include <string>

class SerialChannelProvider;

class SerialChannel_Impl : public Uart::UartDriver
{
public:
    static constexpr std::uint16_t MAX_FRAME_SIZE = 74;
    static constexpr std::uint16_t MAX_PAYLOAD_SIZE = MAX_FRAME_SIZE - 6;
    static constexpr std::uint32_t ANSWER_WAIT_MS = 150;
    static constexpr std::uint16_t NO_SEQUENCE = 0xFFFF;

    // The source of the first sequence number after an open or a reset (the tick count).
    using SequenceSeed = std::uint32_t (*)();

    SerialChannel_Impl(SerialChannelProvider* provider, const std::string& portName, SequenceSeed seed,
                       const Uart::dt_uart_timing& timing);
    ~SerialChannel_Impl() override;

    // By the controller: opens the port; 0 or its error code.
    int Open();
    bool IsOpen() const { return m_Open.load(); }

    // Reserves the transmit frame for a payload of that many bytes (at most 68) and gives its
    // payload area.
    std::uint8_t* GetTxPayloadBuffer(std::uint16_t payloadLength);
    // Sends the reserved frame until it is acknowledged or the time-out (over 150 ms) runs out.
    bool SendFrame(std::uint32_t timeoutMs);
    // The payload of the next new frame (at least 68 bytes of room); false when none came in time.
    bool ReceiveFrame(std::uint32_t timeoutMs, std::uint16_t& payloadLength, std::uint8_t* payload);
    void ResetTransmitter();
    void ResetReceiver();

    bool GetNextTxByte(std::uint8_t& byte) override;
    void OnRxByte(std::uint8_t byte) override;
    void OnRxError(std::uint8_t errorBits) override;

private:
    enum Handshake : std::uint8_t
    {
        HANDSHAKE_NONE = 0,
        HANDSHAKE_ACK = 1,
        HANDSHAKE_NAK = 2,
    };

    // Hands a frame or an answer to the transmit machine, waking it when it is idle.
    void HandOver(bool frame, Handshake handshake);
    // Ends the reservation; a frame still on its way out is cut short, so its buffer is free.
    void DropReservation();
    void Append(std::uint8_t byte);
    void TakeFrameUnits();

    SequenceSeed m_Seed;
    std::atomic<bool> m_Open{false};
    IThreading::Mutex m_ChannelMutex{false};

    // Transmit side; the machine's state is the transmit thread's, the rest changes under LockTx.
    std::uint8_t m_TxFrame[MAX_FRAME_SIZE] = {};
    std::atomic<std::uint16_t> m_TxLength{0};
    std::uint16_t m_TxIndex = 0;
    int m_TxState = 0;
    bool m_FrameReady = false;
    bool m_FrameSent = true;
    bool m_TransmitterIdle = true;
    Handshake m_PendingHandshake = HANDSHAKE_NONE;
    std::atomic<bool> m_AwaitingAnswer{false};
    std::atomic<std::uint8_t> m_Answer{HANDSHAKE_NONE};
    IThreading::CountingSemaphore m_AnswerSemaphore{0};
    std::uint16_t m_TxSequence = NO_SEQUENCE;

    // Receive side; the receive thread fills the buffer while no complete frame waits in it.
    std::uint8_t m_RxFrame[MAX_FRAME_SIZE] = {};
    std::uint16_t m_RxFill = 0;
    std::atomic<bool> m_DleSeen{false};
    std::atomic<bool> m_InFrame{false};
    std::atomic<bool> m_FrameComplete{false};
    int m_ControlState = 0;
    std::uint8_t m_ControlByte = 0;
    IThreading::CountingSemaphore m_FrameSemaphore{0};
    std::uint16_t m_LastAcceptedSequence = NO_SEQUENCE;
};
