/*
 * Answers the questions common to channels stored as changes, leaving it to the derived class to
 * append the runs to m_Transitions. Positions handed out point into that sequence's pointer
 * vector, which may move when a run is added, so a channel has to be fully built before positions
 * are kept.
 */
#pragma once

// What the digital and the logical channel share: metadata, owner, range marker, identifiers and
// the sequence of changes, answered the same way through the transitional slots. The record type
// says what undefined is.

#include "recorder_reader/ChannelMetadataContainer.h"
#include "recorder_reader/ReaderRecords.h"
#include "recorder_reader/SeparatedRangeStorage.h"
#include "recorder_reader/TransitionSequence.h"

#include <string>
#include <string_view>

// The overload is chosen by the record type at compile time; a channel over another record type
// needs an overload of its own.
inline bool IsUndefinedRecord(const DigitalTransition& record)
{
    return record.state == DigitalTransition::UNDEFINED;
}

inline bool IsUndefinedRecord(const LogicalTransition& record)
{
    return record.text.empty();
}

template <typename Interface, typename Record> class TransitionalChannel : public Interface
{
public:
    using Position = TransitionalChannelReader::TransitionPosition;

    // The sequence holds addresses of its own records, so a member-wise copy would point into the
    // original channel.
    TransitionalChannel(const TransitionalChannel&) = delete;
    TransitionalChannel& operator=(const TransitionalChannel&) = delete;

    // GenericChannelReader
    DisturbanceDataReader* GetReader() const override { return m_Reader; }
    ChannelMetadataReader* GetMetadata() override { return &m_Metadata; }
    RangeMarker* GetRangeMarker() override { return &m_Ranges; }
    double GetSkew() const override { return 0.0; }
    int GetAppObjectId() const override { return m_AppObjectId; }
    const char* GetKey() const override { return m_Key.c_str(); }

    // TransitionalChannelReader
    int GetTransitionCount() const override { return m_Transitions.Count(); }
    int GetTransitionSample(int index) const override { return m_Transitions.At(index).startSample; }
    bool IsUndefinedAt(std::uint32_t sample) const override
    {
        // Null means that no samples have been added, since the first record starts at sample 0. A
        // sample past the last one added still finds the last record and takes its state.
        const Record* record = m_Transitions.RecordAt(sample);
        return record == nullptr || IsUndefinedRecord(*record);
    }
    // These three fill the caller's variable and return a reference to it. In an empty channel
    // Begin equals End, and FindAt gives End too.
    Position& Begin(Position& position) const override { return position = m_Transitions.Begin(); }
    Position& End(Position& position) const override { return position = m_Transitions.End(); }
    Position& FindAt(Position& position, std::uint32_t sample) const override
    {
        return position = m_Transitions.FindAt(sample);
    }

protected:
    // m_Ranges receives a reference to this channel while it is still under construction.
    // m_Transitions is declared earlier and so already exists, but the derived class does not, so
    // nothing may be asked through the reference yet.
    TransitionalChannel(DisturbanceDataReader* reader, std::string_view name, int colour, int appObjectId,
                        std::string_view key)
        : m_Metadata(name, colour), m_Reader(reader), m_Ranges(*this), m_AppObjectId(appObjectId), m_Key(key)
    {
    }

    TransitionSequence<Record> m_Transitions;

private:
    ChannelMetadataContainer m_Metadata;
    DisturbanceDataReader* m_Reader;
    SeparatedRangeStorage m_Ranges;
    int m_AppObjectId;
    std::string m_Key;
};
