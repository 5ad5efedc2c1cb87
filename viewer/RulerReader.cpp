/*
 * Passes the sample count on from the recording's reader and keeps one fixed valid range; both
 * pointers are borrowed and must outlive their use here.
 */
#include "viewer/RulerReader.h"

#include "recorder_reader/DisturbanceDataReader.h"
#include "viewer/RulerMetadataContainer.h"

RulerReader::RulerReader(RulerMetadataContainer* metadata, DisturbanceDataReader* reader)
    : m_Metadata(metadata), m_Reader(reader)
{
    m_Ranges.Append(true, 0);
    m_Ranges.Finish();
}

ChannelMetadataReader* RulerReader::GetMetadata()
{
    return m_Metadata;
}

std::uint32_t RulerReader::GetSampleCount() const
{
    return m_Reader != nullptr ? m_Reader->GetSampleCount() : 0;
}
