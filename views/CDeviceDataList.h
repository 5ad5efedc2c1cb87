#pragma once

// The value list of one device-tree node without its window: the columns, the rows with their
// cell texts and images, and the row records that keep the descriptor of each parameter row. It
// fills itself from the model (names, values, adaptive sets, units, time stamps), reads the device
// values of its rows in one device call per refresh, takes direct-control values into the model,
// keeps the rows of other lists current after an edit, restores the values it was filled with,
// and hands a recorder node to the recorder delegate of its kind. The list control of the window
// (views/ui) shows what it holds and tells it the user's actions.
//
// The sections follow the source files: CDeviceDataList.cpp (filling, rows, images, tips, widths,
// the recorder delegates, the commands of the window), CDeviceDataList_Values.cpp (device values,
// direct control, dependent rows and other windows, marks, restoring).

#include "datamodel/CDeviceData.h"
#include "datamodel/DataModelTypes.h"
#include "views/CDeviceDataTreeRules.h"
#include "views/CRecorderListDelegate.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CDataModelToHMI;
class CDeviceDataList;
class CValueEditDialogs;
class CConfigurationDialogs;
class CViewHost;

// What the row's context menu is adapted to beyond the list and the application: whether the
// node has what a view command (32938, 32966, 32967, 108) shows.
struct dt_list_menu_state
{
    std::function<bool(std::uint32_t viewCommand)> hasDiagramData;
};

// The record of one row in parameter mode: the descriptor last written into the row.
struct CStandardListCtrlData
{
    dt_parameter_info descriptor;
    // A DDI entry is edited with the assignment dialog and never read from the device.
    bool ddiEntry = false;
    // A single-line page entry is edited with the page dialog.
    bool singleLineEntry = false;
    // The column of the row's value; 1 once the row has been written.
    std::int32_t valueColumn = 0;
};

struct dt_list_cell
{
    std::string text;
    int image = -1; // an image of the list, -1 for none
};

struct dt_list_column
{
    std::string title;
    int width = 0;
};

// What the list asks of the window that shows it.
class CDeviceDataListWindow
{
public:
    virtual ~CDeviceDataListWindow() = default;
    // The columns, the rows or some cells changed.
    virtual void OnColumnsChanged() = 0;
    virtual void OnRowsReset() = 0;
    virtual void OnRowsChanged(int first, int last) = 0;
    // The first row on screen and how many rows a page shows.
    virtual int GetTopIndex() const = 0;
    virtual int GetCountPerPage() const = 0;
    // The width of a text in the list's font, in pixels.
    virtual int GetTextWidth(std::string_view text) const = 0;
    // Scrolls the row into view, selects and focuses it.
    virtual void SelectRow(int row) = 0;
    // The first selected row; -1 when none is.
    virtual int GetSelectedRow() const = 0;
    // The column drawn darker while an edit dialog is open; -1 for none.
    virtual void SetHighlightColumn(int column) = 0;
    // The icons of the rows' images changed (a recorder list has its own).
    virtual void OnImagesChanged() {}
    // The text of a button of the window's toolbar (the device time of a recorder list).
    virtual void SetToolbarButtonText(std::uint32_t /*id*/, const std::string& /*text*/) {}

protected:
    CDeviceDataListWindow() = default;
    CDeviceDataListWindow(const CDeviceDataListWindow&) = default;
    CDeviceDataListWindow& operator=(const CDeviceDataListWindow&) = default;
};

// The device tree as a list sees it: the node it shows and the mark it gives that node.
class CListTreeBinding
{
public:
    virtual ~CListTreeBinding() = default;
    // The item the tree is opening a window for (its last shown item) and its item data; false
    // when there is none.
    virtual bool GetCurrentItem(int& item, CDeviceData& itemData) const = 0;
    virtual void SetItemMark(int item, bool modified, bool marked) = 0;
    // The title of the item's window: its text with the texts of its ancestors.
    virtual std::string GetItemPathText(int item) const = 0;

protected:
    CListTreeBinding() = default;
    CListTreeBinding(const CListTreeBinding&) = default;
    CListTreeBinding& operator=(const CListTreeBinding&) = default;
};

// The other windows a list keeps current after one of its values was edited.
class CListWindows
{
public:
    virtual ~CListWindows() = default;
    // The lists of every open value-list window, in the order of their documents.
    virtual std::vector<CDeviceDataList*> GetOpenLists() = 0;
    // Every open chart window draws its curves again.
    virtual void RebuildCharts() = 0;

protected:
    CListWindows() = default;
    CListWindows(const CListWindows&) = default;
    CListWindows& operator=(const CListWindows&) = default;
};

class CDeviceDataList
{
public:
    // The images of the rows, in the order of the list's image list.
    enum Image : int
    {
        IMAGE_NONE = -1,
        IMAGE_INFORMATION = 0,
        IMAGE_WARNING = 1,
        IMAGE_ERROR = 2,
        IMAGE_SUCCESS = 3,
        IMAGE_EDIT = 4,
        IMAGE_MODIFIED = 5,
        IMAGE_SINGLE_CHOICE = 6,
        IMAGE_NOT_RELEVANT = 7,
        IMAGE_IMPLAUSIBLE_NOT_RELEVANT = 8,
        IMAGE_MODIFIED_NOT_RELEVANT = 9,
        IMAGE_IMPLAUSIBLE = 10,
        IMAGE_LOCKED = 11,
        IMAGE_MEASURED = 12,
        IMAGE_APP_STATE = 13,
        IMAGE_DIRECT_CONNECTED = 14,
        IMAGE_DIRECT_NOT_CONNECTED = 15,
        IMAGE_SECURITY = 16,
    };
    // The icon resource of each image.
    static constexpr std::array<std::uint32_t, 17> IMAGE_ICONS = {163, 164, 175, 176, 333, 335, 341, 223, 539,
                                                                  540, 336, 212, 162, 254, 255, 256, 573};
    // The length of a DDI assignment text shown whole; a longer one is cut.
    static constexpr std::size_t DDI_TEXT_LIMIT = 260;
    static constexpr std::size_t DDI_TEXT_CUT = 255;
    // The text of a value the device could not deliver.
    static constexpr std::string_view UNKNOWN_VALUE = "?";

    explicit CDeviceDataList(CViewHost& host);
    virtual ~CDeviceDataList();
    CDeviceDataList(const CDeviceDataList&) = delete;
    CDeviceDataList& operator=(const CDeviceDataList&) = delete;

    // ---- Where the list is shown (none of them owned; each may be null) ----
    void SetWindow(CDeviceDataListWindow* window) { m_pWindow = window; }
    void SetTree(CListTreeBinding* tree) { m_pTree = tree; }
    void SetListWindows(CListWindows* windows) { m_pListWindows = windows; }
    void SetRecorderDelegates(CRecorderDelegateFactory* factory) { m_pDelegateFactory = factory; }
    void SetEditDialogs(CValueEditDialogs* dialogs) { m_pEditDialogs = dialogs; }
    void SetConfigurationDialogs(CConfigurationDialogs* dialogs) { m_pConfigurationDialogs = dialogs; }
    // The style of the window's node (the double click of a logic page opens the equation editor).
    void SetWindowStyle(std::string style) { m_strWindowStyle = std::move(style); }

    // ---- Filling (CDeviceDataList.cpp) ----

    // Builds the list for a node: a recorder node through its delegate, any other from its entry
    // list. An empty path takes the tree's current item; item data null keeps the node data.
    virtual void FillList(CDataModelToHMI* model, const std::string& path, const CDeviceData* itemData);
    // A recorder node: the delegate's records; else the rows written from the model (create: the
    // rows are made, and their values captured, anew).
    virtual void RefreshList(bool create);
    // The rows and then one read of their device values (all rows, or those the refresh reads): a
    // window's first fill and the refill after a reconnect. A recorder node reads its records.
    void ReloadList(bool create, bool all);
    void FillValueList();
    void LoadRows(bool create);
    // Writes a descriptor into a row. While a row's own dependency map is being walked (the map
    // given is the row record's), the record keeps its descriptor.
    void UpdateRow(int row, const dt_parameter_info& descriptor,
                   const std::map<std::string, std::vector<std::string>>* dependencyMap);
    void UpdateRowImages(int row, const dt_parameter_info& descriptor);
    // The item text of a raw value in the row's selection, else the raw value.
    std::string GetSelectionText(int row, const std::string& raw) const;
    void SelectItem(int row);
    void AdjustColumnWidths();
    // The tip of a row for a buffer of that many characters; empty when the row has none.
    std::string GetInfoTip(int row, std::size_t bufferSize) const;
    // The adaptive set of the clicked column; 0 for the default set.
    int GetClickedSetNumber() const;
    // The column of an adaptive set's values (set 0: the value column); -1 when it has none.
    int GetAdaptiveColumn(std::size_t set) const;
    bool IsSingleChoiceSelection(const dt_parameter_info& descriptor) const;
    bool HasModifiedValues() const;
    bool HasImplausibleValues() const;

    // ---- Device values, other windows, marks, restoring (CDeviceDataList_Values.cpp) ----

    // A recorder node: its delegate's records (unless all); else the device values of the rows
    // and their times.
    void RefreshValues(bool all);
    // The rows to read: all of them, or with automatic refresh on a connected device the rows on
    // screen; end is one past the last.
    void GetVisibleItems(bool all, int& first, int& end) const;
    void ReloadDeviceValues(bool all);
    void ReloadDeviceTimevalues(bool all);
    // The device value of a direct-control or locked row taken into the model, so that the values
    // that depend on it follow.
    void ApplyDeviceValue(int row, const std::string& deviceValue);
    void UpdateChangedRows(const std::map<std::string, std::vector<std::string>>& dependencyMap);
    // After a value of this list was edited: every list that shows a value depending on it is
    // filled again, and the charts are drawn again.
    void UpdateOtherWindows();
    bool IsDependencyTarget(const std::string& path) const;
    // Fills the list again for the node, keeping its rows.
    void RefillKeepingRows(CDataModelToHMI* model, const std::string& path, const CDeviceData* itemData);
    // The same, then one read of the device values as the refresh reads them.
    void RefillAndRefresh(CDataModelToHMI* model, const std::string& path, const CDeviceData* itemData);
    // The modified images after a save go back to the plain ones.
    void ClearModifiedMarks();
    // Writes back the values the rows were made with.
    void RestoreInitialValues();
    // A device value text split into its value and its unit ("12.5 A"); a "string" value is all
    // value.
    static void SplitDeviceValue(std::string_view type, std::string_view text, std::string& value,
                                 std::string& unit);

    // ---- What the user does (CDeviceDataList.cpp) ----

    // The double click or Enter on the selected row, in a column.
    void OnItemActivate(int column);
    // Opens the edit dialog of the selected row.
    void EditSelectedValue();
    void SetEditColumn(int row);
    // The column the edit dialog edits: the value column, or the clicked adaptive-set column of a
    // row with adaptive values.
    int GetEditColumn(int row) const;
    // The items of the row's context menu (-1 for none): a recorder's from its delegate (none
    // without one), else the value list's menu adapted to the row.
    std::vector<dt_menu_item> PreparePopupMenu(int row, const dt_list_menu_state& state) const;
    // The first item of a row's context menu, the default: "Edit Value" or "Display Details" of
    // the row's name, "Modify Parameters..." without one.
    static dt_menu_item EditValueMenuItem(std::uint32_t id, const std::string& name, bool editable);
    // A command of the window's menus and toolbar on the selected row; false when it is not the
    // list's.
    bool ExecuteContextCommand(std::uint32_t id);
    void CopyServiceInfo();
    void OpenLogicEquationEditor();
    // The IEC 61850 and SCADA commands (32919, 32920, 32927, 32964); false when the program gave no
    // configuration dialogs.
    bool RunConfigurationCommand(std::uint32_t id);

    // ---- The rows and columns (for the window, the prints and the recorder delegates) ----

    int GetColumnCount() const { return static_cast<int>(m_Columns.size()); }
    const dt_list_column& GetColumn(int column) const { return m_Columns[static_cast<std::size_t>(column)]; }
    int InsertColumn(int column, std::string title, int width);
    void SetColumnTitle(int column, std::string title);
    void DeleteAllColumns();
    int GetRowCount() const { return static_cast<int>(m_Rows.size()); }
    const dt_list_cell& GetCell(int row, int column) const;
    int InsertRow(int row, std::string text, int image);
    // A block of rows at once, each given by its cell texts (a recorder's new records).
    void InsertRows(int row, std::vector<std::vector<std::string>> texts);
    void DeleteRows(int first, int count);
    // The rows changed outside a fill of the list's own (the recorder delegates): the columns are
    // widened, never narrowed nor shown when hidden (no width), to their titles and texts in the
    // window's font, and the window shows the rows anew. Only the count rows from first are
    // measured (-1: all), so that a block put above many rows costs what the block does.
    void NotifyRowsChanged(int first = 0, int count = -1);
    // The icons of the row images; empty for the value list's own (IMAGE_ICONS).
    void SetRowImages(std::vector<std::uint32_t> icons);
    const std::vector<std::uint32_t>& GetRowImages() const { return m_RowImages; }
    void SetToolbarButtonText(std::uint32_t id, const std::string& text);
    void SetCellText(int row, int column, std::string text);
    void SetCellImage(int row, int column, int image);
    void DeleteAllRows();
    CStandardListCtrlData* GetRowRecord(int row) const;
    int GetSelectedRow() const { return m_pWindow != nullptr ? m_pWindow->GetSelectedRow() : -1; }
    void SetClickedColumn(int column) { m_nClickedColumn = column; }
    int GetClickedColumn() const { return m_nClickedColumn; }

    // ---- The list's state ----

    CDataModelToHMI* GetModel() const { return m_pModel; }
    CViewHost& GetHost() const { return m_Host; }
    const std::string& GetNodePath() const { return m_strNodePath; }
    const std::string& GetNodeMode() const { return m_strNodeMode; }
    const std::optional<CDeviceData>& GetNodeData() const { return m_NodeData; }
    int GetTreeItem() const { return m_nTreeItem; }
    CListTreeBinding* GetTree() const { return m_pTree; }
    const std::string& GetWindowStyle() const { return m_strWindowStyle; }
    bool IsParameterMode() const { return m_bParameterMode; }
    bool IsValueList() const { return m_bValueList; }
    bool HasDeviceValues() const { return m_bDeviceValues; }
    bool HasTemperatureValues() const { return m_bTemperature; }
    bool HasDirectControlDependencies() const { return m_bDirectControl; }
    bool HasAdaptiveColumns() const { return m_bAdaptiveColumns; }
    const std::vector<int>& GetAdaptiveSetNumbers() const { return m_AdaptiveSetNumbers; }
    int GetValueColumn() const { return m_nValueColumn; }
    int GetUnitColumn() const { return m_nUnitColumn; }
    int GetTimeColumn() const { return m_nTimeColumn; }
    const std::vector<dt_value_entry>& GetCapturedValues() const { return m_CapturedValues; }
    // Whether a device read of this list waits for the device.
    bool IsReading() const { return m_bReading; }
    // The recorder delegate of a kind; null when there is none.
    CRecorderListDelegate* GetRecorderDelegate(RecorderKind kind) const;
    // The delegate of the node's own recorder kind; null for a value list.
    CRecorderListDelegate* GetNodeDelegate() const;
    bool IsEditedByFileDialog() const { return m_bEditedByFileDialog; }

private:
    struct dt_row
    {
        std::vector<dt_list_cell> cells;
        std::unique_ptr<CStandardListCtrlData> record;
    };
    bool IsShownEntry(const dt_parameter_info& descriptor) const;
    void NotifyRowsReset();
    void NotifyRowChanged(int row);
    // One device call for the keys, as a device operation of its own; false when none was made or
    // the list or its model went while it waited (the results are then dropped).
    bool ReadFromDevice(const std::vector<std::string>& keys, std::vector<std::string>& values, bool full,
                        const char* function);
    // The first row whose record holds a value path; -1 when none does.
    int FindRowOfValuePath(const std::string& valuePath);
    void CaptureValue(const dt_parameter_info& descriptor);
    CDeviceData Formatter() const;
    // Asks to connect when the device is not; false when that failed.
    bool EnsureConnected();

    CViewHost& m_Host;
    CDeviceDataListWindow* m_pWindow = nullptr;
    CListTreeBinding* m_pTree = nullptr;
    CListWindows* m_pListWindows = nullptr;
    CRecorderDelegateFactory* m_pDelegateFactory = nullptr;
    CValueEditDialogs* m_pEditDialogs = nullptr;
    CConfigurationDialogs* m_pConfigurationDialogs = nullptr;

    CDataModelToHMI* m_pModel = nullptr;
    std::string m_strNodePath;
    std::string m_strNodeMode;
    std::optional<CDeviceData> m_NodeData;
    int m_nTreeItem = -1;
    bool m_bBoundToTree = false;
    std::string m_strWindowStyle;
    bool m_bParameterMode = false;
    bool m_bDependencies = false;
    bool m_bDirectControl = false;
    bool m_bProjectedOnly = false;
    bool m_bValueList = false;
    bool m_bUpdateOnly = false;
    bool m_bDeviceValues = false;
    bool m_bTemperature = false;
    bool m_bModifiedMark = false;
    bool m_bImplausibleMark = false;
    bool m_bEditedByFileDialog = false;
    bool m_bReading = false;
    // A fill reads the device values of its rows unless its caller reads them right after.
    bool m_bReadOnFill = true;
    int m_nNameColumn = 0;
    int m_nNameWidth = 160;
    int m_nValueColumn = -1;
    int m_nUnitColumn = -1;
    int m_nTimeColumn = -1;
    int m_nClickedColumn = 0;
    bool m_bAdaptiveColumns = false;
    std::vector<int> m_AdaptiveSetNumbers;
    std::vector<dt_value_entry> m_CapturedValues;
    // The entries the last fill showed, for the rows made right after it; empty once used.
    std::vector<dt_parameter_info> m_FilledEntries;
    std::vector<dt_list_column> m_Columns;
    // A deque: a block of rows put above or taken from below moves none of the others.
    std::deque<dt_row> m_Rows;
    std::vector<std::uint32_t> m_RowImages;
    std::map<RecorderKind, std::unique_ptr<CRecorderListDelegate>> m_Delegates;
    // The first row of each value path, made when a walk of dependent rows needs it.
    std::unordered_map<std::string, int> m_RowOfValuePath;
    bool m_bRowIndexValid = false;
    // Tells a device read that the list went while it waited.
    std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);
};
