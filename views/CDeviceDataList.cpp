/*
 * Holds the content of one device node's list as columns, rows and a record per row, and tells the
 * window of changes when one is attached. FillList has to come first: it settles the model, the
 * node path and the node's mode, then either has a recorder delegate set up the columns or builds
 * a value list from the model's entries. RefreshList then loads the rows, through the delegate or
 * through LoadRows, which passes each entry to UpdateRow for texts and images. The column numbers
 * found during the fill are shared by the texts, the images, the clicks and the set lookup. User
 * actions end in the edit dialogs, the configuration dialogs, the delegate or the host.
 */
#include "views/CDeviceDataList.h"

#include "datamodel/CDataModelToHMI.h"
#include "parameterfiles/MessageText.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "views/CConfigurationDialogs.h"
#include "views/CValueEditDialogs.h"
#include "views/CViewHost.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <utility>

namespace
{

constexpr const char* DIRECT_CONTROL_CAUTION =
    "Caution: Currently, Direct Control Dependencies only tested for ZU line. Please, in particularly check "
    "invalid values '?'.";
constexpr const char* EDIT_NOT_AVAILABLE = "Editing values is not available in this version of the program.";

constexpr int NAME_WIDTH = 160;
constexpr int MODULE_NAME_WIDTH = 190;
constexpr int VALUE_WIDTH = 140;
constexpr int ADAPTIVE_WIDTH = 100;
constexpr int UNIT_WIDTH = 70;
constexpr int TIME_WIDTH = 150;
// A cell text counts with this many characters at most when the columns are fitted.
constexpr std::size_t MEASURED_TEXT = 256;
// Width added to a measured text whose cell also shows an image.
constexpr int IMAGE_ROOM = 28;

// A value without a mode of its own is edited like one of mode "edit".
bool IsEditMode(std::string_view mode)
{
    // An empty mode counts as editable, so each mode that must not be edited has to be named
    // explicitly in the entry.
    return mode == "edit" || mode.empty();
}

bool IsAppStateType(std::string_view type)
{
    return type == "appStateOut" || type == "appStateIn";
}

// The longest beginning of a UTF-8 text of at most `bytes` bytes that ends on a whole character.
std::string_view CutUtf8(std::string_view text, std::size_t bytes)
{
    // Returning early for short texts also guarantees that text[end] below exists, because the
    // size is then greater than `bytes`.
    if (text.size() <= bytes)
        return text;
    std::size_t end = bytes;
    // Bytes of the form 10xxxxxx continue a character, so the cut moves back until the first byte
    // left out starts one. With "aé" (61 C3 A9) and 2 bytes, text[2] is A9, a continuation, so the
    // end moves to 1 and only "a" remains.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

} // namespace

// Compares the whole mode name, case included. On false `kind` keeps the caller's value, so it may
// only be read after true. The answer also decides whether a node is filled as a recorder or as a
// value list.
bool RecorderKindOfMode(std::string_view mode, RecorderKind& kind)
{
    static constexpr std::pair<std::string_view, RecorderKind> MODES[] = {
        {"disturbanceRecorder", RecorderKind::disturbance},
        {"eventRecorder", RecorderKind::event},
        {"faultRecorder", RecorderKind::fault},
        {"startRecorder", RecorderKind::start},
        {"statisticRecorder", RecorderKind::statistic},
        {"trendRecorder", RecorderKind::trend},
        {"systemRecorder", RecorderKind::system},
        {"securityRecorder", RecorderKind::security},
    };
    for (const auto& [name, value] : MODES)
    {
        if (name == mode)
        {
            kind = value;
            return true;
        }
    }
    return false;
}

CDeviceDataList::CDeviceDataList(CViewHost& host) : m_Host(host) {}

// Clears the flag that LoadRows holds a shared copy of, so a call still running there can tell
// that the list is gone.
CDeviceDataList::~CDeviceDataList()
{
    *m_pAlive = false;
}

// ---- Rows and columns ----

int CDeviceDataList::InsertColumn(int column, std::string title, int width)
{
    // A position out of range is moved to the nearest end, so the number returned, not the one
    // passed in, is where the column stands.
    column = std::clamp(column, 0, GetColumnCount());
    m_Columns.insert(m_Columns.begin() + column, dt_list_column{std::move(title), width});
    // Each existing row gets an empty cell at the same place, which keeps the cells of the columns
    // to the right under their own titles.
    for (dt_row& row : m_Rows)
        row.cells.insert(row.cells.begin() + column, dt_list_cell{});
    if (m_pWindow != nullptr)
        m_pWindow->OnColumnsChanged();
    return column;
}

void CDeviceDataList::SetColumnTitle(int column, std::string title)
{
    if (column < 0 || column >= GetColumnCount())
        return;
    m_Columns[static_cast<std::size_t>(column)].title = std::move(title);
    if (m_pWindow != nullptr)
        m_pWindow->OnColumnsChanged();
}

void CDeviceDataList::DeleteAllColumns()
{
    m_Columns.clear();
    // The rows stay and keep their records; just their texts and images go. Columns inserted
    // afterwards give them empty cells again.
    for (dt_row& row : m_Rows)
        row.cells.clear();
    if (m_pWindow != nullptr)
        m_pWindow->OnColumnsChanged();
}

const dt_list_cell& CDeviceDataList::GetCell(int row, int column) const
{
    // A static cell lets the method return a reference even for a position outside the list. A
    // reference to a real cell lasts only until the rows or cells are next changed.
    static const dt_list_cell EMPTY;
    if (row < 0 || row >= GetRowCount())
        return EMPTY;
    const std::vector<dt_list_cell>& cells = m_Rows[static_cast<std::size_t>(row)].cells;
    return column >= 0 && static_cast<std::size_t>(column) < cells.size()
               ? cells[static_cast<std::size_t>(column)]
               : EMPTY;
}

int CDeviceDataList::InsertRow(int row, std::string text, int image)
{
    row = std::clamp(row, 0, GetRowCount());
    dt_row inserted;
    // At least one cell is made even while there are no columns, because the text and the image
    // are stored in cell 0.
    inserted.cells.resize(std::max<std::size_t>(m_Columns.size(), 1));
    inserted.cells[0] = dt_list_cell{std::move(text), image};
    m_Rows.insert(m_Rows.begin() + row, std::move(inserted));
    // Inserting shifts the numbers of the rows behind, so an index built earlier no longer fits.
    // The window is not told here; the caller notifies it once its changes are complete.
    m_bRowIndexValid = false;
    return row;
}

void CDeviceDataList::InsertRows(int row, std::vector<std::vector<std::string>> texts)
{
    row = std::clamp(row, 0, GetRowCount());
    std::vector<dt_row> inserted(texts.size());
    const std::size_t columns = std::max<std::size_t>(m_Columns.size(), 1);
    for (std::size_t i = 0; i < texts.size(); ++i)
    {
        inserted[i].cells.resize(columns);
        // Texts beyond the last column are dropped, and missing ones leave empty cells. With three
        // columns, a row of five texts keeps the first three, and a row of one text gets two empty
        // cells.
        for (std::size_t column = 0; column < texts[i].size() && column < columns; ++column)
            inserted[i].cells[column].text = std::move(texts[i][column]);
    }
    m_Rows.insert(m_Rows.begin() + row, std::make_move_iterator(inserted.begin()),
                  std::make_move_iterator(inserted.end()));
    m_bRowIndexValid = false;
}

void CDeviceDataList::DeleteRows(int first, int count)
{
    first = std::clamp(first, 0, GetRowCount());
    // Limits the count to the rows that exist behind `first`, and a negative count becomes 0. With
    // 10 rows, first 8 and count 5, just rows 8 and 9 are erased.
    count = std::clamp(count, 0, GetRowCount() - first);
    m_Rows.erase(m_Rows.begin() + first, m_Rows.begin() + first + count);
    m_bRowIndexValid = false;
}

void CDeviceDataList::NotifyRowsChanged(int first, int count)
{
    first = std::clamp(first, 0, GetRowCount());
    // A negative count means every row from `first` to the end.
    const int end = count < 0 ? GetRowCount() : std::min(GetRowCount(), first + count);
    if (m_pWindow != nullptr)
    {
        for (std::size_t c = 0; c < m_Columns.size(); ++c)
        {
            dt_list_column& column = m_Columns[c];
            // A column of no width is a hidden one.
            if (column.width <= 0)
                continue;
            // Just the title and the changed rows are measured, and the result is compared with
            // the present width. A column can therefore grow here but never shrink, which
            // AdjustColumnWidths can do.
            int widest = m_pWindow->GetTextWidth(CutUtf8(column.title, MEASURED_TEXT));
            for (int r = first; r < end; ++r)
            {
                const dt_row& row = m_Rows[static_cast<std::size_t>(r)];
                if (c < row.cells.size())
                    widest =
                        std::max(widest, m_pWindow->GetTextWidth(CutUtf8(row.cells[c].text, MEASURED_TEXT)) +
                                             (row.cells[c].image >= 0 ? IMAGE_ROOM : 0));
            }
            column.width = std::max(column.width, widest);
        }
    }
    NotifyRowsReset();
}

void CDeviceDataList::SetRowImages(std::vector<std::uint32_t> icons)
{
    m_RowImages = std::move(icons);
    if (m_pWindow != nullptr)
        m_pWindow->OnImagesChanged();
}

void CDeviceDataList::SetToolbarButtonText(std::uint32_t id, const std::string& text)
{
    if (m_pWindow != nullptr)
        m_pWindow->SetToolbarButtonText(id, text);
}

void CDeviceDataList::SetCellText(int row, int column, std::string text)
{
    // Ignores a position outside the list. The window is not notified, so a caller that sets
    // several cells can follow them with one notification.
    if (row < 0 || row >= GetRowCount() || column < 0 || column >= GetColumnCount())
        return;
    std::vector<dt_list_cell>& cells = m_Rows[static_cast<std::size_t>(row)].cells;
    if (cells.size() < m_Columns.size())
        cells.resize(m_Columns.size());
    cells[static_cast<std::size_t>(column)].text = std::move(text);
}

void CDeviceDataList::SetCellImage(int row, int column, int image)
{
    // Column 0 is accepted even without any columns, matching the one cell that InsertRow makes in
    // that case.
    if (row < 0 || row >= GetRowCount() || column < 0 || column >= std::max(GetColumnCount(), 1))
        return;
    std::vector<dt_list_cell>& cells = m_Rows[static_cast<std::size_t>(row)].cells;
    if (cells.size() <= static_cast<std::size_t>(column))
        cells.resize(static_cast<std::size_t>(column) + 1);
    cells[static_cast<std::size_t>(column)].image = image;
}

void CDeviceDataList::DeleteAllRows()
{
    m_Rows.clear();
    m_bRowIndexValid = false;
    NotifyRowsReset();
}

CStandardListCtrlData* CDeviceDataList::GetRowRecord(int row) const
{
    // The record belongs to the row and is freed with it, so the pointer must not be kept across a
    // change of the rows. Null means a row out of range or one that has no record yet.
    if (row < 0 || row >= GetRowCount())
        return nullptr;
    return m_Rows[static_cast<std::size_t>(row)].record.get();
}

void CDeviceDataList::NotifyRowsReset()
{
    if (m_pWindow != nullptr)
        m_pWindow->OnRowsReset();
}

void CDeviceDataList::NotifyRowChanged(int row)
{
    if (m_pWindow != nullptr)
        m_pWindow->OnRowsChanged(row, row);
}

CDeviceData CDeviceDataList::Formatter() const
{
    // Built anew for each call, so it follows the current model. The path of the node data goes
    // before the plain node path.
    return CDeviceData(m_pModel, m_NodeData ? m_NodeData->GetPath() : m_strNodePath);
}

CRecorderListDelegate* CDeviceDataList::GetRecorderDelegate(RecorderKind kind) const
{
    const auto found = m_Delegates.find(kind);
    return found != m_Delegates.end() ? found->second.get() : nullptr;
}

CRecorderListDelegate* CDeviceDataList::GetNodeDelegate() const
{
    // The initial value is never used as an answer, since a mode that names no recorder gives null
    // before the kind is looked at.
    RecorderKind kind{};
    return RecorderKindOfMode(m_strNodeMode, kind) ? GetRecorderDelegate(kind) : nullptr;
}

// ---- Filling ----

void CDeviceDataList::FillList(CDataModelToHMI* model, const std::string& path, const CDeviceData* itemData)
{
    // The list counts as a value list only once the fill below has run. Entries left from an
    // earlier fill are dropped first, so that LoadRows cannot put them into the rows of another
    // node.
    m_bValueList = false;
    m_FilledEntries.clear();
    if (!m_bUpdateOnly)
        DeleteAllRows();
    m_pModel = model;
    if (itemData != nullptr)
        m_NodeData = *itemData;
    if (path.empty())
    {
        // An empty path means the node now selected in the tree. The list is then bound to that
        // tree item, and UpdateRow writes the modified and implausible marks to it.
        if (m_pTree != nullptr)
        {
            int item = -1;
            CDeviceData data(model);
            if (m_pTree->GetCurrentItem(item, data))
            {
                m_nTreeItem = item;
                m_NodeData = std::move(data);
            }
            m_bBoundToTree = true;
        }
        if (m_NodeData)
            m_strNodePath = m_NodeData->GetPath();
    }
    else
        m_strNodePath = path;
    m_strNodeMode = model != nullptr ? model->GetMode(m_strNodePath) : std::string();

    RecorderKind kind{};
    if (RecorderKindOfMode(m_strNodeMode, kind))
    {
        // A delegate is made once per recorder kind and kept, so InitColumns runs only when it is
        // created. Without a factory, or when the factory gives nothing, the node stays without a
        // delegate.
        if (m_Delegates.count(kind) != 0 || m_pDelegateFactory == nullptr)
            return;
        std::unique_ptr<CRecorderListDelegate> delegate = m_pDelegateFactory->CreateDelegate(kind);
        if (!delegate)
            return;
        CRecorderListDelegate& created = *delegate;
        // The delegate is stored before InitColumns runs, so calls back into the list from there
        // already find it. The reference stays valid because moving the owning pointer does not
        // move the object.
        m_Delegates.emplace(kind, std::move(delegate));
        created.InitColumns(*this);
        return;
    }
    FillValueList();
    m_bValueList = true;
}

bool CDeviceDataList::IsShownEntry(const dt_parameter_info& descriptor) const
{
    // Depends on m_bProjectedOnly, which FillValueList takes from the node's first entry. LoadRows
    // applies the same filter, so both must see the same setting or the entries would no longer
    // match the rows.
    return descriptor.moduleAvailable && descriptor.projected && descriptor.view != "hidden" &&
           (!m_bProjectedOnly || descriptor.moduleProjected);
}

void CDeviceDataList::FillValueList()
{
    if (m_pModel == nullptr)
        return;
    CDataModelToHMI& model = *m_pModel;
    const std::string viewExtension = model.GetViewExtension(m_strNodePath);
    dt_parameter_info entry;
    if (!model.GetFirstListEntry(m_strNodePath, entry))
        return;
    // Has to be settled before the loop below, because IsShownEntry reads it for the first entry
    // too.
    m_bProjectedOnly = entry.section == "sectionProjectSettings" &&
                       model.GetStyle(entry.viewPath) == "projectEngineeringWithProjected";

    // The entries shown, in model order; each gives one row.
    std::vector<dt_parameter_info> shown;
    do
    {
        if (IsShownEntry(entry))
            shown.push_back(entry);
        // Clears the entry before the model fills it again, so that no field of the previous entry
        // is carried over.
        entry = {};
    } while (model.GetNextListEntry(m_strNodePath, entry));

    // A refill keeps the rows only while the same entries are shown; otherwise the rows are made
    // anew, so that no row keeps the record of another entry. The values captured when the rows
    // were first made stay either way: a dialog's Cancel restores them.
    if (m_bUpdateOnly && shown.size() != m_Rows.size())
    {
        m_Rows.clear();
        m_bRowIndexValid = false;
        m_bUpdateOnly = false;
    }
    // Read only after the check above, which may have ended the update of existing rows.
    const bool keepRows = m_bUpdateOnly;

    m_bDependencies = false;
    m_bDirectControl = false;
    m_bAdaptiveColumns = false;
    if (!keepRows && m_Rows.empty())
        m_CapturedValues.clear();
    // The columns are rebuilt even when the rows are kept, since the adaptive sets, units or times
    // in use may differ now. InsertColumn gives the kept rows empty cells, and UpdateRow writes
    // their texts again.
    DeleteAllColumns();
    if (m_strNodeMode == "parameter" || m_strNodeMode == "appState")
        m_bParameterMode = true;
    m_nNameColumn = 0;
    const bool withModule = viewExtension == "withModuleNode";
    m_nNameWidth = withModule ? MODULE_NAME_WIDTH : NAME_WIDTH;
    InsertColumn(m_nNameColumn, LoadString(withModule ? IDS_COLUMN_MODULE_NAME : IDS_COLUMN_NAME),
                 m_nNameWidth);

    bool needsValue = false;
    bool hasUnit = false;
    bool hasTime = false;
    // The adaptive sets any shown row uses, each with the parameter that labels it.
    std::map<std::size_t, std::string> adaptiveSets;
    const bool zuLine = m_Host.GetProductLine() == "ZU_Line_V2";
    // A message lets events through, a refresh among them, which may change the model.
    bool messageShown = false;
    for (std::size_t r = 0; r < shown.size(); ++r)
    {
        const dt_parameter_info& d = shown[r];
        const int row = static_cast<int>(r);
        if (m_bParameterMode)
        {
            if (!d.dependentViews.empty())
            {
                m_bDependencies = true;
                if (d.mode == "directCtrl")
                {
                    m_bDirectControl = true;
                    if (!zuLine)
                    {
                        ShowMessage(DIRECT_CONTROL_CAUTION, MessageButtons::ok, MessageIcon::warning);
                        messageShown = true;
                    }
                }
            }
            // A first image taken from the entry alone. A view of "disable" is tested last and so
            // replaces the locked, measured or state image. Adaptive entries keep the edit image
            // here, as their images are chosen per set in UpdateRowImages.
            int image = IMAGE_EDIT;
            if (!d.adaptive)
            {
                if (d.mode == "noEdit")
                    image = IMAGE_LOCKED;
                else if (d.mode == "value")
                    image = IMAGE_MEASURED;
                else if (IsAppStateType(d.type))
                    image = IMAGE_APP_STATE;
                if (d.view == "disable")
                    image = IMAGE_NOT_RELEVANT;
            }
            if (keepRows)
                SetCellImage(row, 0, image);
            else
                InsertRow(row, {}, image);
        }
        else if (!keepRows)
            InsertRow(row, d.shortText, IMAGE_NONE);
        // These three flags gather over all rows. A column is made as soon as one row needs it, so
        // a list of nothing but push buttons gets no value column.
        needsValue = needsValue || !CDeviceData::IsPushButton(d.style);
        hasUnit = hasUnit || !d.unit.empty();
        hasTime = hasTime || !d.timeRef.empty();
        if (d.adaptive)
        {
            // Starts at 1 because set 0 is shown in the value column. A set gets a column if it is
            // active or implausible in at least one row, and the first such row supplies the
            // label's path.
            for (std::size_t k = 1; k < d.adaptiveValues.size(); ++k)
            {
                const dt_adaptive_value& value = d.adaptiveValues[k];
                if (value.switchActive || value.implausible)
                    adaptiveSets.try_emplace(k, value.switchPath);
            }
        }
    }

    // The numbers are reset to -1 first, because -1 is what the other methods read as "no such
    // column".
    m_nValueColumn = -1;
    m_nUnitColumn = -1;
    m_nTimeColumn = -1;
    if (needsValue)
        m_nValueColumn = InsertColumn(GetColumnCount(), LoadString(IDS_COLUMN_VALUE), VALUE_WIDTH);
    m_AdaptiveSetNumbers.clear();
    // The map is ordered by set number, so the columns appear in ascending order and gaps are
    // closed. If sets 2 and 4 are in use and the value column is 1, set 2 gets column 2, set 4
    // gets column 3, and m_AdaptiveSetNumbers holds 2 and 4.
    for (const auto& [set, labelPath] : adaptiveSets)
    {
        dt_parameter_info label;
        model.GetParameter(labelPath, true, label, "0", "");
        // The label is formatted with the path of its own parameter file instead of the node's, so
        // Formatter() is not used here.
        const CDeviceData labelData(m_pModel, model.GetParameterFilePath(labelPath, "0"));
        const std::string text = labelData.FormatValue(label, label.value);
        InsertColumn(GetColumnCount(), std::to_string(set) + ": " + text, ADAPTIVE_WIDTH);
        m_AdaptiveSetNumbers.push_back(static_cast<int>(set));
        m_bAdaptiveColumns = true;
    }
    if (m_bAdaptiveColumns && m_nValueColumn >= 0)
        SetColumnTitle(m_nValueColumn, LoadString(IDS_COLUMN_DEFAULT_SET));
    // Unit and time come after the adaptive columns. GetAdaptiveColumn and GetClickedSetNumber
    // count on the sets standing directly behind the value column without a gap.
    if (hasUnit)
        m_nUnitColumn = InsertColumn(GetColumnCount(), LoadString(IDS_COLUMN_UNIT), UNIT_WIDTH);
    if (hasTime)
        m_nTimeColumn = InsertColumn(GetColumnCount(), LoadString(IDS_COLUMN_TIME), TIME_WIDTH);
    // The rows that follow the fill are made from the same entries, unless the model may have
    // changed meanwhile.
    if (!messageShown)
        m_FilledEntries = std::move(shown);
    NotifyRowsReset();
}

int CDeviceDataList::GetAdaptiveColumn(std::size_t set) const
{
    const int base = m_nValueColumn >= 0 ? m_nValueColumn : m_nNameColumn;
    if (set == 0)
        return m_nValueColumn;
    // The column follows from the set's place in m_AdaptiveSetNumbers, not from its number. With
    // sets 2 and 4 and value column 1, set 4 is at place 1 and gives 1 + 1 + 1 = 3. A set without
    // a column gives -1, which callers must check.
    const auto found =
        std::find(m_AdaptiveSetNumbers.begin(), m_AdaptiveSetNumbers.end(), static_cast<int>(set));
    if (found == m_AdaptiveSetNumbers.end())
        return -1;
    return base + 1 + static_cast<int>(found - m_AdaptiveSetNumbers.begin());
}

void CDeviceDataList::RefreshList(bool create)
{
    // A recorder node leaves its rows entirely to the delegate, and `create` has a meaning for
    // value lists only.
    if (CRecorderListDelegate* delegate = GetNodeDelegate())
    {
        delegate->FillRecords(*this);
        return;
    }
    LoadRows(create);
}

void CDeviceDataList::CaptureValue(const dt_parameter_info& descriptor)
{
    m_CapturedValues.push_back({descriptor.valuePath, descriptor.value, descriptor.setNumber});
}

void CDeviceDataList::LoadRows(bool create)
{
    if (m_pModel == nullptr)
        return;
    // Cleared before the loop because UpdateRow sets the device flag but never clears it, and sets
    // the modified mark only for editable rows. An old mark would otherwise outlast the values
    // that caused it.
    m_bModifiedMark = false;
    m_bImplausibleMark = false;
    m_bDeviceValues = false;
    // The entries of the fill just made, else those the model has now.
    std::vector<dt_parameter_info> shown = std::exchange(m_FilledEntries, {});
    // The stored entries are taken out by the exchange, so they serve one load only. Each later
    // load asks the model again and sees its present values.
    if (shown.empty())
    {
        dt_parameter_info d;
        if (!m_pModel->GetFirstListEntry(m_strNodePath, d))
            return;
        do
        {
            if (IsShownEntry(d))
                shown.push_back(std::move(d));
            d = {};
        } while (m_pModel->GetNextListEntry(m_strNodePath, d));
    }
    // Creating starts a new set of captured values. A plain refresh leaves the earlier ones alone,
    // so they still describe the state from before any editing.
    if (create)
        m_CapturedValues.clear();
    for (std::size_t r = 0; r < shown.size(); ++r)
    {
        const int row = static_cast<int>(r);
        // Entries and rows are matched by position. An entry past the last row is skipped, which
        // can happen when the model shows more entries now than at the fill.
        if (!m_bParameterMode || row >= GetRowCount())
            continue;
        const dt_parameter_info& d = shown[r];
        std::unique_ptr<CStandardListCtrlData>& record = m_Rows[r].record;
        // A refresh reuses the record. One that is missing is made without capturing, because its
        // value may no longer be the original one.
        if (create || !record)
        {
            record = std::make_unique<CStandardListCtrlData>();
            if (create)
                CaptureValue(d);
        }
        record->descriptor = d;
        UpdateRow(row, d, nullptr);
    }
    m_bRowIndexValid = false;
    // The copy keeps the flag itself in memory even if the list is destroyed during the reload.
    // Once it reads false, no member may be touched any more.
    const std::shared_ptr<bool> alive = m_pAlive;
    if (m_bDeviceValues && m_bReadOnFill)
        ReloadDeviceValues(false);
    if (*alive)
        AdjustColumnWidths();
}

void CDeviceDataList::UpdateRow(int row, const dt_parameter_info& descriptor,
                                const std::map<std::string, std::vector<std::string>>* dependencyMap)
{
    if (row < 0 || row >= GetRowCount() || m_pModel == nullptr)
        return;
    if (descriptor.view != "hidden")
    {
        // The copy stays intact when the record's descriptor is assigned below, even if the caller
        // passed in that very descriptor.
        dt_parameter_info d = descriptor;
        if (CDeviceData::IsValueSection(d.section))
            m_bDeviceValues = true;
        int valueColumn = 0;
        if (m_bParameterMode)
        {
            std::unique_ptr<CStandardListCtrlData>& record = m_Rows[static_cast<std::size_t>(row)].record;
            if (!record)
                record = std::make_unique<CStandardListCtrlData>();
            // The two special node types are noted in the record, and EditSelectedValue later
            // chooses the dialog by them.
            if (d.nodeType == "ddiEntry")
            {
                m_pModel->SetEntryRef(d.entryRef, d);
                record->ddiEntry = true;
            }
            else if (d.nodeType == "slvpEntry")
                record->singleLineEntry = true;
            // Skipped when the caller passes the record's own dependency map, since assigning the
            // descriptor would rewrite the map the caller is working with.
            if (dependencyMap != &record->descriptor.dependentViews)
                record->descriptor = d;
            if (IsEditMode(d.mode))
                m_bModifiedMark = HasModifiedValues();
            m_bImplausibleMark = HasImplausibleValues();
            SetCellText(row, 0, Formatter().GetDisplayName(d.shortText, d.modelPath, false));
            record->valueColumn = 1;
            valueColumn = 1;
            m_bRowIndexValid = false;
        }

        // A device value shows text only while connected, and never for a push button; otherwise
        // the cell is left as it is. A "ddiEntry" is not held back, as its text comes from the
        // assignment.
        const bool deviceValue = d.nodeType != "ddiEntry" && CDeviceData::IsValueSection(d.section);
        if (!(deviceValue && (CDeviceData::IsPushButton(d.style) || !m_Host.IsConnected())))
        {
            const CDeviceData formatter = Formatter();
            if (d.adaptive)
            {
                for (std::size_t k = 0; k < d.adaptiveValues.size(); ++k)
                {
                    // Set 0 goes into the value column, and a set that no row uses has no column
                    // and is skipped.
                    const int column = k == 0 ? valueColumn : GetAdaptiveColumn(k);
                    if (column >= 0)
                        SetCellText(row, column, formatter.FormatValue(d, d.adaptiveValues[k].value));
                }
            }
            else if (d.nodeType == "ddiEntry")
            {
                std::string text = formatter.FormatDdiAssignment(d.ddiAssigned);
                // The limit is counted in bytes, so the cut goes through CutUtf8 to keep the last
                // character whole before the dots are added.
                if (text.size() > DDI_TEXT_LIMIT)
                    text = std::string(CutUtf8(text, DDI_TEXT_CUT)) + "...";
                SetCellText(row, valueColumn, std::move(text));
            }
            else if (d.nodeType == "slvpEntry")
            {
                if (std::string page; m_Host.GetSinglelinePageName(page))
                    SetCellText(row, valueColumn, std::move(page));
            }
            else
                SetCellText(row, valueColumn, formatter.FormatValue(d, d.value));
        }
        if (!d.unit.empty() && m_nUnitColumn >= 0)
            SetCellText(row, m_nUnitColumn, d.unit);
        if (m_pModel->IsTemperatureValue(d))
            m_bTemperature = true;
        UpdateRowImages(row, d);
    }
    // Reached for hidden entries too, so the tree item shows the current marks even when the row's
    // cells were not touched.
    if (m_bBoundToTree && m_pTree != nullptr && m_nTreeItem >= 0)
        m_pTree->SetItemMark(m_nTreeItem, m_bModifiedMark, m_bImplausibleMark);
    NotifyRowChanged(row);
}

bool CDeviceDataList::IsSingleChoiceSelection(const dt_parameter_info& descriptor) const
{
    // A selection with exactly one item. It changes just the plain image of an editable row and
    // does not prevent editing.
    return CDeviceData::IsSelection(descriptor.type, descriptor.style) &&
           descriptor.selection.items.size() == 1 && descriptor.nodeType != "slvpEntry";
}

void CDeviceDataList::UpdateRowImages(int row, const dt_parameter_info& d)
{
    if (m_pModel == nullptr)
        return;
    // With adaptive columns the edit images stand in the value column, next to those of the other
    // sets; otherwise they stand before the name in column 0.
    const int base = m_bAdaptiveColumns && m_nValueColumn >= 0 ? m_nValueColumn : 0;
    // A changed entry shows as modified only while the model lists at least one modified entry.
    // When that list is empty the plain image returns, even if the descriptor still says changed.
    const bool anyModified = !m_pModel->GetEntryListIndex().empty();
    const int plain = IsSingleChoiceSelection(d) ? IMAGE_SINGLE_CHOICE : IMAGE_EDIT;
    if (!d.adaptive)
    {
        if (d.mode == "noEdit")
            SetCellImage(row, 0, IMAGE_LOCKED);
        else if (d.mode == "directCtrl")
            SetCellImage(row, 0, m_Host.IsConnected() ? IMAGE_DIRECT_CONNECTED : IMAGE_DIRECT_NOT_CONNECTED);
        else if (IsEditMode(d.mode) || d.nodeType == "ddiEntry")
            SetCellImage(row, base, anyModified && d.changed ? IMAGE_MODIFIED : plain);
        // The order sets the rank: a later image in the same column replaces an earlier one, so
        // implausible wins over not relevant, and that wins over locked.
        if (d.view == "disable")
            SetCellImage(row, 0, IMAGE_NOT_RELEVANT);
        if (d.implausible)
            SetCellImage(row, 0, IMAGE_IMPLAUSIBLE);
        return;
    }
    for (std::size_t k = 0; k < d.adaptiveValues.size(); ++k)
    {
        const int column = k == 0 ? base : m_bAdaptiveColumns ? GetAdaptiveColumn(k) : -1;
        if (column < 0)
            continue;
        const dt_adaptive_value& value = d.adaptiveValues[k];
        // A set is not relevant if either the whole entry or that set is disabled. Combined images
        // keep the second state visible: a disabled set that is also implausible ends with
        // IMAGE_IMPLAUSIBLE_NOT_RELEVANT.
        const bool notRelevant = d.view == "disable" || value.view == "disable";
        if (notRelevant)
            SetCellImage(row, column, value.changed ? IMAGE_MODIFIED_NOT_RELEVANT : IMAGE_NOT_RELEVANT);
        else if (IsEditMode(d.mode))
            SetCellImage(row, column, anyModified && value.changed ? IMAGE_MODIFIED : plain);
        if (value.implausible)
            SetCellImage(row, column, notRelevant ? IMAGE_IMPLAUSIBLE_NOT_RELEVANT : IMAGE_IMPLAUSIBLE);
    }
}

std::string CDeviceDataList::GetSelectionText(int row, const std::string& raw) const
{
    // A raw value that matches no item, or a row without a record, gives the raw text back, so the
    // caller has something to show in each case.
    if (const CStandardListCtrlData* record = GetRowRecord(row))
    {
        for (const dt_selection_item& item : record->descriptor.selection.items)
            if (item.value == raw)
                return item.shortText;
    }
    return raw;
}

void CDeviceDataList::SelectItem(int row)
{
    if (m_pWindow != nullptr && row >= 0 && row < GetRowCount())
        m_pWindow->SelectRow(row);
}

void CDeviceDataList::AdjustColumnWidths()
{
    if (m_pWindow == nullptr)
        return;
    const int columns = GetColumnCount();
    // Fewer than five columns get the wider minimum of 140, five or more get 100. The name, unit
    // and time columns have minimums of their own.
    const int minimum = columns < 5 ? VALUE_WIDTH : ADAPTIVE_WIDTH;
    for (int c = 0; c < columns; ++c)
    {
        dt_list_column& column = m_Columns[static_cast<std::size_t>(c)];
        // Starts from the title and walks all rows, so a column also becomes narrower when its
        // long texts are gone. A name measuring 200 gives max(160, 200 + 28) = 228 in a list
        // without module names.
        int widest = m_pWindow->GetTextWidth(CutUtf8(column.title, MEASURED_TEXT));
        for (const dt_row& row : m_Rows)
        {
            if (static_cast<std::size_t>(c) < row.cells.size())
                widest = std::max(widest, m_pWindow->GetTextWidth(CutUtf8(
                                              row.cells[static_cast<std::size_t>(c)].text, MEASURED_TEXT)));
        }
        if (c == m_nNameColumn)
            // The row image stands before the name.
            column.width = std::max(m_nNameWidth, widest + IMAGE_ROOM);
        else if (c == m_nUnitColumn)
            column.width = std::max(widest, UNIT_WIDTH);
        else if (c == m_nTimeColumn)
            column.width = std::max(widest, TIME_WIDTH);
        else
            column.width = std::max(widest, minimum);
    }
    m_pWindow->OnColumnsChanged();
}

std::string CDeviceDataList::GetInfoTip(int row, std::size_t bufferSize) const
{
    // Only rows of a value list in parameter mode have a tip; a recorder's rows give an empty
    // text.
    if (!m_bValueList || !m_bParameterMode)
        return {};
    const CStandardListCtrlData* record = GetRowRecord(row);
    if (record == nullptr)
        return {};
    const dt_parameter_info& d = record->descriptor;
    std::string text;
    // The first condition that holds gives the sentence, so a disabled entry is called not
    // relevant even if it is also locked or modified.
    if (d.view == "disable")
        text = LoadString(IDS_TIP_NOT_RELEVANT);
    else if (d.mode == "noEdit")
        text = LoadString(IDS_TIP_LOCKED);
    else if (d.implausible)
        text = LoadString(IDS_TIP_IMPLAUSIBLE);
    else if (d.changed)
        text = LoadString(IDS_TIP_MODIFIED);
    else if (d.mode == "value" || IsAppStateType(d.type))
        text = LoadString(IDS_TIP_ADDITIONAL_INFO);
    else if (d.adaptiveValues.empty())
        text = LoadString(IDS_TIP_EDIT_VALUE);
    else
        text = LoadString(IDS_TIP_ADAPTIVE);
    if (!d.helpText.empty())
    {
        std::string help;
        help.reserve(d.helpText.size());
        for (std::size_t i = 0; i < d.helpText.size(); ++i)
        {
            // Help texts carry a line break as a backslash followed by the letter n. The pair
            // becomes one newline, and a backslash at the very end or before another character
            // stays as it is.
            if (d.helpText[i] == '\\' && i + 1 < d.helpText.size() && d.helpText[i + 1] == 'n')
            {
                help += '\n';
                ++i;
            }
            else
                help += d.helpText[i];
        }
        text += MessageText::Format(LoadString(IDS_TIP_VALUE_DESCRIPTION), {help});
    }
    if (const std::string info = m_Host.GetListItemInfo(d); !info.empty())
        text += "\n\n" + info;
    // Keeps the text and its terminating zero within the buffer, where a size of 0 means no limit.
    // With 256 bytes and a text of 300, at most 246 bytes stay and four are added, giving 250.
    // Buffers of up to 10 bytes have no room for the dots and are handled by the next step.
    if (bufferSize > 10 && text.size() >= bufferSize)
        text = std::string(CutUtf8(text, bufferSize - 10)) + "\n...";
    if (bufferSize > 0 && text.size() > bufferSize - 1)
        text = std::string(CutUtf8(text, bufferSize - 1));
    return text;
}

int CDeviceDataList::GetClickedSetNumber() const
{
    // The reverse of GetAdaptiveColumn. With value column 1 and sets 2 and 4, a click in column 3
    // gives index 1 and so set 4. A click on the name, value, unit or time column gives 0, the
    // default set.
    const int index = m_nClickedColumn - m_nValueColumn - 1;
    if (m_nValueColumn < 0 || index < 0 || static_cast<std::size_t>(index) >= m_AdaptiveSetNumbers.size())
        return 0;
    return m_AdaptiveSetNumbers[static_cast<std::size_t>(index)];
}

bool CDeviceDataList::HasModifiedValues() const
{
    // Asks by node path, so the answer holds for the whole node and not for a single row.
    return m_pModel != nullptr && m_pModel->GetEntryListIndex().count(m_strNodePath) != 0;
}

bool CDeviceDataList::HasImplausibleValues() const
{
    return m_pModel != nullptr && m_pModel->GetImplausibleValues().count(m_strNodePath) != 0;
}

// ---- What the user does ----

void CDeviceDataList::OnItemActivate(int column)
{
    const int row = GetSelectedRow();
    if (row < 0)
        return;
    if (CRecorderListDelegate* delegate = GetNodeDelegate())
    {
        delegate->OnDefaultAction(*this, row);
        return;
    }
    if (!m_bParameterMode)
        return;
    // Stored before SetEditColumn, which uses it to find the highlighted column; EditSelectedValue
    // later derives the set number from it.
    m_nClickedColumn = column;
    SetEditColumn(row);
    if (m_strWindowStyle == "logicFunctions")
        OpenLogicEquationEditor();
    else
        EditSelectedValue();
}

int CDeviceDataList::GetEditColumn(int row) const
{
    // A clicked column counts only for an adaptive entry and only between the value column and the
    // unit and time columns. Any other click falls back to the value column.
    const CStandardListCtrlData* record = GetRowRecord(row);
    if (record != nullptr && !record->descriptor.adaptiveValues.empty() &&
        m_nClickedColumn > m_nValueColumn && m_nClickedColumn != m_nUnitColumn &&
        m_nClickedColumn != m_nTimeColumn)
        return m_nClickedColumn;
    return m_nValueColumn;
}

void CDeviceDataList::SetEditColumn(int row)
{
    if (m_pWindow != nullptr)
        m_pWindow->SetHighlightColumn(GetEditColumn(row));
}

// Without a name the general wording is used. Otherwise the row's name is put into the edit or the
// details text, so `editable` affects the wording only.
dt_menu_item CDeviceDataList::EditValueMenuItem(std::uint32_t id, const std::string& name, bool editable)
{
    return {id,
            name.empty() ? "&Modify Parameters..."
                         : MessageText::Format(
                               LoadString(editable ? IDS_MENU_EDIT_VALUE : IDS_MENU_DISPLAY_DETAILS), {name}),
            true, true};
}

std::vector<dt_menu_item> CDeviceDataList::PreparePopupMenu(int row, const dt_list_menu_state& state) const
{
    // Without a row only the system recorder has a menu.
    if (row < 0 && m_strNodeMode != "systemRecorder")
        return {};
    if (CRecorderListDelegate* delegate = GetNodeDelegate())
        return delegate->GetContextMenu(const_cast<CDeviceDataList&>(*this), row);
    std::string name;
    bool editable = false;
    if (const CStandardListCtrlData* record = GetRowRecord(row))
    {
        const dt_parameter_info& d = record->descriptor;
        name = d.shortText;
        // Direct control can be edited only while connected; a disabled entry cannot be edited in
        // any mode.
        editable =
            d.view != "disable" && (IsEditMode(d.mode) || (d.mode == "directCtrl" && m_Host.IsConnected()));
    }
    // Without a test function each view item is offered; with one, an item appears only if data
    // exists for its command.
    const auto has = [&state](std::uint32_t id) { return !state.hasDiagramData || state.hasDiagramData(id); };
    const std::string fileName = m_Host.GetParameterFileName();
    std::vector<dt_menu_item> items;
    items.push_back(EditValueMenuItem(ID_MODIFY_PARAMETERS, name, editable));
    // An item without an id is a separator; the cleanup at the end recognises separators by the id
    // 0.
    items.push_back({});
    items.push_back({ID_REFRESH, "&Refresh\tF5", false, true});
    items.push_back({});
    items.push_back(
        {ID_TRANSFER_MODIFIED, "&Transfer only modified Parameters into the Device...", false, true});
    items.push_back({ID_TRANSFER_ALL, "Transfer &ALL Parameters into the Device...", false, true});
    items.push_back({});
    items.push_back(
        {ID_FILE_SAVE,
         fileName.empty() ? "&Save\tCtrl+S" : MessageText::Format(LoadString(IDS_MENU_SAVE_FILE), {fileName}),
         false, true});
    items.push_back({ID_FILE_PRINT, "&Print...", false, true});
    items.push_back({});
    if (has(ID_VIEW_CHARACTERISTIC))
        items.push_back({ID_VIEW_CHARACTERISTIC, "&View Characteristic", false, true});
    if (m_Host.IsServiceInfoMode())
        items.push_back({ID_EDIT_COPY, "&Copy Service Info into Clipboard\tCtrl+C", false, true});
    if (has(ID_VIEW_MEASUREMENT_DEVICE))
        items.push_back({ID_VIEW_MEASUREMENT_DEVICE, "View Measurement &Device", false, true});
    if (has(ID_VIEW_PHASE_VECTOR))
        items.push_back({ID_VIEW_PHASE_VECTOR, "View P&hase Vector", false, true});
    if (has(ID_VIEW_HISTOGRAM))
        items.push_back({ID_VIEW_HISTOGRAM, "View Histogram data", false, true});
    // No separator is left at the end once the view items are gone.
    while (!items.empty() && items.back().id == 0)
        items.pop_back();
    return items;
}

void CDeviceDataList::EditSelectedValue()
{
    // Cleared on each attempt, so that an early return or another dialog does not leave the answer
    // of an earlier file dialog standing.
    m_bEditedByFileDialog = false;
    const int row = GetSelectedRow();
    const CStandardListCtrlData* record = GetRowRecord(row);
    if (row < 0 || !m_bParameterMode || record == nullptr)
        return;
    if (m_pEditDialogs == nullptr)
    {
        ShowMessage(EDIT_NOT_AVAILABLE, MessageButtons::ok, MessageIcon::information);
        return;
    }
    SetEditColumn(row);
    // The record belongs to its row and would be freed if a dialog caused the rows to be remade.
    // It is therefore read only up to the dialog call, not after it.
    if (record->ddiEntry)
        m_pEditDialogs->EditMultipleSelection(*this);
    else if (record->singleLineEntry)
        m_bEditedByFileDialog = m_pEditDialogs->EditFileParameter(*this, IsEditMode(record->descriptor.mode));
    else
        m_pEditDialogs->EditParameter(*this, GetClickedSetNumber());
    if (m_pWindow != nullptr)
        m_pWindow->SetHighlightColumn(-1);
}

void CDeviceDataList::OpenLogicEquationEditor()
{
    if (m_pEditDialogs != nullptr)
        m_pEditDialogs->OpenLogicEquationEditor(*this);
    else
        ShowMessage(EDIT_NOT_AVAILABLE, MessageButtons::ok, MessageIcon::information);
}

bool CDeviceDataList::EnsureConnected()
{
    // The host is asked to connect only if there is no connection yet, and the result says whether
    // the caller may go on.
    return m_Host.IsConnected() || m_Host.ProceedConnection();
}

bool CDeviceDataList::ExecuteContextCommand(std::uint32_t id)
{
    // May be negative when nothing is selected. It goes to the delegate unchecked, because some
    // recorder commands may not need a row.
    const int row = GetSelectedRow();
    switch (id)
    {
    case ID_REFRESH_START_RECORDER:
    case ID_REFRESH_TREND_RECORDER:
    case ID_REFRESH_DISTURBANCE_RECORDER:
    case ID_REFRESH_FAULT_RECORDER:
    case ID_REFRESH_STATISTIC_RECORDER:
    case ID_REFRESH_EVENT_RECORDER:
    case ID_REFRESH_MESSAGES:
        // The command counts as handled even when no connection comes about, so it is not passed
        // on to the delegate as well.
        if (EnsureConnected())
            RefreshValues(false);
        return true;
    case ID_CLEAR_DISPLAYED_LIST:
        DeleteAllRows();
        return true;
    case ID_EDIT_COPY:
        CopyServiceInfo();
        return true;
    case ID_LOGIC_EQUATION_EDITOR:
        OpenLogicEquationEditor();
        return true;
    default:
        break;
    }
    // Configuration commands are tried before the recorder. Without their dialogs this gives
    // false, and the id goes on to the delegate.
    if (RunConfigurationCommand(id))
        return true;
    // The other commands are the recorder's: its delegate carries them out.
    if (CRecorderListDelegate* delegate = GetNodeDelegate())
        return delegate->ExecuteCommand(*this, id, row);
    return false;
}

bool CDeviceDataList::RunConfigurationCommand(std::uint32_t id)
{
    // False means "not mine", so the caller can offer the command elsewhere.
    if (m_pConfigurationDialogs == nullptr)
        return false;
    switch (id)
    {
    case ID_CREATE_ICD_FILE:
        m_pConfigurationDialogs->WriteIcdFile();
        return true;
    case ID_SEND_IEC_CONFIGURATION:
        m_pConfigurationDialogs->SendIec61850Configuration();
        return true;
    case ID_CREATE_SCD_EXAMPLE:
        m_pConfigurationDialogs->WriteScdExample();
        return true;
    case ID_SCADA_CONFIGURATION:
        m_pConfigurationDialogs->OpenScadaConfiguration(m_strNodePath);
        return true;
    default:
        return false;
    }
}

void CDeviceDataList::CopyServiceInfo()
{
    const int row = GetSelectedRow();
    if (row < 0)
        return;
    // Needs a filled value list and a record on the selected row. For any other row the event
    // recorder's delegate is asked, if it has been created.
    if (const CStandardListCtrlData* record = GetRowRecord(row); m_bValueList && record != nullptr)
    {
        std::vector<dt_parameter_info> rows;
        for (const dt_row& each : m_Rows)
        {
            // Collects the descriptors of all rows, not just the selected one, which is passed
            // separately; rows without a record are left out.
            if (each.record)
                rows.push_back(each.record->descriptor);
        }
        // The path text is empty when the list is not tied to a tree item.
        const std::string pathText =
            m_pTree != nullptr && m_nTreeItem >= 0 ? m_pTree->GetItemPathText(m_nTreeItem) : std::string();
        m_Host.CopyParameterInfo(rows, pathText, record->descriptor, GetClickedSetNumber());
        return;
    }
    // The event recorder copies the information of the row's event.
    if (CRecorderListDelegate* delegate = GetRecorderDelegate(RecorderKind::event))
        delegate->ExecuteCommand(*this, ID_EDIT_COPY, row);
}
