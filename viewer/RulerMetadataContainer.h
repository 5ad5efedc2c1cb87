#pragma once

// The metadata of the time ruler: no name, black.

#include "recorder_reader/ChannelMetadataReader.h"

class RulerMetadataContainer : public ChannelMetadataReader
{
public:
    const char* GetName() const override { return ""; }
    int GetColour() const override { return 0; }
};
