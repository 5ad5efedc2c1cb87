/*
 * Opens a recording and turns what its reader plug-in delivers into the channels, header lines and
 * views that the viewer draws. OpenRecorderFile picks a route by extension; a route runs StartOpen
 * to drop the previous recording, LoadReaderDll to create and attach the new reader, and
 * FinishOpen to build the tree and apply the first view. The reader and the channel lists own the
 * data, while m_AllChannels, the views and the tree data only point into it, so the order of
 * teardown matters. Views, dialogs and preferences belong to the host and may be absent, in which
 * case defaults answer. Free helpers at the end do the time arithmetic and text formatting.
 */
#include "viewer/CDatenVerwaltung.h"

#include "datamodel/TextConversion.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/ProgramPaths.h"
#include "platform/Resources.h"
#include "recorder_reader/DisturbanceDataReader.h"
#include "viewer/CChannelFilterEngine.h"
#include "viewer/CChannelTreeControl.h"
#include "viewer/CViewerPreferences.h"
#include "viewer/CViewerViews.h"
#include "viewer/ValueText.h"
#include "viewer/ViewerPaths.h"
#include "viewer/ViewerStringIds.h"
#include "viewer/dt_file_object_pc.h"
#include "viewer/dt_section_file_header.h"
#include "viewer/dt_section_file_read.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <system_error>

using namespace Viewer;

namespace
{

// Answers when the host has set no views, so callers of Views() need no null check and get the
// base class's own behaviour.
class CNoViews : public CViewerViews
{
};

class CNoDialogs : public CViewerDialogs
{
};

const CViewerPreferences& DefaultPreferences()
{
    static const CViewerPreferences preferences;
    return preferences;
}

// The calendar time of a broken-down local time, daylight saving decided by the system.
std::time_t LocalCalendarTime(const std::tm& broken)
{
    // mktime rewrites its argument, so it works on a copy. Only the six date and time fields are
    // carried over; a daylight flag or weekday in the source has no influence.
    std::tm copy{};
    copy.tm_year = broken.tm_year;
    copy.tm_mon = broken.tm_mon;
    copy.tm_mday = broken.tm_mday;
    copy.tm_hour = broken.tm_hour;
    copy.tm_min = broken.tm_min;
    copy.tm_sec = broken.tm_sec;
    copy.tm_isdst = -1;
    return std::mktime(&copy);
}

// A text of a file's fixed field: up to its first NUL, as valid UTF-8.
std::string FieldText(const char* bytes, std::size_t size)
{
    // A field filled to its last byte has no NUL, and strnlen then stops at the field's size
    // instead of reading on.
    return WideToUtf8(Utf8ToWide(std::string(bytes, ::strnlen(bytes, size))));
}

} // namespace

dt_viewer_branding dt_viewer_branding::FromStrings()
{
    dt_viewer_branding branding;
    branding.companyName = LoadString(IDS_COMPANY_SHORT_NAME);
    branding.productFamily = LoadString(IDS_PRODUCT_FAMILY);
    branding.companyText = LoadString(IDS_COMPANY);
    // Without a product family the company text serves as the brand in the open dialog's filter
    // entries.
    branding.brandText = branding.productFamily.empty() ? branding.companyText : branding.productFamily;
    // The order matters: OpenDialogFilter takes the first as the disturbance, the second as the
    // start and the third as the trend recorder extension.
    branding.extensions = {LoadString(IDS_FIRST_RECORDER_EXTENSION),
                           LoadString(IDS_SECOND_RECORDER_EXTENSION),
                           LoadString(IDS_THIRD_RECORDER_EXTENSION)};
    branding.recorderPattern = LoadString(IDS_FILTER_ALL_RECORDER_PATTERN);
    return branding;
}

// The one manager of the process, built on the first call and destroyed at program end; callers
// must not delete the pointer.
CDatenVerwaltung* GetDatenVerwaltung()
{
    static CDatenVerwaltung manager;
    return &manager;
}

CDatenVerwaltung::CDatenVerwaltung()
    : m_TimeScale(std::make_unique<TimeUnitConverter>()), m_Branding(dt_viewer_branding::FromStrings())
{
    m_Libraries.SetProgramFolder(ProgramFolder());
    m_HeaderLines.fill(" ");
    MakeFonts(true);
}

// The host pointers are dropped first because ClearData asks Views() for the tree, and at program
// end the host's objects may already be gone.
CDatenVerwaltung::~CDatenVerwaltung()
{
    m_ViewsHost = nullptr;
    m_Dialogs = nullptr;
    ClearData();
}

void CDatenVerwaltung::SetViews(CViewerViews* views)
{
    m_ViewsHost = views;
}

void CDatenVerwaltung::SetDialogs(CViewerDialogs* dialogs)
{
    m_Dialogs = dialogs;
}

// Keeps the pointer without owning it; null brings the defaults back. The fonts are copies of
// preference values, so they have to be made again here.
void CDatenVerwaltung::SetPreferences(CViewerPreferences* preferences)
{
    m_Preferences = preferences;
    MakeFonts(true);
}

CViewerViews& CDatenVerwaltung::Views()
{
    static CNoViews none;
    return m_ViewsHost != nullptr ? *m_ViewsHost : none;
}

CViewerDialogs& CDatenVerwaltung::Dialogs()
{
    static CNoDialogs none;
    return m_Dialogs != nullptr ? *m_Dialogs : none;
}

const CViewerPreferences& CDatenVerwaltung::Preferences() const
{
    return m_Preferences != nullptr ? *m_Preferences : DefaultPreferences();
}

CChannelTreeControl* CDatenVerwaltung::Tree()
{
    return Views().GetTreeControl();
}

void CDatenVerwaltung::MakeFonts(bool defaultCharSet)
{
    // AttachReader hands out pointers to these elements by index: 0 for the ruler, 1 for analog
    // channels, 2 for digital and logical ones. The last one holds the print header font. Changing
    // the order changes who gets which font.
    const dt_log_font display = Preferences().GetDisplayFont();
    const dt_log_font header = Preferences().GetPrintHeadFont();
    m_Fonts = {display, display, display, header};
    if (defaultCharSet)
        for (dt_log_font& font : m_Fonts)
            font.charSet = 1;
}

// ---- Opening ----

bool CDatenVerwaltung::OpenRecorderFile(const std::string& path)
{
    // The result of this method tells whether the path was taken on, not whether it opened: a .cfg
    // whose plug-in fails still gives true, and m_FileLoaded holds the outcome. With the error
    // code, a path that cannot be examined counts as missing instead of throwing.
    std::error_code error;
    if (path.empty() || !std::filesystem::exists(path, error))
        return false;
    const std::string extension = ViewerPaths::Lower(ViewerPaths::Extension(path));
    if (extension == ".cfg")
    {
        StartOpen(path);
        // The COMTRADE plug-in receives the folder and the file name without the extension.
        m_FileLoaded = LoadReaderDll(ViewerPaths::COMTRADE_PLUGIN, ViewerPaths::WithoutExtension(path));
        FinishOpen(m_FileLoaded);
        return true;
    }
    if (extension == ".dsb")
    {
        OpenDsbFile(path);
        return true;
    }
    for (const std::string& newer : m_Branding.extensions)
    {
        // An extension left empty in the resources would become "." and match a file name ending
        // in a dot, hence the check.
        if (!newer.empty() && extension == "." + ViewerPaths::Lower(newer))
        {
            OpenWithDecoder(path);
            return true;
        }
    }
    for (const char* older : ViewerPaths::OLDER_EXTENSIONS)
    {
        if (extension == "." + ViewerPaths::Lower(older))
        {
            OpenWithDecoder(path);
            return true;
        }
    }
    return false;
}

void CDatenVerwaltung::StartOpen(const std::string& path)
{
    m_FilePath = path;
    Views().ResetViewToggles();
    ClearData();
    SetHeaderLine(0, path);
}

void CDatenVerwaltung::FinishOpen(bool loaded)
{
    m_FileLoaded = loaded;
    if (loaded)
    {
        LOG_INFO << "opened " << m_FilePath;
    }
    // The tree is built after a failure too, from the lists ClearData has emptied, so that it does
    // not keep showing the previous recording. It comes before ApplyInitialView, which refreshes
    // the colours of its items.
    BuildChannelTree();
    if (loaded)
        ApplyInitialView();
}

// Joins the arguments into one line, putting quotes back where they are needed. An argument with a
// blank or tab is quoted, and an empty one becomes "" so that it is not lost.
std::string CDatenVerwaltung::CommandLineText(const std::vector<std::string>& arguments)
{
    std::string text;
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& argument = arguments[i];
        if (i > 0)
            text += ' ';
        if (!argument.empty() && argument.find_first_of(" \t") == std::string::npos)
        {
            text += argument;
            continue;
        }
        // An option keeps its name outside the quotes: -name:a b becomes -name:"a b". If the blank
        // comes before the colon, as in -a b:c, the whole argument is quoted like a plain text.
        const std::size_t colon = argument.find(':');
        const bool option = !argument.empty() && (argument[0] == '-' || argument[0] == '/');
        if (option && colon != std::string::npos && argument.find_first_of(" \t") > colon)
            text += argument.substr(0, colon + 1) + "\"" + argument.substr(colon + 1) + "\"";
        else
            text += "\"" + argument + "\"";
    }
    return text;
}

std::string CDatenVerwaltung::BuildOptionString() const
{
    std::string options = m_CommandLine;
    options += " -companyName:\"" + GetCompanyName() + "\"";
    options += " -productFamily:\"" + GetProductFamily() + "\"";
    // The command line takes precedence over the preference. The search is for the bare name, so
    // an explicit -DisplayAnsiDeviceNumbers:0 also keeps the :1 from being appended.
    if (m_CommandLine.find("DisplayAnsiDeviceNumbers") == std::string::npos &&
        Preferences().GetDisplayAnsiDeviceNumbers())
        options += " -DisplayAnsiDeviceNumbers:1";
    return options;
}

void CDatenVerwaltung::OpenWithDecoder(const std::string& path)
{
    StartOpen(path);
    // Has to be ready before LoadReaderDll, which passes m_OptionString to the plug-in's create
    // function.
    m_OptionString = BuildOptionString();
    FinishOpen(LoadReaderDll(ViewerPaths::DECODER_PLUGIN, path));
}

// Reads the header section at the start of the file to learn its source type and version, and
// chooses the plug-in from these two. The section reader is used only for that; the plug-in opens
// the path by itself.
void CDatenVerwaltung::OpenDsbFile(const std::string& path)
{
    const CWaitCursor wait(Views());
    StartOpen(path);
    dt_file_object_pc file;
    dt_section_file_read reader;
    if (file.SetPath(Utf8ToWide(path).c_str()) != 0 || reader.Open(&file) != 0)
    {
        ShowMessage(LoadString(IDS_LOADING_FAILED));
        FinishOpen(false);
        return;
    }
    dt_section_file_header header{};
    std::uint32_t length = 0, read = 0;
    // The section must be exactly as long as the structure, and the read must deliver all of it. A
    // shorter or longer section is refused before any byte is copied into the header.
    const bool found = reader.FindSection(0, 0, &length) == 0 && length == sizeof header &&
                       reader.Read(sizeof header, &header, &read) == 0 && read == sizeof header;
    if (found)
        reader.EndSection();
    if (!found)
    {
        ShowMessage(LoadString(IDS_LOADING_FAILED));
        reader.Close();
        FinishOpen(false);
        return;
    }
    // Only these three name forms: nothing of the file's texts reaches the plug-in's name.
    std::string library;
    if (header.sourceType == 0)
        library = ViewerPaths::DSB_PLUGIN;
    else if (header.sourceType == 1)
        library = ViewerPaths::DsbFamilyPlugin(1, header.version);
    else if (header.sourceType == 3)
        library = ViewerPaths::DsbFamilyPlugin(3, header.version);
    else
        ShowMessage(
            ViewerText::Fill(LoadString(IDS_UNKNOWN_DATA_SOURCE), {std::to_string(header.sourceType)}));
    // An unknown source type leaves the name empty and falls through to the detailed message
    // below, so the user then sees two messages. The same holds when LoadReaderDll has already
    // reported its own failure.
    if (!library.empty() && LoadReaderDll(library, path))
    {
        reader.Close();
        FinishOpen(true);
        return;
    }
    ShowMessage(ViewerText::Fill(LoadString(IDS_LOADING_FAILED_DETAILS),
                                 {FieldText(header.identification, sizeof header.identification),
                                  FieldText(header.date, sizeof header.date),
                                  std::to_string(header.sourceType), std::to_string(header.version)}));
    ClearData();
    reader.Close();
    FinishOpen(false);
}

// Loads the plug-in, lets it create a reader for the path and attaches it. The current reader is
// replaced only once a new one exists; the failures before that point return false and leave
// m_Reader as it was.
bool CDatenVerwaltung::LoadReaderDll(const std::string& libraryName, const std::string& readerPath)
{
    std::string error;
    ReaderLibraryCache::Handle handle = m_Libraries.Load(libraryName, error);
    if (handle == nullptr)
    {
        LOG_WARNING << "reader plug-in " << libraryName << " not loaded: " << error;
        ShowMessage(ViewerText::Fill(LoadString(IDS_READER_LIBRARY_NEEDED), {libraryName}));
        return false;
    }
    // Noted before the reader exists: AttachReader takes this library as the creator when it is
    // given a reader that is not yet m_Reader.
    m_CurrentLibrary = handle;
    const CreateDisturbanceDataReaderInstanceFunction create = ReaderLibraryCache::CreateFunction(handle);
    if (create == nullptr)
        return false;
    DisturbanceDataReader* reader = nullptr;
    const std::u16string path = Utf8ToWide(readerPath);
    const std::u16string options = Utf8ToWide(m_OptionString);
    bool created = false;
    // The plug-in's code may throw types unknown here, so everything is caught and treated like a
    // refused file.
    try
    {
        created = create(&reader, path.c_str(), m_Language.c_str(), options.c_str());
    }
    catch (...)
    {
        LOG_ERROR << "reader plug-in " << libraryName << " failed on " << readerPath;
        created = false;
    }
    if (!created || reader == nullptr)
    {
        ShowMessage(LoadString(IDS_LOADING_FAILED));
        return false;
    }
    // The old reader must go first, while m_ReaderLibrary still names the library that made it.
    // FreeReader clears both fields, so the new pair is set afterwards; AttachReader then finds
    // its argument already in m_Reader and does not free it.
    FreeReader();
    m_Reader = reader;
    m_ReaderLibrary = handle;
    // A failure here does not fail the open: the channels built up to that point stay and the
    // recording is shown with them.
    if (AttachReader(reader) != 0)
    {
        LOG_WARNING << "not every channel of " << readerPath << " could be shown";
    }
    Views().AddFileToRecentList(m_FilePath);
    Views().ResetViewToggles();
    if (Views().HasCurveView())
        Views().SetDocumentTitle(std::filesystem::path(m_FilePath).filename().string());
    return true;
}

// Gives the reader back to the plug-in that created it, through that library's own free function,
// because the object was allocated there. Without a reader the channel lists are left alone.
void CDatenVerwaltung::FreeReader()
{
    if (m_Reader != nullptr)
    {
        // Ruler and channels wrap the reader's channels: they go first.
        m_AllChannels.clear();
        m_Ruler.reset();
        m_AnalogChannels.clear();
        m_ChangedDigitalChannels.clear();
        m_StaticDigitalChannels.clear();
        m_LogicalChannels.clear();
        if (const FreeDisturbanceDataReaderInstanceFunction free =
                ReaderLibraryCache::FreeFunction(m_ReaderLibrary))
            free(m_Reader);
    }
    m_Reader = nullptr;
    m_ReaderLibrary = nullptr;
}

// Builds the ruler and one channel object for each channel the reader returns. Gives 0 on success,
// and -1 for a null reader or when memory runs out.
int CDatenVerwaltung::AttachReader(DisturbanceDataReader* reader)
{
    if (reader != m_Reader)
    {
        ReaderLibraryCache::Handle creator = m_CurrentLibrary;
        FreeReader();
        m_Reader = reader;
        m_ReaderLibrary = creator;
    }
    m_Redraw = true;
    if (reader == nullptr)
        return -1;
    // Rows and tree data of channels made before would outlive them.
    ForgetChannelReferences();
    try
    {
        // m_AllChannels holds plain pointers into the lists below, so it is emptied before their
        // owners are. It is filled again with the ruler first, then analog, digital and logical
        // channels in the reader's order.
        m_AllChannels.clear();
        m_AnalogChannels.clear();
        m_ChangedDigitalChannels.clear();
        m_StaticDigitalChannels.clear();
        m_LogicalChannels.clear();
        m_Ruler = std::make_unique<CRuler>(reader, this);
        m_Ruler->SetFont(&m_Fonts[0]);
        m_AllChannels.push_back(m_Ruler.get());
        // The times come before the header lines, because BuildHeaderLines writes the trigger time
        // when the reader has no date text of its own.
        ReadRecordTimes();
        BuildHeaderLines();
        auto setUp =
            [this](CChannelBase& channel, GenericChannelReader* readerChannel, const dt_log_font* font)
        {
            // A channel without metadata is drawn in colour 0, which is black.
            const ChannelMetadataReader* metadata = readerChannel->GetMetadata();
            channel.SetColours(metadata != nullptr ? static_cast<COLORREF>(metadata->GetColour()) : 0);
            channel.SetFont(font);
            // Counts up across all channel kinds. After ClearData the first channel gets 1; the
            // ruler gets no number here, and a channel the reader returns as null uses none up.
            channel.SetId(++m_ChannelCounter);
            m_AllChannels.push_back(&channel);
        };
        // A channel without a unit text shows an empty unit; every channel is built.
        for (int i = 0; i < reader->GetAnalogChannelCount(); ++i)
        {
            AnalogChannelReader* channel = reader->GetAnalogChannel(i);
            if (channel == nullptr)
                continue;
            // Each channel is held by a unique_ptr, so it keeps its address when the list grows
            // and the pointer setUp stores in m_AllChannels stays valid.
            m_AnalogChannels.push_back(std::make_unique<CAnalogChannel>(channel, this));
            setUp(*m_AnalogChannels.back(), channel, &m_Fonts[1]);
        }
        for (int i = 0; i < reader->GetDigitalChannelCount(); ++i)
        {
            DigitalChannelReader* channel = reader->GetDigitalChannel(i);
            if (channel == nullptr)
                continue;
            // A digital channel with no or one transition counts as static, one with two or more
            // as changed. ApplyDigitalFilters offers only the changed ones to the filters.
            auto& list =
                channel->GetTransitionCount() > 1 ? m_ChangedDigitalChannels : m_StaticDigitalChannels;
            list.push_back(std::make_unique<CDigitalChannel>(channel, this));
            setUp(*list.back(), channel, &m_Fonts[2]);
        }
        for (int i = 0; i < reader->GetLogicalChannelCount(); ++i)
        {
            LogicalChannelReader* channel = reader->GetLogicalChannel(i);
            if (channel == nullptr)
                continue;
            m_LogicalChannels.push_back(std::make_unique<CLogicalChannel>(channel, this));
            setUp(*m_LogicalChannels.back(), channel, &m_Fonts[2]);
        }
    }
    catch (const std::bad_alloc&)
    {
        LOG_ERROR << "out of memory while building the channels";
        return -1;
    }
    ResetVisibleRange();
    m_StretchLeft = m_FirstVisible;
    m_StretchRight = m_LastVisible;
    return 0;
}

// Drops everything that points at channels or tree data without owning the channels. ClearData
// calls it before FreeReader, so that no row or tree item is left pointing at a deleted channel.
void CDatenVerwaltung::ForgetChannelReferences()
{
    m_Views.clear();
    // The control's items point at the tree data: they go first.
    if (CChannelTreeControl* tree = Tree())
        tree->DeleteAllItems();
    m_TreeData.clear();
    m_DisplayedItem = 0;
    m_ReferenceChannel = nullptr;
    m_PopupEntry.reset();
    m_Dragged.clear();
}

// Ends every drag, selection and stretch in progress and forgets zoom steps and row rectangles,
// since they describe the recording that is going away.
void CDatenVerwaltung::ResetDisplayState()
{
    m_TotalHeight = 50;
    m_ZoomStack.clear();
    m_AxisStretching = false;
    m_DraggedSlider = 0;
    m_Selecting = false;
    m_Panning = false;
    m_DraggingMarker = false;
    m_RowRectangles.clear();
    m_Redraw = true;
    DeletePrinterFonts();
    m_PrintAreas.clear();
}

void CDatenVerwaltung::ClearData()
{
    ResetDisplayState();
    m_HeaderLines.fill(" ");
    ForgetChannelReferences();
    // Channel numbers start at 1 again for the next recording.
    m_ChannelCounter = 0;
    // The reader goes with its channels: a failed open leaves no reader of the recording before.
    FreeReader();
    // FreeReader empties the lists only when there is a reader, so they are cleared here for the
    // case without one.
    m_AllChannels.clear();
    m_Ruler.reset();
    m_AnalogChannels.clear();
    m_ChangedDigitalChannels.clear();
    m_StaticDigitalChannels.clear();
    m_LogicalChannels.clear();
    m_FileLoaded = false;
    // A last sample before the first means an empty range; CCurvePoints::Build produces no points
    // for such a pair.
    m_FirstVisible = 0;
    m_LastVisible = -1;
}

// Takes start and trigger time from the reader and derives a missing one from the other. The time
// of the first sample links them: it is counted from the trigger, so start is trigger plus offset.
// With the trigger at 12:00:00 and 50 ms and a first sample at -200 ms, the start is 11:59:59 and
// 850 ms.
void CDatenVerwaltung::ReadRecordTimes()
{
    std::tm broken{};
    double milliseconds = 0.0;
    const bool hasStart = m_Reader->GetStartTime(broken, milliseconds);
    if (hasStart)
    {
        m_StartTime = LocalCalendarTime(broken);
        m_StartMilliseconds = milliseconds;
    }
    // Cleared so that nothing of the start time can remain in the fields of the trigger time.
    broken = {};
    milliseconds = 0.0;
    const bool hasTrigger = m_Reader->GetTriggerTime(broken, milliseconds);
    if (hasTrigger)
    {
        m_TriggerTime = LocalCalendarTime(broken);
        m_TriggerMilliseconds = milliseconds;
    }
    // A recording without samples has no offset, so a derived time equals the known one.
    const double offset = m_Reader->GetSampleCount() > 0 ? m_Reader->GetSampleTime(0) : 0.0;
    if (!hasStart && !hasTrigger)
    {
        // With neither time known, both become midnight local time on 1 January 1980; tm_year
        // counts from 1900 and tm_mon from 0.
        std::tm start{};
        start.tm_year = 80;
        start.tm_mon = 0;
        start.tm_mday = 1;
        m_StartTime = m_TriggerTime = LocalCalendarTime(start);
        m_StartMilliseconds = m_TriggerMilliseconds = 0.0;
    }
    else if (!hasTrigger)
        AddMillisecondOffset(m_StartTime, m_StartMilliseconds, -offset, m_TriggerTime, m_TriggerMilliseconds);
    else if (!hasStart)
        AddMillisecondOffset(m_TriggerTime, m_TriggerMilliseconds, offset, m_StartTime, m_StartMilliseconds);
}

// Moves a time, kept as whole seconds plus milliseconds, by an offset in milliseconds. If the
// source milliseconds lie from 0 to below 1000, so do the results, because the remainder is below
// one second and a single carry or borrow is enough.
void AddMillisecondOffset(std::time_t sourceTime, double sourceMilliseconds, double offset, std::time_t& time,
                          double& milliseconds)
{
    // NaN and infinity leave the time unchanged; converting them to whole seconds would be
    // undefined behaviour.
    if (offset == 0.0 || std::isnan(offset) || !std::isfinite(offset))
    {
        time = sourceTime;
        milliseconds = sourceMilliseconds;
        return;
    }
    const double magnitude = std::fabs(offset);
    const double seconds = std::trunc(magnitude / 1000.0);
    const auto whole = static_cast<std::time_t>(seconds);
    if (offset < 0)
    {
        time = sourceTime - whole;
        // For 5 s and 200 ms with offset -1500, one whole second leaves 4 s and 200 - 500 = -300
        // ms. Borrowing a second gives 3 s and 700 ms.
        milliseconds = sourceMilliseconds - (magnitude - seconds * 1000.0);
        if (milliseconds < 0)
        {
            time -= 1;
            milliseconds += 1000.0;
        }
    }
    else
    {
        time = sourceTime + whole;
        // For 5 s and 900 ms with offset 2300, two whole seconds give 7 s and 1200 ms, and the
        // carry makes it 8 s and 200 ms.
        milliseconds = sourceMilliseconds + (offset - seconds * 1000.0);
        if (milliseconds >= 1000.0)
        {
            time += 1;
            milliseconds -= 1000.0;
        }
    }
}

void CDatenVerwaltung::BuildHeaderLines()
{
    FileMetadataReader* header = m_Reader->GetMetadataReader();
    if (header == nullptr)
        return;
    // A missing text becomes an empty line, and the round trip through UTF-16 yields valid UTF-8
    // whatever the reader delivered.
    auto text = [](const char* value)
    { return value != nullptr ? WideToUtf8(Utf8ToWide(value)) : std::string(); };
    SetHeaderLine(0, text(header->GetFilePath()));
    SetHeaderLine(2, text(header->GetDeviceText()));
    std::string dateTime = text(header->GetDateTimeText());
    if (dateTime.empty())
        dateTime = ViewerText::Fill(
            LoadString(IDS_TRIGGER_TIME_STAMP),
            {FormatDateTime(m_TriggerTime, 0.0, "%c", ""), ValueText::General(m_TriggerMilliseconds)});
    SetHeaderLine(3, dateTime);
    for (std::uint16_t i = 0; i < 3; ++i)
        SetHeaderLine(4 + i, text(header->GetInfoLine(i)));
}

bool CDatenVerwaltung::SetHeaderLine(int index, const std::string& text)
{
    if (index < 0 || index >= HEADER_LINES)
        return false;
    m_HeaderLines[static_cast<std::size_t>(index)] = text;
    return true;
}

const std::string& CDatenVerwaltung::GetHeaderLine(int index) const
{
    // Static, so that the reference returned for an index out of range stays valid after the call.
    static const std::string none;
    return index >= 0 && index < HEADER_LINES ? m_HeaderLines[static_cast<std::size_t>(index)] : none;
}

// Restores the saved view if there is one, otherwise lets the configured filters make the views,
// and then resets range and zoom. The views must exist before RebuildDisplayedGroup is called.
void CDatenVerwaltung::ApplyInitialView()
{
    bool loaded = false;
    try
    {
        // If this throws, loaded stays false and the recording opens with the automatic display,
        // as it would without saved settings.
        loaded = LoadViewSettings();
    }
    catch (const std::exception& exception)
    {
        LOG_ERROR << "view settings not loaded: " << exception.what();
    }
    const CViewerPreferences& preferences = Preferences();
    if (!loaded && preferences.GetAutomaticDisplay())
    {
        // 1 selects the user's own filters; every other value falls back to the default ones.
        const bool user = preferences.GetFilterSet() == 1;
        ApplyAnalogFilters(user ? preferences.GetUserAnalogFilter() : preferences.GetDefaultAnalogFilter());
        ApplyDigitalFilters(user ? preferences.GetUserDigitalFilter()
                                 : preferences.GetDefaultDigitalFilter());
    }
    RebuildDisplayedGroup(0);
    ResetVisibleRange();
    m_ZoomX = m_ZoomY = 1.0;
    if (m_Preferences != nullptr)
        m_Preferences->ResetDisplayFactors();
    // Set even for a view just opened: unless the flag is cleared in between, the next
    // ShowOpenDialog goes through FreezeAsConfigured although the user has changed nothing.
    m_WorkspaceChanged = true;
    m_Redraw = true;
    m_ZoomPending = true;
    m_ZoomStack.clear();
    Views().RepaintCurveView();
    if (CChannelTreeControl* tree = Tree())
        tree->RefreshItemColours();
    Views().RepaintRulerView();
    SetTimeAxis(m_TimeAxis);
}

// Each non-empty group of names the engine returns becomes one view, added behind the existing
// ones. Without an engine no view is made.
void CDatenVerwaltung::ApplyFilters(const std::string& filterText, const std::vector<CChannelBase*>& channels)
{
    if (m_FilterEngine == nullptr)
        return;
    std::vector<std::string> names;
    names.reserve(channels.size());
    for (const CChannelBase* channel : channels)
        names.push_back(channel->GetName());
    for (const std::vector<std::string>& group : m_FilterEngine->Match(filterText, names))
    {
        if (group.empty())
            continue;
        auto view = std::make_unique<ChannelView>();
        for (const std::string& name : group)
        {
            // The engine works on names only, so each is looked up again. Of several channels with
            // the same name the first in the list is taken, and a name not found is skipped.
            const auto found =
                std::find_if(channels.begin(), channels.end(),
                             [&](const CChannelBase* channel) { return channel->GetName() == name; });
            if (found != channels.end())
                view->Add(*found);
        }
        m_Views.push_back(std::move(view));
    }
}

void CDatenVerwaltung::ApplyAnalogFilters(const std::string& filterText)
{
    std::vector<CChannelBase*> channels;
    for (const auto& channel : m_AnalogChannels)
        channels.push_back(channel.get());
    ApplyFilters(filterText, channels);
}

void CDatenVerwaltung::ApplyDigitalFilters(const std::string& filterText)
{
    std::vector<CChannelBase*> channels;
    for (const auto& channel : m_ChangedDigitalChannels)
        channels.push_back(channel.get());
    ApplyFilters(filterText, channels);
}

// Expects the extension with its dot, in any case: ".CFG" is supported, "cfg" is not.
bool CDatenVerwaltung::IsSupportedFile(const std::string& extension) const
{
    const std::string lower = ViewerPaths::Lower(extension);
    if (lower == ".cfg" || lower == ".dsb")
        return true;
    for (const std::string& newer : m_Branding.extensions)
        if (!newer.empty() && lower == "." + ViewerPaths::Lower(newer))
            return true;
    return false;
}

// The result tells whether the preference holds a known value, not whether something was saved:
// "never" and a "no" from the user give true as well.
bool CDatenVerwaltung::FreezeAsConfigured()
{
    switch (Preferences().GetSaveViewSettings())
    {
    case CViewerPreferences::SN_NEVER:
        return true;
    case CViewerPreferences::SN_AUTOMATIC:
        SaveViewSettings();
        return true;
    case CViewerPreferences::SN_ASK:
        if (ShowMessage(LoadString(IDS_FREEZE_VIEW), MessageButtons::yes_no, MessageIcon::question) ==
            MessageAnswer::yes)
            SaveViewSettings();
        return true;
    default:
        return false;
    }
}

bool CDatenVerwaltung::AskFreezeView()
{
    const int mode = Preferences().GetSaveViewSettings();
    // Relies on SN_NEVER being the lowest and SN_ASK the highest of the settings. An unknown value
    // gives false even when nothing has changed.
    if (mode < CViewerPreferences::SN_NEVER || mode > CViewerPreferences::SN_ASK)
        return false;
    if (m_WorkspaceChanged)
        FreezeAsConfigured();
    return true;
}

// Unlike AskFreezeView, this acts whether or not the workspace has changed.
void CDatenVerwaltung::OfferFreezeView()
{
    FreezeAsConfigured();
}

std::string CDatenVerwaltung::ViewSettingsPath(const std::string& recordingPath) const
{
    const std::string extension = ViewerPaths::Lower(ViewerPaths::Extension(recordingPath));
    bool known = extension == ".dsb" || extension == ".cfg";
    for (const std::string& newer : m_Branding.extensions)
        known = known || (!newer.empty() && extension == "." + ViewerPaths::Lower(newer));
    for (const char* older : ViewerPaths::OLDER_EXTENSIONS)
        known = known || extension == "." + ViewerPaths::Lower(older);
    // The settings lie beside the recording: fault.dsb gives fault.snp. Recordings in one folder
    // that differ only in their extension therefore share one file. An unknown extension gives an
    // empty path.
    return known ? ViewerPaths::WithoutExtension(recordingPath) + ".snp" : std::string();
}

bool CDatenVerwaltung::ViewSettingsFileExists(const std::string& recordingPath) const
{
    const std::string path = ViewSettingsPath(recordingPath);
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// Builds the filter text with the entries for the last used extension in front, so that the kind
// of file opened last heads the list. With any other last extension, a combined entry for all
// recorder files leads.
std::string CDatenVerwaltung::OpenDialogFilter() const
{
    const std::string brand = m_Branding.brandText;
    const auto& ext = m_Branding.extensions;
    auto entry = [](std::uint32_t id, const std::string& name, const std::string& extension) {
        // The extension is passed twice, once for the text the user reads and once for the pattern
        // the dialog applies.
        return ViewerText::Fill(LoadString(id), {name, extension, extension});
    };
    const std::string disturbance = entry(IDS_FILTER_DISTURBANCE, brand, ext[0]);
    const std::string start = entry(IDS_FILTER_START_RECORDER, brand, ext[1]);
    const std::string trend = entry(IDS_FILTER_TREND_RECORDER, brand, ext[2]);
    const std::string olderDisturbance = entry(IDS_FILTER_DISTURBANCE, "Tormalyn", "TmlDr");
    const std::string olderTrend = entry(IDS_FILTER_TREND_RECORDER, "Tormalyn", "TmlTr");
    const std::string older = olderDisturbance + olderTrend;
    const std::string dsb = LoadString(IDS_FILTER_DSB);
    const std::string cfg = LoadString(IDS_FILTER_CFG);
    const bool restricted = m_Branding.restricted;
    auto unless = [restricted](const std::string& text) { return restricted ? std::string() : text; };
    // Kept without its dot by ShowOpenDialog, so the comparisons below have none. The checks for
    // an empty extension keep an empty last one from matching an unset resource and missing the
    // combined entry.
    const std::string last = ViewerPaths::Lower(m_LastExtension);
    std::string filter;
    if (last == "dsb")
        filter = unless(dsb) + cfg + disturbance + start + trend + unless(older);
    else if (last == "cfg")
        filter = cfg + disturbance + start + trend + unless(older + dsb);
    else if (!ext[0].empty() && last == ViewerPaths::Lower(ext[0]))
        filter = disturbance + start + trend + unless(older + dsb) + cfg;
    else if (!ext[1].empty() && last == ViewerPaths::Lower(ext[1]))
        filter = start + disturbance + trend + unless(older + dsb) + cfg;
    else if (!ext[2].empty() && last == ViewerPaths::Lower(ext[2]))
        filter = trend + disturbance + start + unless(older + dsb) + cfg;
    else if (last == "tmldr")
        filter = unless(older) + disturbance + start + trend + unless(dsb) + cfg;
    else if (last == "tmltr")
        filter = olderTrend + olderDisturbance + disturbance + start + trend + dsb + cfg;
    else
    {
        const std::string pattern =
            restricted
                ? ViewerText::Fill(m_Branding.recorderPattern,
                                   {ext[0], ext[1], ext[2], ext[0], ext[1], ext[2]})
                : ViewerText::Fill(m_Branding.recorderPattern, {ext[0], ext[1], ext[2], "TmlDr", "TmlTr",
                                                                ext[0], ext[1], ext[2], "TmlDr", "TmlTr"});
        filter = LoadString(IDS_FILTER_ALL_RECORDER_FILES) + " " + pattern + disturbance + start + trend +
                 unless(older + dsb) + cfg;
    }
    // The dialog's filter format separates text and pattern by a bar and ends with two.
    return filter + LoadString(IDS_FILTER_ALL_FILES) + " (*.*)|*.*||";
}

void CDatenVerwaltung::ShowOpenDialog()
{
    // Done before the dialog, while the old views still exist; OpenRecorderFile clears them. It
    // therefore also happens when the user then cancels.
    if (m_WorkspaceChanged)
        FreezeAsConfigured();
    std::string path;
    if (!Dialogs().ShowOpenDialog(LoadString(IDS_OPEN_DISTURBANCE_FILE), OpenDialogFilter(), path) ||
        path.empty())
        return;
    Views().HideTimeSlider();
    const std::string extension = ViewerPaths::Extension(path);
    // Remembered without the dot, and also when the file then cannot be opened.
    m_LastExtension = extension.empty() ? std::string() : extension.substr(1);
    OpenRecorderFile(path);
}

// ---- Text helpers ----

std::string FormatDateTime(std::time_t time, double milliseconds, const std::string& pattern,
                           const std::string& millisecondsPattern)
{
    std::tm local{};
    if (::localtime_r(&time, &local) == nullptr)
        return {};
    char buffer[129];
    const std::size_t length = std::strftime(buffer, sizeof buffer, pattern.c_str(), &local);
    // strftime gives 0 when the result does not fit into the buffer, whose content is then
    // unspecified, so the text becomes empty instead.
    std::string text = length > 0 || pattern.empty() ? std::string(buffer, length) : std::string();
    if (millisecondsPattern.empty())
        return text;
    // The one number of the pattern: "%[0][width][.decimals]f", with a point.
    const std::size_t percent = millisecondsPattern.find('%');
    const std::size_t conversion = millisecondsPattern.find('f', percent);
    // A pattern without a number, such as " ms", is appended as it stands.
    if (percent == std::string::npos || conversion == std::string::npos)
        return text + millisecondsPattern;
    // For " %06.2f ms" this is "06.2": fill with zeros, width 6, two decimals. The value 7.5 then
    // gives " 007.50 ms".
    const std::string spec = millisecondsPattern.substr(percent + 1, conversion - percent - 1);
    const bool zeros = !spec.empty() && spec[0] == '0';
    const std::size_t point = spec.find('.');
    const int width = std::atoi(spec.substr(0, point).c_str());
    // Six decimals without a point in the pattern, as printf does.
    const int decimals = point == std::string::npos ? 6 : std::atoi(spec.substr(point + 1).c_str());
    std::string number = ValueText::Fixed(milliseconds, decimals);
    if (static_cast<int>(number.size()) < width)
    {
        const std::size_t fill = static_cast<std::size_t>(width) - number.size();
        // Zeros go behind the sign, so "-7.50" at width 7 becomes "-007.50"; blanks go in front of
        // it.
        const bool negative = !number.empty() && number[0] == '-';
        if (zeros)
            number.insert(negative ? 1 : 0, fill, '0');
        else
            number.insert(0, fill, ' ');
    }
    return text + millisecondsPattern.substr(0, percent) + number +
           millisecondsPattern.substr(conversion + 1);
}

// With utf8 the text only has broken sequences replaced. Otherwise each character up to U+00FF
// becomes the byte of the same value and any other a question mark: U+00E9 gives the byte E9,
// U+20AC gives '?'.
std::string ToNarrowText(const std::string& text, bool utf8)
{
    if (utf8)
        return WideToUtf8(Utf8ToWide(text));
    std::string narrow;
    const std::u16string wide = Utf8ToWide(text);
    for (std::size_t i = 0; i < wide.size(); ++i)
    {
        const char16_t unit = wide[i];
        // A surrogate pair is one character above U+00FF.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
            wide[i + 1] <= 0xDFFF)
            ++i;
        // unit still holds the first half of a skipped pair, so the pair yields a single '?'. A
        // surrogate without its partner gives one as well.
        narrow += unit <= 0xFF ? static_cast<char>(unit) : '?';
    }
    return narrow;
}
