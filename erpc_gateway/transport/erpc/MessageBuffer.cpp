/*
 * Keeps a message's storage pointer and sizes, and a record of which thread holds them. The
 * storage accessors call Claim first, so the first use after a Drop makes the calling thread the
 * holder. Nothing here locks or blocks.
 */
#include "erpc_gateway/transport/erpc/MessageBuffer.h"

#include "erpc_gateway/transport/threading/IThreading.h"
#include "erpc_gateway/transport/trace/TD_ERPC_manipulator_t.h"
#include "erpc_gateway/transport/trace/TraceHook.h"

MessageBuffer::MessageBuffer() : m_OwnerThread(IThreading::GetCurrentThreadId()), m_Owned(true)
{
    if (auto* trace = erpc::TraceHook())
        trace->xxxT_BUFFER_PERMISSION_CLAIM(this, m_Storage, m_Used);
}

void MessageBuffer::Claim()
{
    // A buffer that is already held keeps its recorded holder, even when another thread calls.
    if (m_Owned)
        return;
    m_Owned = true;
    m_OwnerThread = IThreading::GetCurrentThreadId();
    if (auto* trace = erpc::TraceHook())
        trace->xxxT_BUFFER_PERMISSION_CLAIM(this, m_Storage, m_Used);
}

void MessageBuffer::Drop()
{
    // Claiming first means the trace shows a claim before each drop.
    Claim();
    if (auto* trace = erpc::TraceHook())
        trace->xxxT_BUFFER_PERMISSION_DROP(this);
    m_Owned = false;
    m_OwnerThread = 0;
}

void MessageBuffer::PassTo(std::uint32_t threadId)
{
    if (auto* trace = erpc::TraceHook())
        trace->xxxT_BUFFER_PERMISSION_PASS(threadId, this, m_Storage, m_Used);
    // Only the thread changes, not the held flag: passing on a dropped buffer leaves it free to be
    // claimed.
    m_OwnerThread = threadId;
}

void MessageBuffer::Adopt()
{
    m_OwnerThread = IThreading::GetCurrentThreadId();
    m_Owned = true;
}

std::uint32_t MessageBuffer::SetStorage(std::uint8_t* storage, std::uint32_t capacity)
{
    Claim();
    // The former storage is not freed, so the caller must have dealt with it.
    m_Storage = storage;
    m_Capacity = capacity;
    m_Used = 0;
    return capacity;
}

std::uint8_t* MessageBuffer::GetStorage()
{
    Claim();
    return m_Storage;
}

std::uint32_t MessageBuffer::GetCapacity()
{
    Claim();
    return m_Capacity;
}

std::uint32_t MessageBuffer::GetUsed()
{
    Claim();
    return m_Used;
}

void MessageBuffer::SetUsed(std::uint32_t used)
{
    Claim();
    m_Used = used;
}
