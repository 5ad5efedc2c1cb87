#pragma once

// The viewer's data manager: everything that belongs to the recording on screen. It opens a
// recording through the reader plug-in its extension names, wraps the reader's channels in the
// viewer's channel objects, keeps the record times and header lines, the channel tree's data, the
// displayed rows and the visible range, freezes a view into a view-settings file beside the
// recording and applies it again, and writes the ASCII, Look and COMTRADE exports. It reaches the
// windows only through CViewerViews, CViewerDialogs, CViewerPreferences and CChannelFilterEngine,
// so that it runs without any window (the export program, the tests).
//
// Its operations lie in four files: opening (this one's .cpp), the channel set and tree
// (_Channels), the view settings (_ViewSettings) and the exports (_Export).

#include "viewer/CAnalogChannel.h"
#include "viewer/CDigitalChannel.h"
#include "viewer/CLogicalChannel.h"
#include "viewer/CRuler.h"
#include "viewer/CTreeDragDropBase.h"
#include "viewer/CViewerDialogs.h"
#include "viewer/ChannelView.h"
#include "viewer/DisturbanceViewpane.h"
#include "viewer/ReaderLibraryCache.h"
#include "viewer/TimeAxisScale.h"
#include "viewer/dt_tree_data.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CChannelFilterEngine;
class CChannelTreeControl;
class CViewerPreferences;
class CViewerViews;
class DisturbanceDataReader;
class dt_section_file_write;

// The company and product texts, the recorder file extensions and their dialog pattern of the
// program (strings 181, 61501, 177, 133, 135, 142 and 149, which an OEM library may replace), and
// whether an OEM library is in use, which shortens the open dialog's filters.
struct dt_viewer_branding
{
    std::string companyName;
    std::string productFamily;
    std::string companyText;
    std::string brandText; // the product family, else the company text
    std::array<std::string, 3> extensions;
    std::string recorderPattern;
    bool restricted = false;

    static dt_viewer_branding FromStrings();
};

// One saved zoom state: the curve view's scroll position and the display factors before a zoom.
struct dt_zoom
{
    std::int32_t scrollX = 0;
    std::int32_t scrollY = 0;
    double horizontal = 1.0;
    double vertical = 1.0;
};

// The layout of one printed page, in the printer's units.
struct dt_print_areas
{
    int firstRow = 0;
    int lastRow = 0;
    int left = 0;
    int right = 0;
    std::array<int, 8> headerPositions{};
    std::array<int, 2> footerPositions{}; // page title, page number
    std::vector<dt_rect> rowRectangles;   // one per printed row, in order
    std::vector<int> rows;                // the displayed rows they show
    dt_rect topRuler;                     // the time rulers when the time axis is hidden
    dt_rect bottomRuler;
};

class CDatenVerwaltung : public CTreeDragDropBase, public DisturbanceViewpane
{
    // Declared first, so that it goes last: after every reader and channel its plug-ins made.
    ReaderLibraryCache m_Libraries;

public:
    static constexpr int HEADER_LINES = 8;
    // The text whose height sets the height of digital and logical rows, on screen and in print.
    static constexpr const char* ROW_TEXT = "XgÄ";

    // The commands of the channel popups, as ExecuteChannelCommand numbers them.
    enum ChannelCommand : int
    {
        COMMAND_INFO = 0,
        COMMAND_COPY = 1,
        COMMAND_COLOUR = 2,
        COMMAND_DISPLAY_FACTOR = 3,
        COMMAND_REMOVE = 4,
        COMMAND_REMOVE_ALL = 5,
        COMMAND_REMOVE_GROUP = 6,
        COMMAND_INVERT = 7,
    };

    // The menu and command ids of the popups.
    static constexpr int MENU_CHANNEL = 135;
    static constexpr int MENU_DISPLAYED_GROUP = 181;
    static constexpr int MENU_ANALOG_ROW = 182;
    static constexpr int ID_CHANNEL_INFO = 32788;
    static constexpr int ID_CHANNEL_COLOUR = 32794;
    static constexpr int ID_DISPLAY_FACTOR = 32795;
    static constexpr int ID_INVERT_DIGITAL = 32809;
    static constexpr int ID_COPY_ROW = 32784;
    static constexpr int ID_REMOVE = 32801;
    static constexpr int ID_REMOVE_ALL = 131;
    static constexpr int ID_REMOVE_GROUP = 183;

    CDatenVerwaltung();
    CDatenVerwaltung(const CDatenVerwaltung&) = delete;
    CDatenVerwaltung& operator=(const CDatenVerwaltung&) = delete;
    // Frees the reader through its plug-in, then unloads every plug-in.
    ~CDatenVerwaltung() override;

    // ---- What the manager works with (not owned; null restores the defaults: no windows, the
    // default preferences, no filter engine) ----
    void SetViews(CViewerViews* views);
    void SetDialogs(CViewerDialogs* dialogs);
    // Also makes the four fonts from its display and header fonts.
    void SetPreferences(CViewerPreferences* preferences);
    void SetFilterEngine(CChannelFilterEngine* engine) { m_FilterEngine = engine; }
    // Where the reader plug-ins are loaded from; the running program's folder by default.
    void SetProgramFolder(const std::filesystem::path& folder) { m_Libraries.SetProgramFolder(folder); }
    // The viewer's own command line, which the newer family's plug-in receives as its options.
    void SetCommandLine(const std::string& commandLine) { m_CommandLine = commandLine; }
    void SetCommandLine(const std::vector<std::string>& arguments)
    {
        m_CommandLine = CommandLineText(arguments);
    }
    // The arguments as one text: separated by blanks, each one item, an argument that holds a
    // blank in double quotation marks ("-key:value" with the value quoted).
    static std::string CommandLineText(const std::vector<std::string>& arguments);
    void SetBranding(const dt_viewer_branding& branding) { m_Branding = branding; }
    const dt_viewer_branding& GetBranding() const { return m_Branding; }

    // ---- Opening ----
    void ShowOpenDialog();
    // True when the file exists, its extension is one of the viewer's and the open was attempted.
    bool OpenRecorderFile(const std::string& path);
    void OpenWithDecoder(const std::string& path);
    void OpenDsbFile(const std::string& path);
    // Loads (or takes from the cache) the plug-in and creates a reader for the path; true when it
    // was attached.
    bool LoadReaderDll(const std::string& libraryName, const std::string& readerPath);
    // 0, or -1 when a channel object could not be made.
    int AttachReader(DisturbanceDataReader* reader);
    void ClearData();
    void ReadRecordTimes();
    void BuildHeaderLines();
    bool SetHeaderLine(int index, const std::string& text) override;
    const std::string& GetHeaderLine(int index) const;
    std::string GetLanguage() const override { return m_Language; }
    void SetLanguage(const std::string& language) override { m_Language = language; }
    std::string GetCompanyText() const override { return m_Branding.companyText; }
    std::string GetCompanyName() const override { return m_Branding.companyName; }
    std::string GetProductFamily() const override { return m_Branding.productFamily; }
    const std::string& GetOptionString() const { return m_OptionString; }
    void ApplyInitialView();
    void ApplyAnalogFilters(const std::string& filterText);
    void ApplyDigitalFilters(const std::string& filterText);
    // For a dropped file: ".cfg", ".dsb" and the newer family's extensions, in any case.
    bool IsSupportedFile(const std::string& extension) const;
    // Leaving a changed workspace; false only for an unknown preference value.
    bool AskFreezeView();
    bool IsWorkspaceChanged() const { return m_WorkspaceChanged; }
    void SetWorkspaceChanged(bool changed) { m_WorkspaceChanged = changed; }
    void OfferFreezeView();
    const std::string& GetLastExtension() const { return m_LastExtension; }
    void SetLastExtension(const std::string& extension) { m_LastExtension = extension; }
    // The view-settings file of the recording: its path with the extension replaced by ".snp";
    // empty for a path without one of the viewer's recording extensions.
    std::string ViewSettingsPath(const std::string& recordingPath) const;
    bool ViewSettingsFileExists(const std::string& recordingPath) const;

    bool IsFileLoaded() const { return m_FileLoaded; }
    const std::string& GetFilePath() const { return m_FilePath; }
    // The recording's path, beside which its view settings lie; the open sets it.
    void SetFilePath(const std::string& path) { m_FilePath = path; }
    DisturbanceDataReader* GetReader() const { return m_Reader; }
    std::time_t GetStartTime() const { return m_StartTime; }
    double GetStartMilliseconds() const { return m_StartMilliseconds; }
    std::time_t GetTriggerTime() const { return m_TriggerTime; }
    double GetTriggerMilliseconds() const { return m_TriggerMilliseconds; }
    bool GetRedraw() const { return m_Redraw; }
    void SetRedraw(bool redraw) { m_Redraw = redraw; }
    // The fonts of the ruler, the analog channels, the digital and logical channels and the header.
    const dt_log_font& GetFont(int index) const { return m_Fonts[static_cast<std::size_t>(index)]; }
    int GetStretchLeft() const { return m_StretchLeft; }
    int GetStretchRight() const { return m_StretchRight; }

    // ---- Channels, tree and displayed rows ----
    const std::vector<CChannelBase*>& GetAllChannels() const { return m_AllChannels; }
    const std::vector<std::unique_ptr<CAnalogChannel>>& GetAnalogChannels() const { return m_AnalogChannels; }
    const std::vector<std::unique_ptr<CDigitalChannel>>& GetChangedDigitalChannels() const
    {
        return m_ChangedDigitalChannels;
    }
    const std::vector<std::unique_ptr<CDigitalChannel>>& GetStaticDigitalChannels() const
    {
        return m_StaticDigitalChannels;
    }
    const std::vector<std::unique_ptr<CLogicalChannel>>& GetLogicalChannels() const
    {
        return m_LogicalChannels;
    }
    CRuler* GetRuler() const { return m_Ruler.get(); }
    const std::vector<std::unique_ptr<ChannelView>>& GetViews() const { return m_Views; }
    // Appends a displayed row (the drop of channels into the curve area, the filters).
    void AddView(std::unique_ptr<ChannelView> view);
    CChannelBase* GetReferenceChannel() const { return m_ReferenceChannel; }
    TreeItem GetDisplayedGroupItem() const { return m_DisplayedItem; }

    void BuildChannelTree();
    void RebuildDisplayedGroup(TreeItem item = 0);
    void RemoveDisplayedEntry(dt_tree_data entry);
    bool RemoveAnalogFromRow(CChannelBase* channel, int row);
    void ExecuteChannelCommand(int command);
    // The command number of a popup menu item's id; -1 for another id.
    static int ChannelCommandOf(int menuId);
    bool GetRowText(int row, std::string& text) const;
    // The index in the changed digital list, else in the static list, else -1.
    int GetDigitalChannelIndex(const CChannelBase* channel) const;
    // The extremes of the valid values of analog channel index (counted after the ruler); false,
    // with both 0, when it has none.
    bool GetAnalogRange(int index, double& minimum, double& maximum);
    void RemoveCaretSelection();
    void FillExportChannelList(dt_export_dialog& dialog) const;
    void RefreshMeasuredValuesList();

    // CTreeDragDropBase
    bool BeginDrag(TreeItem item) override;
    bool MayDrop(TreeItem, TreeItem) override { return false; }
    void Drop(TreeItem dragged, TreeItem) override { m_DroppedItem = dragged; }
    bool PartnerKeepsCapture() override { return true; }
    void SetDragging(bool dragging) override;
    void RememberItem(TreeItem) override {}
    bool BuildTreePopupMenu(dt_popup_menu& menu, TreeItem item) override;
    COLORREF GetItemColour(TreeItem item) override;
    void RemoveSelected(TreeItem item) override;
    void RemoveGroup(TreeItem item) override;
    void RemoveChildren(TreeItem item) override;
    void RemoveTreeGroup(TreeItem item) override;
    void RemoveSelectedChildren() override;
    const std::vector<dt_tree_data>& GetDraggedEntries() const { return m_Dragged; }
    bool IsDragging() const { return m_Dragging; }

    // DisturbanceViewpane
    void SetVisibleRange(int first, int last) override;
    void ResetVisibleRange() override;
    int GetFirstVisible() override { return m_FirstVisible; }
    int GetLastVisible() override { return m_LastVisible; }
    int TimeToSample(double ms) override;
    TimeAxisScale& GetTimeScale() override { return m_TimeScale; }
    int GetPlotWidth() override { return m_TimeScale.GetPlotWidth(); }
    void ConfigureTimeScale(int left, int right, CCanvas* canvas) override;
    int GetLabelWidth() override { return m_TimeScale.GetLabelWidth(); }
    void ComputeLabelWidth(const std::vector<CChannelBase*>& channels, CCanvas* canvas) override;
    DisturbanceDataReader* GetDisturbanceReader() override { return m_Reader; }

    // ---- View settings ----
    void SaveViewSettings();
    bool SaveChannelViewData(dt_section_file_write& writer);
    bool LoadViewSettings();
    int GetFrozenFirst() const { return m_FrozenFirst; }
    int GetFrozenLast() const { return m_FrozenLast; }

    // ---- Curve area layout and drawing ----
    static constexpr int LEFT_MARGIN = 10;
    static constexpr int SCROLL_LIMIT = 32000;
    bool LayoutRows(CCanvas* canvas);
    void DrawCurveArea(CCanvas* canvas);
    // Draws the row at (0, 0) and gives its size; false for a row without a rectangle.
    bool RenderRow(CCanvas* canvas, int row, int& width, int& height);
    // The ruler pane with its client area.
    void DrawRuler(CCanvas* canvas, const dt_rect& client);
    dt_size GetScrollSize() const;
    int GetInitialCurveWidth() const;
    int GetCurveWidth() const;
    void SetGrid(bool on);
    void SetSamplePoints(bool on);
    void SetTimeAxis(bool on);
    void SetMeasuredValues(bool on);
    void SetDigitalOffset(bool on);
    void SetAdjustXAxis(bool on);
    void OnCurveViewSize();
    bool CanExport() const { return m_AllChannels.size() > 1; }
    bool IsFileDisplayed() const { return !m_Views.empty(); }
    void EditPreferences();
    bool GetDigitalOffset() override { return m_DigitalOffset; }
    bool GetTimeAxis() const { return m_TimeAxis; }
    bool GetAdjustXAxis() const { return m_AdjustXAxis; }
    const std::vector<dt_rect>& GetRowRectangles() const { return m_RowRectangles; }
    int GetHeaderHeight() const { return m_HeaderHeight; }
    int GetHeaderTextBottom() const { return m_HeaderTextBottom; }
    int GetRowsBottom() const { return m_RowsBottom; }
    int GetTotalHeight() const { return m_TotalHeight; }
    int GetDigitalRowHeight() const { return m_DigitalRowHeight; }
    // The row whose rectangle holds the point; -1 for none.
    int RowAt(int x, int y) const;

    // ---- Interaction: points in the curve view's scrolled coordinates ----
    void OnLeftButtonDown(int flags, int x, int y);
    void OnLeftButtonUp(int flags, int x, int y);
    void OnMouseMove(int flags, int x, int y);
    void OnRightButtonDown(int flags, int x, int y);
    void OnRightButtonUp(int flags, int x, int y);
    void OnEscape();
    void OnKey220(bool down);
    void UpdateCursorSample(int x, int y);
    void ShowCursorStatus(int x, int y);
    bool BuildMeasuredValueTip(dt_point point, std::vector<std::string>& lines,
                               std::vector<COLORREF>& colours);
    bool CanZoomIn() const;
    bool CanZoomOut() const { return !m_ZoomStack.empty(); }
    void ZoomIn();
    void ZoomOut();
    void OriginalSize();
    void SetAxisStretching(bool on);
    bool GetAxisStretching() const { return m_AxisStretching; }
    void StretchTimeAxis();
    void SetStretchSliders(int left, int right);
    void SetTimeSlider(bool on);
    bool GetTimeSliderMode() const { return m_TimeSliderMode; }
    int GetTimeSliderSample() const { return m_MarkerSample; }
    // Refreshes the time slider's list; the number of channels it lists.
    int RefreshTimeSliderPane();
    void GetZoomFactors(double& horizontal, double& vertical) const;
    const std::vector<dt_zoom>& GetZoomStack() const { return m_ZoomStack; }
    bool IsZoomPending() const { return m_ZoomPending; }
    const dt_rect& GetRubberBand() const { return m_RubberBand; }
    bool IsSelecting() const { return m_Selecting; }
    int GetDropIndex() const { return m_DropIndex; }
    int GetDropTarget() const { return m_DropTarget; }

    // ---- Printing ----
    // The page count of a print job on the canvas; below 1 the job is cancelled.
    int BeginPrinting(CCanvas* canvas);
    bool PreparePrinting(CCanvas* canvas);
    bool Paginate(CCanvas* canvas, bool showPageDialog);
    // Page 1 to the page count.
    void PrintPage(CCanvas* canvas, int page);
    void AddManualPageBreak(int row);
    void RemoveManualPageBreak(int row);
    bool IsManualPageBreak(int row) const;
    bool IsPageStart(int row) const;
    const std::vector<dt_print_areas>& GetPrintAreas() const { return m_PrintAreas; }
    const std::vector<int>& GetManualPageBreaks() const { return m_ManualBreaks; }

    // ---- Exports; true when the file was written ----
    bool ExportAscii();
    bool ExportLook();
    // The 1997 menu command writes the configuration and data pair of the 1999 layout, the 2013
    // command the combined file.
    bool ExportComtrade(bool form2013);

private:
    CViewerViews& Views();
    CViewerDialogs& Dialogs();
    const CViewerPreferences& Preferences() const;
    CChannelTreeControl* Tree();
    void MakeFonts(bool defaultCharSet);
    void FreeReader();
    // Rows, tree data and drag state, which point at the channel objects.
    void ForgetChannelReferences();
    void StartOpen(const std::string& path);
    void FinishOpen(bool loaded);
    std::string BuildOptionString() const;
    void ApplyFilters(const std::string& filterText, const std::vector<CChannelBase*>& channels);
    std::string OpenDialogFilter() const;
    // The "SN_WRITE" behaviour: 1 saves, 2 asks and saves on Yes, 0 nothing; false for another.
    bool FreezeAsConfigured();

    dt_tree_data* NewTreeData(const dt_tree_data& data);
    TreeItem InsertChannelItem(TreeItem parent, CChannelBase* channel, int kind, int image, bool typed,
                               int viewIndex);
    int StaticImage(const CChannelBase* channel) const;
    // A copy of the item's data with the item set; none for an item without data.
    std::optional<dt_tree_data> EntryOf(TreeItem item);
    void RemoveEntries(const std::vector<dt_tree_data>& entries);
    void AfterRemoval();
    // The entries below the item, with those one level further down when deep.
    void RemoveRowsBelow(TreeItem item, bool deep);

    // The export dialog with the channel list; the chosen channels, or none when it was cancelled.
    std::optional<std::vector<CChannelBase*>>
    ChooseExportChannels(std::uint32_t titleId, std::uint32_t filterId, std::string& fileName);
    bool WriteAscii(const std::string& fileName, const std::vector<CChannelBase*>& channels);
    bool WriteLook(const std::string& fileName, const std::vector<CChannelBase*>& channels);
    bool WriteComtrade(const std::string& fileName, const std::vector<CChannelBase*>& channels,
                       bool form2013);
    std::string TriggerTimeText() const;

    // ---- Drawing, interaction and printing helpers ----
    std::vector<CChannelBase*> ShownChannels() const;
    // An analog row's channels with their labels side by side from left.
    void StackLabels(const ChannelView& view, int left, CCanvas* canvas);
    void DrawRow(CCanvas* canvas, const ChannelView& view, const dt_rect& rectangle);
    void DrawSliderLine(CCanvas* canvas, int sample, const dt_pen& pen);
    void ScrollToZoomAnchor();
    void UpdateStretchStatus();
    int SampleAtX(int x) const;
    bool NearSample(int x, int sample) const;
    void MoveDraggedSlider(int x);
    void DropTreeEntries();
    void EndRubberBand();
    void RepaintCurveAndRuler();
    void DeletePrinterFonts();
    void ResetDisplayState();

    // ---- Opening ----
    int m_FirstVisible = 0;
    int m_LastVisible = -1;
    int m_FrozenFirst = 0;
    int m_FrozenLast = -1;
    bool m_WorkspaceChanged = false;
    std::string m_LastExtension;
    std::string m_FilePath;
    std::array<std::string, HEADER_LINES> m_HeaderLines;
    std::time_t m_StartTime = 0;
    double m_StartMilliseconds = 0.0;
    std::time_t m_TriggerTime = 0;
    double m_TriggerMilliseconds = 0.0;
    std::vector<std::unique_ptr<CAnalogChannel>> m_AnalogChannels;
    std::vector<std::unique_ptr<CDigitalChannel>> m_ChangedDigitalChannels;
    std::vector<std::unique_ptr<CDigitalChannel>> m_StaticDigitalChannels;
    std::vector<std::unique_ptr<CLogicalChannel>> m_LogicalChannels;
    std::vector<CChannelBase*> m_AllChannels;
    std::unique_ptr<CRuler> m_Ruler;
    int m_ChannelCounter = 0;
    DisturbanceDataReader* m_Reader = nullptr;
    ReaderLibraryCache::Handle m_ReaderLibrary = nullptr; // the plug-in that created the reader
    ReaderLibraryCache::Handle m_CurrentLibrary = nullptr;
    std::string m_Language = "ENG";
    std::string m_OptionString;
    std::string m_CommandLine;
    bool m_FileLoaded = false;
    bool m_Redraw = false;
    std::array<dt_log_font, 4> m_Fonts;
    dt_pen m_BluePen{PenStyle::dash_dot, 1, 0xFF0000};
    dt_pen m_RedPen{PenStyle::dash_dot, 1, 0x0000FF};
    dt_pen m_GreenPen{PenStyle::dash_dot, 1, 0x00C000};
    int m_StretchLeft = 0;
    int m_StretchRight = 0;
    TimeAxisScale m_TimeScale;
    dt_viewer_branding m_Branding;

    // ---- Channel tree and displayed rows ----
    std::vector<std::unique_ptr<dt_tree_data>> m_TreeData;
    std::vector<std::unique_ptr<ChannelView>> m_Views;
    TreeItem m_DisplayedItem = 0;
    bool m_DisplayedExpanded = false;
    CChannelBase* m_ReferenceChannel = nullptr;
    std::optional<dt_tree_data> m_PopupEntry;
    std::vector<dt_tree_data> m_Dragged;
    bool m_Dragging = false;
    TreeItem m_DroppedItem = 0;
    int m_DropTarget = -1;
    std::int16_t m_DropIndex = -1;
    int m_DropHoverRow = -1; // the row under the pointer, accepted or not

    // ---- Layout ----
    int m_HeaderHeight = 0;
    int m_RowsBottom = 0;
    int m_TotalHeight = 50;
    std::vector<dt_rect> m_RowRectangles;
    int m_DigitalRowHeight = 0;
    bool m_MeasureDigitalHeight = true;
    int m_LayoutFirst = 0;
    int m_LayoutLast = -1;
    int m_LabelWidth = 0;
    int m_HeaderTextBottom = 0;
    bool m_AdjustXAxis = false;
    bool m_TimeAxis = false;
    bool m_DigitalOffset = false;
    bool m_Grid = false;
    bool m_SamplePoints = false;
    bool m_MeasuredValues = false;
    int m_RulerScroll = -1;

    // ---- Interaction ----
    double m_ZoomStep = 1.4;
    std::vector<dt_zoom> m_ZoomStack;
    double m_ZoomX = 1.0;
    double m_ZoomY = 1.0;
    bool m_ZoomPending = false;
    bool m_Selecting = false;
    dt_point m_RubberStart;
    dt_rect m_RubberBand;
    dt_size m_RubberClient;
    bool m_ZoomAllowed = true;
    bool m_Panning = false;
    dt_point m_PanLast;
    bool m_AxisStretching = false;
    int m_DraggedSlider = 0; // 1 left, 2 right
    bool m_TimeSliderMode = false;
    bool m_DraggingMarker = false;
    int m_MarkerSample = 0;
    int m_LastDrawnMarker = -1;
    bool m_Key220 = false;

    // ---- Printing ----
    std::optional<std::array<dt_log_font, 4>> m_PrinterFonts; // analog, digital, header, footer
    std::string m_PageTitle;
    std::string m_PageNumberFormat;
    dt_rect m_Printable;
    int m_PrintedRulerHeight = 0;
    std::vector<int> m_ManualBreaks;
    std::vector<dt_print_areas> m_PrintAreas;

    // ---- What it works with ----
    CViewerViews* m_ViewsHost = nullptr;
    CViewerDialogs* m_Dialogs = nullptr;
    CViewerPreferences* m_Preferences = nullptr;
    CChannelFilterEngine* m_FilterEngine = nullptr;
};

// The one data manager of the program, made at the first call.
CDatenVerwaltung* GetDatenVerwaltung();

// The source date-time and milliseconds moved by an offset in milliseconds; a zero or NaN offset
// copies the source.
void AddMillisecondOffset(std::time_t sourceTime, double sourceMilliseconds, double offset, std::time_t& time,
                          double& milliseconds);
// The local date-time in the pattern (at most 128 characters, else empty) followed by the
// milliseconds in the printf pattern of one floating-point number, with a point.
std::string FormatDateTime(std::time_t time, double milliseconds, const std::string& pattern,
                           const std::string& millisecondsPattern);
// UTF-8 as it is, or as ISO 8859-1 with "?" for every character above U+00FF.
std::string ToNarrowText(const std::string& text, bool utf8);
