/*
 * Holds a channel's name and colour as given at construction; the pointer from GetName is good
 * while the object lives.
 */
#pragma once

#include "recorder_reader/ChannelMetadataReader.h"

#include <string>
#include <string_view>

class ChannelMetadataContainer : public ChannelMetadataReader
{
public:
    ChannelMetadataContainer(std::string_view name, int colour) : m_Name(name), m_Colour(colour) {}

    const char* GetName() const override { return m_Name.c_str(); }
    int GetColour() const override { return m_Colour; }

private:
    std::string m_Name;
    int m_Colour;
};
