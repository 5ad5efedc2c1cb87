// The frozen view: the displayed rows, colours, display factors and visible range of a recording,
// kept in a view-settings file (".snp", a section file) beside it and applied when it is opened.
#include "viewer/CDatenVerwaltung.h"

#include "datamodel/TextConversion.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "recorder_reader/DisturbanceDataReader.h"
#include "viewer/CExportFile.h"
#include "viewer/CViewerPreferences.h"
#include "viewer/CViewerViews.h"
#include "viewer/LittleEndian.h"
#include "viewer/ValueText.h"
#include "viewer/ViewerStringIds.h"
#include "viewer/dt_file_object_pc.h"
#include "viewer/dt_section_file_header.h"
#include "viewer/dt_section_file_read.h"
#include "viewer/dt_section_file_write.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <ctime>

using namespace Viewer;
using namespace LittleEndian;

namespace
{

constexpr const char* IDENTIFICATION = "FENWOLD";
constexpr std::uint16_t SOURCE_TYPE = 2;
constexpr std::uint16_t VERSION = 1;
constexpr std::uint16_t SECTION_ROWS = 7;
constexpr std::uint16_t SUB_CHECK = 0;
constexpr std::uint16_t SUB_COLOURS = 1;
constexpr std::uint16_t SUB_ROW_COUNT = 2;
constexpr std::uint16_t SUB_ROWS = 3;
constexpr std::uint16_t SUB_RANGE = 4;
// One double and six 32-bit numbers: 8 + 6 * 4 = 32 bytes.
constexpr std::uint32_t CHECK_SIZE = 32;
// Ten positions, ten factors, ten offsets, ten sample offsets and three single positions: 40 + 80
// + 80 + 40 + 12 = 252 bytes. A change to the record must be made here, in SaveChannelViewData and
// in the offsets LoadViewSettings reads at.
constexpr std::uint32_t ROW_SIZE = 252;
// The same record without the ten sample offsets, 252 - 40 = 212 bytes; it is accepted when
// loading but not written.
constexpr std::uint32_t OLD_ROW_SIZE = 212;
constexpr int ROW_CHANNELS = 10;

// Builds the header as fields of 64, 32, 2 and 2 bytes. The two numbers therefore lie at offsets
// 96 and 98, where LoadViewSettings compares them. Both texts are cut one byte below their field's
// length.
std::string HeaderBytes()
{
    char date[129] = {};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // After a failed strftime the contents of the buffer are undefined, so the date is made an
    // empty text.
    if (::localtime_r(&now, &local) == nullptr ||
        std::strftime(date, sizeof date, "%A, %B %d, %Y", &local) == 0)
        date[0] = '\0';
    std::string bytes;
    AppendField(bytes, ViewerText::CutUtf8(IDENTIFICATION, 63), 64);
    AppendField(bytes, ViewerText::CutUtf8(WideToUtf8(Utf8ToWide(date)), 31), 32);
    AppendUInt16(bytes, SOURCE_TYPE);
    AppendUInt16(bytes, VERSION);
    return bytes;
}

bool WriteSection(dt_section_file_write& writer, std::uint16_t subId, const std::string& bytes)
{
    return writer.WriteSection(SECTION_ROWS, subId, static_cast<std::uint32_t>(bytes.size()), 0,
                               bytes.data()) == 0;
}

// A whole section of the length expected; false when it is missing, has another length or is
// short. The reader is left after the section either way, its trailer read but not checked.
bool ReadWhole(dt_section_file_read& reader, std::uint16_t id, std::uint16_t subId, std::uint64_t expected,
               std::string& bytes)
{
    std::uint32_t found = 0;
    if (reader.FindSection(id, subId, &found) != 0)
        return false;
    // The length is compared before the buffer is sized, so a wrong length in the file cannot
    // cause a large allocation. An expected length of 0 is complete without a read.
    bool complete = found == expected;
    if (complete)
    {
        bytes.assign(found, '\0');
        std::uint32_t read = 0;
        complete = found == 0 || (reader.Read(found, bytes.data(), &read) == 0 && read == found);
    }
    reader.EndSection();
    return complete;
}

// Does not check the offset: callers first make sure that the bytes have the full section or
// record length.
const unsigned char* At(const std::string& bytes, std::size_t offset)
{
    return reinterpret_cast<const unsigned char*>(bytes.data()) + offset;
}

// The channel at a saved position of a digital or logical list: limited to its last element; none
// for a negative position or an empty list.
template <typename List> CChannelBase* Limited(const List& list, std::int32_t position)
{
    if (position < 0 || list.empty())
        return nullptr;
    // In a list of five, position 9 gives the element at index 4.
    const std::size_t index = static_cast<std::size_t>(position) < list.size()
                                  ? static_cast<std::size_t>(position)
                                  : list.size() - 1;
    return list[index].get();
}

} // namespace

// Writes to the working path of a CExportFile and finishes with Commit. A path that cannot be
// formed, a write-protected file or a refused overwrite ends the method before the target is
// opened.
void CDatenVerwaltung::SaveViewSettings()
{
    Views().BeginWaitCursor();
    // The destructor ends the wait cursor on each of the returns below.
    struct CEndWait
    {
        CViewerViews& views;
        ~CEndWait() { views.EndWaitCursor(); }
    } endWait{Views()};

    const std::string name = ViewSettingsPath(m_FilePath);
    if (name.empty() || m_Reader == nullptr)
    {
        ShowMessage(LoadString(IDS_WRITE_FAILED));
        return;
    }
    struct stat status
    {
    };
    if (::stat(name.c_str(), &status) == 0)
    {
        // Without any write bit the file stays as it is, whoever runs the viewer.
        if ((status.st_mode & 0222) == 0)
        {
            ShowMessage(LoadString(IDS_VIEW_SETTINGS_WRITE_PROTECTED));
            return;
        }
        if (Preferences().GetAskBeforeOverwrite() &&
            ShowMessage(LoadString(IDS_REPLACE_VIEW_SETTINGS), MessageButtons::yes_no,
                        MessageIcon::question) != MessageAnswer::yes)
            return;
    }
    CExportFile target;
    dt_file_object_pc file;
    dt_section_file_write writer;
    if (!target.Open(name))
    {
        ShowMessage(LoadString(IDS_WRITE_FAILED));
        return;
    }
    // The section writer opens the working file itself by its path, so the target gives up its own
    // handle first.
    target.CloseForPathWriter();
    if (file.SetPath(Utf8ToWide(target.GetWorkingPath().string()).c_str()) != 0 || writer.Open(&file) != 0)
    {
        ShowMessage(LoadString(IDS_WRITE_FAILED));
        return;
    }
    const std::string header = HeaderBytes();
    bool written =
        writer.WriteSection(0, 0, static_cast<std::uint32_t>(header.size()), 0, header.data()) == 0 &&
        SaveChannelViewData(writer);
    // Close stands first in the condition so that it also runs after a failed write; the other way
    // round, the file would stay open when Commit is called.
    written = writer.Close() == 0 && written;
    // A failed write is only marked here, so that it and a failed Commit share the log entry and
    // message below.
    if (!written)
        target.MarkFailed();
    if (!target.Commit())
    {
        LOG_WARNING << "view settings not written to " << name << " (" << target.GetErrorNumber() << ")";
        ShowMessage(LoadString(IDS_WRITE_FAILED));
    }
}

// Writes the five subsections in the order in which LoadViewSettings looks for them and stops at
// the first that fails. Channels are stored as positions in their lists, which have a meaning only
// for a recording with the same lists; the check section is there to establish that.
bool CDatenVerwaltung::SaveChannelViewData(dt_section_file_write& writer)
{
    if (m_Reader == nullptr)
        return false;
    // The counts begin at offset 8, after a double that loading does not compare. They are the
    // four list sizes, the sample count and the trigger sample, at offsets 8, 12, 16, 20, 24 and
    // 28.
    std::string check;
    AppendDouble(check, 0.0);
    AppendUInt32(check, static_cast<std::uint32_t>(m_AnalogChannels.size()));
    AppendUInt32(check, static_cast<std::uint32_t>(m_ChangedDigitalChannels.size()));
    AppendUInt32(check, static_cast<std::uint32_t>(m_StaticDigitalChannels.size()));
    AppendUInt32(check, static_cast<std::uint32_t>(m_LogicalChannels.size()));
    AppendUInt32(check, m_Reader->GetSampleCount());
    AppendUInt32(check, m_Reader->GetTriggerSample());
    if (!WriteSection(writer, SUB_CHECK, check))
        return false;

    std::string colours;
    auto addColours = [&colours](const auto& list)
    {
        for (const auto& channel : list)
            AppendUInt32(colours, channel->GetColour());
    };
    // The colours carry no channel names, so this order of the lists must match the one in which
    // LoadViewSettings assigns them.
    addColours(m_AnalogChannels);
    addColours(m_ChangedDigitalChannels);
    addColours(m_StaticDigitalChannels);
    addColours(m_LogicalChannels);
    if (!WriteSection(writer, SUB_COLOURS, colours))
        return false;

    std::string count;
    AppendInt32(count, static_cast<std::int32_t>(m_Views.size()));
    if (!WriteSection(writer, SUB_ROW_COUNT, count))
        return false;
    std::string rows;
    rows.reserve(m_Views.size() * ROW_SIZE);
    for (const auto& view : m_Views)
    {
        std::int32_t positions[ROW_CHANNELS];
        double factors[ROW_CHANNELS] = {};
        double offsets[ROW_CHANNELS] = {};
        std::int32_t sampleOffsets[ROW_CHANNELS] = {};
        // -1 marks an unused place; loading stops at the first negative analog position.
        std::fill(std::begin(positions), std::end(positions), -1);
        std::int32_t changed = -1, unchanged = -1, logical = -1;
        if (view->kind == CHANNEL_ANALOG)
        {
            // k counts the places filled, not the channels visited: a channel that is skipped
            // leaves no gap, which loading would take for the end of the row. Channels after the
            // tenth are not stored.
            int k = 0;
            for (CChannelBase* channel : view->channels)
            {
                if (k == ROW_CHANNELS)
                    break;
                auto* analog = dynamic_cast<CAnalogChannel*>(channel);
                const auto found = std::find_if(m_AnalogChannels.begin(), m_AnalogChannels.end(),
                                                [channel](const auto& c) { return c.get() == channel; });
                if (analog == nullptr || found == m_AnalogChannels.end())
                    continue;
                positions[k] = static_cast<std::int32_t>(found - m_AnalogChannels.begin());
                factors[k] = analog->GetFactor();
                offsets[k] = analog->GetOffset();
                sampleOffsets[k] = analog->GetSampleOffset();
                ++k;
            }
        }
        else if (view->kind == CHANNEL_DIGITAL && !view->channels.empty())
        {
            const auto* digital = dynamic_cast<const CDigitalChannel*>(view->channels[0]);
            const int index = GetDigitalChannelIndex(view->channels[0]);
            // More than one transition puts the index in the field that loading looks up in
            // m_ChangedDigitalChannels; otherwise it goes in the one for m_StaticDigitalChannels.
            if (digital != nullptr && digital->GetDigitalReader()->GetTransitionCount() > 1)
                changed = index;
            else
                unchanged = index;
        }
        else if (view->kind == CHANNEL_LOGICAL && !view->channels.empty())
        {
            const auto found = std::find_if(m_LogicalChannels.begin(), m_LogicalChannels.end(),
                                            [&view](const auto& c) { return c.get() == view->channels[0]; });
            logical = found != m_LogicalChannels.end()
                          ? static_cast<std::int32_t>(found - m_LogicalChannels.begin())
                          : -1;
        }
        // A record is written for every view, even one whose positions are all -1, so that the
        // section's length stays the row count times 252. The fields start at offsets 0, 40, 120,
        // 200, 240, 244 and 248.
        for (const std::int32_t position : positions)
            AppendInt32(rows, position);
        for (const double factor : factors)
            AppendDouble(rows, factor);
        for (const double offset : offsets)
            AppendDouble(rows, offset);
        for (const std::int32_t offset : sampleOffsets)
            AppendInt32(rows, offset);
        AppendInt32(rows, changed);
        AppendInt32(rows, unchanged);
        AppendInt32(rows, logical);
    }
    if (!WriteSection(writer, SUB_ROWS, rows))
        return false;

    std::string range;
    AppendInt32(range, m_FirstVisible);
    AppendInt32(range, m_LastVisible);
    if (!WriteSection(writer, SUB_RANGE, range))
        return false;
    m_WorkspaceChanged = false;
    return true;
}

// Applies the file in stages: header, check, colours, rows, range. A failed header or check leaves
// the view as it is, while missing colours, rows or range do not keep the other parts from being
// applied. Needs the channel lists and the reader of the recording to be in place.
bool CDatenVerwaltung::LoadViewSettings()
{
    std::error_code error;
    if (m_Reader == nullptr || !std::filesystem::exists(m_FilePath, error))
        return false;
    const std::string name = ViewSettingsPath(m_FilePath);
    if (name.empty() || !std::filesystem::exists(name, error))
        return false;
    // Any preference other than automatic or ask means that the file is not loaded.
    switch (Preferences().GetLoadViewSettings())
    {
    case CViewerPreferences::SN_AUTOMATIC:
        break;
    case CViewerPreferences::SN_ASK:
        if (ShowMessage(LoadString(IDS_LOAD_VIEW_SETTINGS), MessageButtons::yes_no, MessageIcon::question,
                        "Snapshoot file") != MessageAnswer::yes)
            return false;
        break;
    default:
        return false;
    }
    dt_file_object_pc file;
    dt_section_file_read reader;
    if (file.SetPath(Utf8ToWide(name).c_str()) != 0 || reader.Open(&file) != 0)
    {
        ShowMessage(LoadString(IDS_VIEW_SETTINGS_CORRUPT));
        return false;
    }
    std::string bytes;
    // ReadWhole comes first because it guarantees the length that the reads at offsets 96 and 98
    // rely on.
    const bool headerAccepted = ReadWhole(reader, 0, 0, sizeof(dt_section_file_header), bytes) &&
                                UInt16At(At(bytes, 96)) == SOURCE_TYPE && UInt16At(At(bytes, 98)) == VERSION;
    bool checkAccepted = false;
    // A recording with other counts gets nothing from the file, and no message is shown, since the
    // positions would point to other channels.
    if (headerAccepted && ReadWhole(reader, SECTION_ROWS, SUB_CHECK, CHECK_SIZE, bytes))
        checkAccepted = UInt32At(At(bytes, 8)) == m_AnalogChannels.size() &&
                        UInt32At(At(bytes, 12)) == m_ChangedDigitalChannels.size() &&
                        UInt32At(At(bytes, 16)) == m_StaticDigitalChannels.size() &&
                        UInt32At(At(bytes, 20)) == m_LogicalChannels.size() &&
                        UInt32At(At(bytes, 24)) == m_Reader->GetSampleCount() &&
                        UInt32At(At(bytes, 28)) == m_Reader->GetTriggerSample();
    if (checkAccepted)
    {
        std::vector<CChannelBase*> ordered;
        for (const auto& channel : m_AnalogChannels)
            ordered.push_back(channel.get());
        for (const auto& channel : m_ChangedDigitalChannels)
            ordered.push_back(channel.get());
        for (const auto& channel : m_StaticDigitalChannels)
            ordered.push_back(channel.get());
        for (const auto& channel : m_LogicalChannels)
            ordered.push_back(channel.get());
        // The length must be 4 bytes per channel, so 15 channels need 60; with any other length
        // all channels keep their colours.
        if (ReadWhole(reader, SECTION_ROWS, SUB_COLOURS, 4 * static_cast<std::uint64_t>(ordered.size()),
                      bytes))
            for (std::size_t i = 0; i < ordered.size(); ++i)
                ordered[i]->SetColour(Int32At(At(bytes, 4 * i)));

        std::int64_t rowCount = 0;
        if (ReadWhole(reader, SECTION_ROWS, SUB_ROW_COUNT, 4, bytes))
            rowCount = Int32At(At(bytes, 0));
        std::uint32_t rowsLength = 0;
        std::uint32_t recordSize = 0;
        // ReadWhole does not fit here, as the length itself tells which record size is used: three
        // rows take 756 or 636 bytes. With a count of 0 or less the section is not looked for.
        const bool rowsFound = rowCount > 0 && reader.FindSection(SECTION_ROWS, SUB_ROWS, &rowsLength) == 0;
        if (rowsFound)
        {
            // The count is checked against the section's length in 64 bits, before anything is read.
            if (static_cast<std::uint64_t>(rowCount) * ROW_SIZE == rowsLength)
                recordSize = ROW_SIZE;
            else if (static_cast<std::uint64_t>(rowCount) * OLD_ROW_SIZE == rowsLength)
                recordSize = OLD_ROW_SIZE;
        }
        // Rows are collected here and reach m_Views only when all records were read, so a section
        // that breaks off adds none. Factors and offsets go to the channels at once.
        std::vector<std::unique_ptr<ChannelView>> rows;
        bool complete = recordSize != 0;
        for (std::int64_t r = 0; complete && r < rowCount; ++r)
        {
            std::string record(recordSize, '\0');
            std::uint32_t read = 0;
            if (reader.Read(recordSize, record.data(), &read) != 0 || read != recordSize)
            {
                complete = false;
                break;
            }
            auto view = std::make_unique<ChannelView>();
            // The three single positions follow the sample offsets at 40 + 80 + 80 + 40 = 240, or
            // at 200 in the shorter record.
            const std::size_t digitalAt = recordSize == ROW_SIZE ? 240 : 200;
            // Saving fills the analog places from the first on, so a negative first position means
            // that the row is not analog.
            if (Int32At(At(record, 0)) >= 0)
            {
                for (int k = 0; k < ROW_CHANNELS; ++k)
                {
                    const std::int32_t position = Int32At(At(record, 4 * static_cast<std::size_t>(k)));
                    if (position < 0)
                        break;
                    // A position past the analog list names no channel of this recording.
                    if (static_cast<std::size_t>(position) >= m_AnalogChannels.size())
                        continue;
                    CAnalogChannel& channel = *m_AnalogChannels[static_cast<std::size_t>(position)];
                    const double factor = DoubleAt(At(record, 40 + 8 * static_cast<std::size_t>(k)));
                    const double offset = DoubleAt(At(record, 120 + 8 * static_cast<std::size_t>(k)));
                    // A NaN or infinity in the file is passed over and the channel keeps its
                    // present value.
                    if (std::isfinite(factor))
                        channel.SetFactor(factor);
                    if (std::isfinite(offset))
                        channel.SetOffset(offset);
                    channel.SetSampleOffset(recordSize == ROW_SIZE
                                                ? Int32At(At(record, 200 + 4 * static_cast<std::size_t>(k)))
                                                : 0);
                    view->Add(&channel);
                }
            }
            else if (const std::int32_t changed = Int32At(At(record, digitalAt)); changed >= 0)
            {
                if (CChannelBase* channel = Limited(m_ChangedDigitalChannels, changed))
                    view->Add(channel);
            }
            else if (const std::int32_t unchanged = Int32At(At(record, digitalAt + 4)); unchanged >= 0)
            {
                if (CChannelBase* channel = Limited(m_StaticDigitalChannels, unchanged))
                    view->Add(channel);
            }
            else if (CChannelBase* channel = Limited(m_LogicalChannels, Int32At(At(record, digitalAt + 8))))
                view->Add(channel);
            // A row for which no channel was found, such as a record with all positions at -1, is
            // dropped.
            if (!view->channels.empty())
                rows.push_back(std::move(view));
        }
        // Needed whenever the section was found, even if its length matched neither record size or
        // a read fell short, so that the search for the range starts outside it.
        if (rowsFound)
            reader.EndSection();
        // The rows are added behind those already in m_Views, which is not cleared here.
        if (complete)
            for (auto& row : rows)
                m_Views.push_back(std::move(row));

        if (ReadWhole(reader, SECTION_ROWS, SUB_RANGE, 8, bytes))
        {
            const std::int32_t first = Int32At(At(bytes, 0));
            const std::int32_t last = Int32At(At(bytes, 4));
            // A range outside the recording is not taken.
            if (first >= 0 && first <= last && static_cast<std::uint32_t>(last) < m_Reader->GetSampleCount())
            {
                m_FrozenFirst = first;
                m_FrozenLast = last;
                SetVisibleRange(first, last);
            }
        }
    }
    if (!headerAccepted)
        ShowMessage(LoadString(IDS_VIEW_SETTINGS_CORRUPT));
    reader.Close();
    // Done after colours, rows and range are set, so that applying the file does not leave the
    // workspace marked as changed.
    if (checkAccepted)
        m_WorkspaceChanged = false;
    // True means that the file could be opened, not that its contents were applied; a rejected
    // header or check also ends here.
    return true;
}
