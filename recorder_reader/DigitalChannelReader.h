/*
 * Gives typed access to a digital channel's records; the cast is unchecked, so the position must
 * point at a DigitalTransition.
 */
#pragma once

#include "recorder_reader/ReaderRecords.h"
#include "recorder_reader/TransitionalChannelReader.h"

// A two-state channel; its records are DigitalTransition.
class DigitalChannelReader : public TransitionalChannelReader
{
public:
    static const DigitalTransition& TransitionAt(TransitionPosition position)
    {
        return *static_cast<const DigitalTransition*>(*position);
    }
};
