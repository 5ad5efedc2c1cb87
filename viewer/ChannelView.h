#pragma once

// One displayed row of the curve area: the channels drawn in it (not owned) and its kind. An analog
// row draws one or more analog channels over each other; a digital or logical row holds one channel.

#include "viewer/CChannelBase.h"

#include <vector>

struct ChannelView
{
    static constexpr int KIND_INITIAL = 1; // no channel yet; then the kind of its first channel

    std::vector<CChannelBase*> channels;
    std::vector<CChannelBase*> overlayChannels; // the same, for the stacking of the analog labels
    int kind = KIND_INITIAL;

    void Add(CChannelBase* channel)
    {
        if (channels.empty())
            kind = channel->GetKind();
        channels.push_back(channel);
        overlayChannels.push_back(channel);
    }
};
