/*
 * Gives typed access to a text channel's transitions; the cast is unchecked, so positions must
 * come from such a channel.
 */
#pragma once

#include "recorder_reader/ReaderRecords.h"
#include "recorder_reader/TransitionalChannelReader.h"

// A text-valued channel; its records are LogicalTransition.
class LogicalChannelReader : public TransitionalChannelReader
{
public:
    static const LogicalTransition& TransitionAt(TransitionPosition position)
    {
        return *static_cast<const LogicalTransition*>(*position);
    }
};
