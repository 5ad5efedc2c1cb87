/*
 * Supplies heap storage for message buffers and keeps one process-wide pointer to the factory in
 * use. The base constructor registers the object and its destructor withdraws it, so Instance
 * follows the factory's lifetime. The dynamic factory checks its sizes, allocates through
 * CreateSized and enlarges through Grow; a failed allocation shows up as null storage or a null
 * result, not as an exception.
 */
#include "erpc_gateway/transport/erpc/MessageBufferFactory.h"

#include "erpc_gateway/transport/erpc/MessageBuffer.h"
#include "erpc_gateway/transport/threading/AssertOccurred.h"

#include <atomic>
#include <cstring>
#include <new>

namespace erpc
{
namespace
{

std::atomic<MessageBufferFactory*> g_Factory{nullptr};

bool IsPowerOfTwo(unsigned value)
{
    return value != 0 && (value & (value - 1)) == 0;
}

// The preconditions are checked before the factory is made, so a broken one leaves none behind.
std::uint16_t CheckedDefaultSize(std::uint16_t defaultSize, std::uint16_t maximumSize)
{
    // Zero is ruled out before the modulo below divides by it. A maximum of 0 would pass the
    // modulo test and is caught by the comparison. Sizes 256 and 4096 pass with quotient 16; 256
    // and 768 fail because 3 is no power of two.
    ERPC_ASSERT(defaultSize != 0, "erpc_c/setup/erpc_setup_mbf_dynamic");
    ERPC_ASSERT(maximumSize % defaultSize == 0, "erpc_c/setup/erpc_setup_mbf_dynamic");
    ERPC_ASSERT(maximumSize >= defaultSize, "erpc_c/setup/erpc_setup_mbf_dynamic");
    ERPC_ASSERT(IsPowerOfTwo(defaultSize), "erpc_c/setup/erpc_setup_mbf_dynamic");
    ERPC_ASSERT(IsPowerOfTwo(maximumSize / defaultSize), "erpc_c/setup/erpc_setup_mbf_dynamic");
    return defaultSize;
}

} // namespace

MessageBufferFactory::MessageBufferFactory(std::uint16_t defaultSize, std::uint16_t maximumSize)
    : m_DefaultSize(defaultSize), m_MaximumSize(maximumSize)
{
    g_Factory.store(this);
}

MessageBufferFactory::~MessageBufferFactory()
{
    MessageBufferFactory* self = this;
    // Clears the pointer only while it still names this object, so a factory registered later
    // stays in place.
    g_Factory.compare_exchange_strong(self, nullptr);
}

MessageBufferFactory* MessageBufferFactory::Instance()
{
    return g_Factory.load();
}

std::uint32_t MessageBufferFactory::PrepareServerBuffer(MessageBuffer* buffer)
{
    buffer->Claim();
    buffer->SetUsed(0);
    return 0;
}

DynamicMessageBufferFactory::DynamicMessageBufferFactory(std::uint16_t defaultSize, std::uint16_t maximumSize)
    : MessageBufferFactory(CheckedDefaultSize(defaultSize, maximumSize), maximumSize)
{
}

void DynamicMessageBufferFactory::Create(MessageBuffer* buffer)
{
    CreateSized(buffer, GetDefaultSize());
}

void DynamicMessageBufferFactory::DisposeStorage(std::uint8_t* storage)
{
    delete[] storage;
}

void DynamicMessageBufferFactory::CreateSized(MessageBuffer* buffer, std::uint32_t size)
{
    buffer->Claim();
    auto* storage = new (std::nothrow) std::uint8_t[size];
    buffer->SetStorage(storage, storage != nullptr ? size : 0);
}

std::uint8_t* DynamicMessageBufferFactory::Grow(MessageBuffer* buffer, std::uint32_t newCapacity,
                                                std::uint8_t*, std::uint32_t& addedBytes)
{
    const std::uint32_t oldCapacity = buffer->GetCapacity();
    // Set even if the allocation fails; from 256 to 4096 it is 3840.
    addedBytes = newCapacity - oldCapacity;
    auto* storage = new (std::nothrow) std::uint8_t[newCapacity];
    if (storage == nullptr)
        return nullptr;
    // The used count and the old pointer are taken before SetStorage replaces the storage; the old
    // block is freed last, after the copy.
    const std::uint32_t used = buffer->GetUsed();
    std::uint8_t* old = buffer->GetStorage();
    if (used > 0)
        std::memcpy(storage, old, used);
    buffer->SetStorage(storage, newCapacity);
    buffer->SetUsed(used);
    delete[] old;
    return storage + used;
}

} // namespace erpc
