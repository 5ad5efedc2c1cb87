/*
 * Each owner takes its half of the link by move and deletes it with itself, through the half's
 * virtual destructor.
 */
#include "erpc_gateway/transport/acv/AsyncFragmentInterfaces.h"

AsyncFragmentProducerIf::AsyncFragmentProducerIf(std::unique_ptr<AsyncFragmentTransmitterIf> transmitter)
    : m_Transmitter(std::move(transmitter))
{
}

AsyncFragmentProducerIf::~AsyncFragmentProducerIf() = default;

AsyncFragmentConsumerIf::AsyncFragmentConsumerIf(std::unique_ptr<AsyncFragmentReceiverIf> receiver)
    : m_Receiver(std::move(receiver))
{
}

AsyncFragmentConsumerIf::~AsyncFragmentConsumerIf() = default;
