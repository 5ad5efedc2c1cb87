/*
 * Holds the one client stack of the process and moves it through four states: Setup makes the
 * thread hosts and factories, Init builds the connection on them, Clear removes the connection,
 * Destroy the rest. Each of the four refuses a call made in the wrong state, so an Init that
 * failed after it began opening the port has to be followed by Clear before the next attempt.
 * Nothing is added to the stack once the state is initialised, which lets the listening thread
 * fetch the client without a lock.
 */
#include "erpc_gateway/eRPC_Client.h"

#include "erpc_gateway/services/ConnectionClient_XXX_ZUC.h"
#include "erpc_gateway/transport/acv/ACV_Transport.h"
#include "erpc_gateway/transport/erpc/Codec.h"
#include "erpc_gateway/transport/erpc/MessageBufferFactory.h"
#include "erpc_gateway/transport/erpc/TransportArbitrator.h"
#include "erpc_gateway/transport/serial_link/SerialChannelProvider.h"
#include "erpc_gateway/transport/serial_link/ZU_AsyncFragmentReceiver.h"
#include "erpc_gateway/transport/serial_link/ZU_AsyncFragmentTransmitter.h"
#include "erpc_gateway/transport/threading/AssertOccurred.h"
#include "erpc_gateway/transport/threading/IThreading.h"
#include "erpc_gateway/transport/trace/TraceHook.h"
#include "erpc_gateway/transport/trace/eRPC_LoggingManipulatorBase.h"
#include "platform/EntryPlogObject.h"
#include "platform/Log.h"

#include <atomic>
#include <memory>
#include <new>

namespace eRPC_Client
{
namespace
{

constexpr const char* ERPC_CLIENT_MODULE = "eRPC_Client";
constexpr std::uint16_t BUFFER_SIZE = 2048;
constexpr std::uint16_t LARGEST_MESSAGE = 8192;
constexpr std::uint16_t SELECTOR_PLACES = 20;
constexpr std::uint16_t FIRST_CLIENT_ID = 200;
constexpr std::uint16_t LAST_CLIENT_ID = 299;

// Written on the user-interface thread while no thread of the stack runs, read by the
// listening thread afterwards.
struct dt_stack
{
    std::atomic<int> state{STATE_NONE};
    // Clear does not reset it, so the outcome of the last opening stays readable afterwards.
    std::atomic<int> portOpenResult{0};
    // No state change touches it: a model set once stays through Clear and a new Init.
    std::atomic<CDataModelToHMI*> model{nullptr};
    std::unique_ptr<erpc::DynamicMessageBufferFactory> bufferFactory;
    std::unique_ptr<erpc::BasicCodecFactory> codecFactory;
    std::unique_ptr<eRPC_LoggingManipulatorBase> trace;
    std::unique_ptr<SerialChannelProvider> provider;
    // Owns the transport, whose transmitter and receiver hold raw pointers to the provider, so it
    // has to go before the provider.
    std::unique_ptr<erpc::TransportArbitrator> arbitrator;
    std::unique_ptr<ConnectionClient_XXX_ZUC> client;
};

dt_stack& Stack()
{
    static dt_stack stack;
    return stack;
}

} // namespace

bool Setup_eRPC_Client()
{
    dt_stack& stack = Stack();
    if (stack.state.load() != STATE_NONE)
    {
        LOG_ERROR << "Client not destroyed before calling setup.";
        return false;
    }
    // The null name ends the list. Init hands the same two names to the transport, so a rename has
    // to be made in both places.
    static const IThreading::ThreadHostDescriptor HOSTS[] = {
        {"C:Selector", IThreading::THREAD_PRIORITY_ABOVE_NORMAL, 0},
        {"C:Distributor", IThreading::THREAD_PRIORITY_ABOVE_NORMAL, 0},
        {nullptr, 0, 0},
    };
    const bool hosts = IThreading::CreateThreadHosts(HOSTS);
    IThreading::SetHighTimerResolution(true);
    stack.bufferFactory = std::make_unique<erpc::DynamicMessageBufferFactory>(BUFFER_SIZE, LARGEST_MESSAGE);
    stack.codecFactory.reset(new (std::nothrow) erpc::BasicCodecFactory());
    // Set whether or not the thread hosts came up, so Destroy can also take down a Setup that
    // returned false.
    stack.state.store(STATE_SET_UP);
    return hosts;
}

bool Init_eRPC_Client(const std::string& portName, int traceLevel, const dt_stack_waits& waits)
{
    EntryPlogObject entry("Init_eRPC_Client");
    dt_stack& stack = Stack();
    eRPC_LoggingManipulatorBase::ResetLineClock();
    if (stack.state.load() != STATE_SET_UP)
    {
        LOG_ERROR << "ERPC client was not set up before init clear function.";
        return false;
    }
    stack.trace = std::make_unique<eRPC_LoggingManipulatorBase>(std::make_unique<SingleLoggerEndpoint>());
    // Levels outside 1 to 3 turn only this trace off: 5 gives 0 here, while SetCallTrace below
    // still gets 5.
    stack.trace->SetLevel(traceLevel >= 1 && traceLevel <= 3 ? traceLevel : 0);
    erpc::SetTraceHook(stack.trace.get());

    // Set before the port is touched, so that a failed opening leaves a state from which Clear can
    // remove the provider.
    stack.state.store(STATE_OPENING);
    stack.provider = std::make_unique<SerialChannelProvider>(portName, 1);
    const int opened = SerialChannelController(*stack.provider).Open();
    stack.portOpenResult.store(opened);
    if (opened != 0)
        return false;

    stack.arbitrator = std::make_unique<erpc::TransportArbitrator>(std::make_unique<ACV_Transport>(
        std::make_unique<ZU_AsyncFragmentTransmitter>(stack.provider.get()),
        std::make_unique<ZU_AsyncFragmentReceiver>(stack.provider.get()), "C:Selector", "C:Distributor",
        SELECTOR_PLACES, waits.progressMs, waits.selectorMs, waits.receiveMs));
    if (!stack.arbitrator->SetClientIdRange(FIRST_CLIENT_ID, LAST_CLIENT_ID))
    {
        // There is no client yet, so GetServiceClient returns null even in this state, while Clear
        // can remove the arbitrator.
        stack.state.store(STATE_INITIALISED);
        return false;
    }
    ERPC_ASSERT(stack.arbitrator != nullptr, ERPC_CLIENT_MODULE);
    ERPC_ASSERT(stack.bufferFactory != nullptr, ERPC_CLIENT_MODULE);
    ERPC_ASSERT(stack.codecFactory != nullptr, ERPC_CLIENT_MODULE);
    stack.client = std::make_unique<ConnectionClient_XXX_ZUC>(
        stack.arbitrator.get(), stack.bufferFactory.get(), stack.codecFactory.get(), waits.callTimeoutMs);
    ConnectionClientBase::SetCallTrace(traceLevel);
    const bool started = stack.arbitrator->Start();
    // Stored even when Start failed: the return value tells the caller, and Clear is the way back.
    stack.state.store(STATE_INITIALISED);
    return started;
}

void StopTransport()
{
    dt_stack& stack = Stack();
    if (stack.arbitrator != nullptr && stack.arbitrator->IsStarted())
        stack.arbitrator->Stop();
}

bool Clear_eRPC_Client()
{
    EntryPlogObject entry("Clear_eRPC_Client");
    dt_stack& stack = Stack();
    const int state = stack.state.load();
    if (state != STATE_OPENING && state != STATE_INITIALISED)
    {
        LOG_WARNING << "ERPC client was not initialized before calling clear function:" << state;
        return false;
    }
    // Users go before what they use: the client before its arbitrator, the arbitrator before the
    // provider, the hook before the trace object it points to.
    StopTransport();
    stack.client.reset();
    stack.arbitrator.reset();
    erpc::SetTraceHook(nullptr);
    stack.trace.reset();
    stack.provider.reset();
    stack.state.store(STATE_SET_UP);
    return true;
}

bool Destroy_eRPC_Client()
{
    dt_stack& stack = Stack();
    const int state = stack.state.load();
    if (state != STATE_SET_UP)
    {
        LOG_WARNING << "ERPC client was not shut down before calling destroy function: " << state;
        return false;
    }
    stack.codecFactory.reset();
    stack.bufferFactory.reset();
    LOG_DEBUG << "DeleteThreadHosts!\n";
    IThreading::DeleteThreadHosts();
    IThreading::SetHighTimerResolution(false);
    stack.state.store(STATE_NONE);
    return true;
}

int GetClientState()
{
    return Stack().state.load();
}

int GetPortOpenResult()
{
    return Stack().portOpenResult.load();
}

ConnectionClient_XXX_ZUC* GetServiceClient()
{
    dt_stack& stack = Stack();
    // The state is read before the pointer, because the pointer may change while the state is any
    // other.
    return stack.state.load() == STATE_INITIALISED ? stack.client.get() : nullptr;
}

void SetDataModel(CDataModelToHMI* model)
{
    Stack().model.store(model);
}

CDataModelToHMI* GetDataModel()
{
    return Stack().model.load();
}

} // namespace eRPC_Client
