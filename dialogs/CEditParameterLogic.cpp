/*
 * Turns the selected row of a value list into a filled edit form, checks what is entered there,
 * and writes the result to the data model or sends it to the connected device. FillFromSelectedRow
 * has to run first for a row: it sets the form's items, the limits and the decimals that the
 * checks and conversions later read. ApplyIfChanged then validates the input, may rewrite it, and
 * compares it with the current value; its true tells the caller to run StoreValue. Temperatures
 * may be shown and entered in Fahrenheit, so comparisons use the shown unit and conversion back
 * happens just before a value leaves the form.
 */
#include "dialogs/CEditParameterLogic.h"

#include "datamodel/CDataModelToHMI.h"
#include "datamodel/CDeviceData.h"
#include "dialogs/CEditedValueList.h"
#include "dialogs/CNumEditRules.h"
#include "dialogs/CValueEditHost.h"
#include "parameterfiles/MessageText.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace
{

// 2 to the power of 31: the range offered for an integer without limits, and the bound that keeps
// a converted temperature within 32 bits.
constexpr double INTEGER_LIMIT = 2147483648.0;
// Tested before a label is appended, so the finished text can exceed it by the last label and the
// closing marks.
constexpr std::size_t MAX_LABEL_TEXT = 2048;

// A value without a mode of its own is edited like one of mode "edit", as the list shows it.
bool IsEditMode(const std::string& mode)
{
    return mode == "edit" || mode.empty();
}

// These types share the numeric control in FillValueControl, but CanApply refuses them, so they
// are for display only.
bool IsAppState(const std::string& type)
{
    return type == "appStateOut" || type == "appStateIn";
}

bool IsNumericType(const std::string& type)
{
    return type == "integer" || type == "float";
}

// A value chosen from items: a selection, or a yes/no whose list the model gives (the style of the
// row is its menu entry's, which need not say "list").
bool IsChoice(const dt_parameter_info& row)
{
    return CDeviceData::IsSelection(row.type, row.style) ||
           (row.type == "bool" && !row.selection.items.empty());
}

// The search goes on behind the inserted text, so a replacement that contains the pattern is not
// replaced again. The pattern must not be empty: it would match at every position and the loop
// would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

// A negative set number is taken as set 0, because GetRowSet converts the number to an unsigned
// index.
CEditParameterLogic::CEditParameterLogic(CEditedValueList& list, CValueEditHost& host, int adaptiveSet)
    : m_List(list), m_Host(host), m_nAdaptiveSet(adaptiveSet < 0 ? 0 : adaptiveSet)
{
    // Only a false from BeginRefresh obliges the destructor to call EndRefresh. After a true it
    // must not be called from here, or the two calls would no longer pair up.
    m_bHoldsRefresh = !m_Host.BeginRefresh();
}

CEditParameterLogic::~CEditParameterLogic()
{
    if (m_bHoldsRefresh)
        m_Host.EndRefresh();
}

// Null when no row is selected. The pointer leads to the list's own descriptor, so a method that
// goes on to read or update the model takes a copy first.
dt_parameter_info* CEditParameterLogic::SelectedRow() const
{
    const int row = m_List.GetSelectedRow();
    return row >= 0 ? m_List.GetRowDescriptor(row) : nullptr;
}

// Without a model the result is a default-constructed descriptor. Callers that index its adaptive
// sets therefore test for an empty list and fall back to the row itself.
dt_parameter_info CEditParameterLogic::CachedOf(const dt_parameter_info& row) const
{
    dt_parameter_info cached;
    if (const CDataModelToHMI* model = m_List.GetModel(); model != nullptr)
        model->GetCachedParameter(row.valuePath, row.setNumber, cached);
    return cached;
}

// Falls back to set 0 when the row has fewer sets than the dialog's number: with number 2 and two
// sets (0 and 1) the answer is 0. It is also 0 for a row without sets, so callers must test
// adaptiveValues before using it as an index.
std::size_t CEditParameterLogic::GetRowSet(const dt_parameter_info& row) const
{
    const auto set = static_cast<std::size_t>(m_nAdaptiveSet);
    return set < row.adaptiveValues.size() ? set : 0;
}

bool CEditParameterLogic::IsTemperature(const dt_parameter_info& row) const
{
    const CDataModelToHMI* model = m_List.GetModel();
    return model != nullptr && model->IsTemperatureValue(row);
}

bool CEditParameterLogic::IsFahrenheitShown(const dt_parameter_info& row) const
{
    // IsTemperature is false without a model, so the second call is reached only with one.
    // FillNumeric and GetEnteredValueText rely on this when they convert without testing the model
    // again.
    return IsTemperature(row) && m_List.GetModel()->IsFahrenheitSelected();
}

std::string CEditParameterLogic::Display(const dt_parameter_info& row, const std::string& raw) const
{
    const CDeviceData data(m_List.GetModel(), row.viewPath);
    return data.FormatValue(row, raw);
}

// ---- Filling ----

bool CEditParameterLogic::IsEditable(const dt_parameter_info& row) const
{
    // Mode, node type and plausibility come from the cached parameter, while the general view
    // comes from the row given.
    const dt_parameter_info d = CachedOf(row);
    std::string view = row.view;
    // The view of the set in force decides, but it cannot reopen a row that is itself disabled.
    if (!d.adaptiveValues.empty() && row.view != "disable")
        view = d.adaptiveValues[GetRowSet(d)].view;
    const bool byMode = IsEditMode(d.mode) || (d.mode == "directCtrl" && m_Host.IsConnected());
    // An implausible value stays editable whatever its mode or view says, so that it can be
    // corrected. CanApply makes a matching exception for rows that are not relevant.
    return (byMode && view != "disable" && d.nodeType != "slvpEntry") || d.implausible;
}

bool CEditParameterLogic::IsNotRelevant(const dt_parameter_info& row) const
{
    // Here the set's view replaces the row's view completely, unlike in IsEditable, where a
    // disabled row stays disabled.
    const dt_parameter_info d = CachedOf(row);
    const std::string& view = d.adaptiveValues.empty() ? row.view : d.adaptiveValues[GetRowSet(d)].view;
    return view == "disable";
}

std::string CEditParameterLogic::GetCurrentValueText(const dt_parameter_info& row) const
{
    // The sets count only from two upwards; a row with a single set shows its plain value. The
    // text is in the shown unit, which is what ApplyIfChanged compares the input with.
    if (row.adaptiveValues.size() >= 2)
    {
        const std::string& value = row.adaptiveValues[GetRowSet(row)].value;
        // Shown in the same unit as the value of a row without adaptive sets.
        return IsFahrenheitShown(row) ? Display(row, value) : value;
    }
    if (IsTemperature(row))
        return Display(row, row.value);
    return row.value;
}

int CEditParameterLogic::GetDecimals(const std::string& text) const
{
    // For older line data the decimals come from the spelling of the limit: "12.5" gives 4 and
    // "12" gives 0. Otherwise the text is not looked at and the selected row's decimals count,
    // held within 0 to MAX_DECIMALS.
    if (m_Host.IsOlderLineData())
        return text.find('.') != std::string::npos ? 4 : 0;
    const dt_parameter_info* row = SelectedRow();
    return row != nullptr ? std::clamp(row->decimals, 0, CNumEditRules::MAX_DECIMALS) : 0;
}

// Gives the first match; empty items are passed over, so an empty text finds nothing. Callers use
// the index for the row's selection items too, which stand in the same order. They check it
// against that list's size first, because FillValueControl may append one more form item.
int CEditParameterLogic::FindComboItemIndex(const std::string& comboText) const
{
    for (std::size_t i = 0; i < m_Form.items.size(); ++i)
    {
        if (!m_Form.items[i].empty() && m_Form.items[i] == comboText)
            return static_cast<int>(i);
    }
    return -1;
}

int CEditParameterLogic::SelectComboItemByText(const std::string& text)
{
    if (m_Form.items.empty())
    {
        m_Form.selectedItem = -1;
        return -1;
    }
    const int found = FindComboItemIndex(text);
    // Without a match the first item is selected, yet -1 is returned, so FillSelection can tell a
    // real match from this fallback and try the value instead.
    m_Form.selectedItem = found >= 0 ? found : 0;
    return found;
}

void CEditParameterLogic::FillIconAndNote(const dt_parameter_info& row)
{
    // The order of the tests is the priority of the icons: a value that is both implausible and
    // changed shows the implausible icon, and a locked one shows the lock in either case. Only the
    // first two cases set a note.
    if (IsNotRelevant(row))
    {
        m_Form.icon = ICON_NOT_RELEVANT;
        m_Form.note = LoadString(IDS_TIP_NOT_RELEVANT);
    }
    else if (row.mode == "noEdit")
    {
        m_Form.icon = ICON_LOCKED;
        m_Form.note = LoadString(IDS_TIP_LOCKED);
    }
    else if (row.implausible)
        m_Form.icon = ICON_IMPLAUSIBLE;
    else if (row.changed)
        m_Form.icon = ICON_MODIFIED;
    else if (row.mode == "value")
        m_Form.icon = ICON_MEASURED;
    else if (IsAppState(row.type))
        m_Form.icon = ICON_APP_STATE;
    else if (row.mode == "directCtrl")
        m_Form.icon = m_Host.IsConnected() ? ICON_DIRECT_CONNECTED : ICON_DIRECT_NOT_CONNECTED;
    else
        m_Form.icon = ICON_DEFAULT;
}

void CEditParameterLogic::FillAdaptiveLabel(const dt_parameter_info& row)
{
    CDataModelToHMI* model = m_List.GetModel();
    if (row.adaptiveValues.empty() || m_nAdaptiveSet <= 0 || model == nullptr)
        return;
    dt_parameter_info cached = CachedOf(row);
    if (cached.adaptiveValues.empty())
        cached = row;
    const std::size_t set = GetRowSet(cached);
    // The dialog's number can be above 0 while this row has fewer sets. GetRowSet then gives 0,
    // the basic set, which gets no label.
    if (set == 0)
        return;
    const std::string& switchPath = cached.adaptiveValues[set].switchPath;
    dt_parameter_info activating;
    // The parameter behind the switch path is read so that its current value can be shown beside
    // the set's number, formatted in the context of its own parameter file.
    model->GetParameter(switchPath, true, activating, "0", model->GetParameterFilePath(switchPath, "0"));
    const CDeviceData data(model, model->GetParameterFilePath(switchPath, "0"));
    m_Form.adaptiveShown = true;
    m_Form.adaptiveLabel = MessageText::Format(LoadString(IDS_ADAPT_SET), {std::to_string(set)}) + ":";
    m_Form.adaptiveValue = data.FormatValue(activating, activating.value);
}

void CEditParameterLogic::FillNumeric(const dt_parameter_info& row, const std::string& cur, bool editable)
{
    // May be null. It is used below only when Fahrenheit is shown, which implies a model.
    const CDataModelToHMI* model = m_List.GetModel();
    const bool fahrenheit = IsFahrenheitShown(row);
    m_strMax = row.max;
    m_strMin = row.min;
    // With adaptive sets the limits of the set in force replace the row's. The row's own sets
    // serve when the cached parameter has none.
    if (!row.adaptiveValues.empty())
    {
        dt_parameter_info cached = CachedOf(row);
        if (cached.adaptiveValues.empty())
            cached = row;
        const dt_adaptive_value& adaptive = cached.adaptiveValues[GetRowSet(cached)];
        m_strMax = adaptive.max;
        m_strMin = adaptive.min;
    }
    // The range is shown and checked in the unit the value is entered in.
    if (fahrenheit)
    {
        if (!m_strMax.empty())
            m_strMax = model->ConvertTemperature(m_strMax, true);
        if (!m_strMin.empty())
            m_strMin = model->ConvertTemperature(m_strMin, true);
    }
    // Taken after the conversion, because for older line data the decimals depend on the spelling
    // of the maximum as it is shown.
    m_nDecimals = GetDecimals(m_strMax);
    m_Form.control = ValueControl::numeric;
    m_Form.controlEnabled = editable;
    m_Form.unitShown = true;
    m_Form.unit = row.unit;
    m_Form.decimals = m_nDecimals;
    // Decided by the first character of the shown minimum: "-10" allows a minus sign, "0" or an
    // empty text does not.
    m_Form.allowNegative = !m_strMin.empty() && m_strMin.front() == '-';

    if (m_strMin.empty() && m_strMax.empty())
    {
        const double limit = row.type == "integer" ? INTEGER_LIMIT : CNumEditRules::FLOAT_SCALE;
        m_Form.min = -limit;
        m_Form.max = limit;
        m_Form.rangeText = LoadString(IDS_NO_RANGE_SPECIFIED);
    }
    else
    {
        m_Form.min = CNumEditRules::ToDouble(m_strMin);
        m_Form.max = CNumEditRules::ToDouble(m_strMax);
        // With a step the limits are quoted as the texts they are; without one both are printed to
        // the same number of decimals.
        if (!row.step.empty())
            m_Form.rangeText = MessageText::Format(LoadString(IDS_RANGE_MIN_MAX_STEP),
                                                   {m_strMin, m_strMax, row.unit, row.step, row.unit});
        else
            m_Form.rangeText = CNumEditRules::FixedText(m_Form.min, m_nDecimals) + " ... " +
                               CNumEditRules::FixedText(m_Form.max, m_nDecimals) + " " + row.unit;
    }
    CNumEditRules formatter;
    formatter.SetDecimals(m_nDecimals);
    m_Form.numericText = formatter.Format(CNumEditRules::ToDouble(cur));
    // A step given by the row wins. Otherwise a maximum of at most 1 gets a step of one unit in
    // the last decimal, so "1" with two decimals steps by 0.01, while a maximum of "100" steps by
    // 1.
    if (!row.step.empty())
        m_Form.step = CNumEditRules::ToDouble(row.step);
    else if (!m_strMax.empty() && CNumEditRules::ToDouble(m_strMax) <= 1)
        m_Form.step = std::pow(10.0, -m_nDecimals);
    else
        m_Form.step = 1;
}

void CEditParameterLogic::FillSelection(int rowIndex, const dt_parameter_info& row, bool editable)
{
    m_Form.unitShown = true;
    m_Form.unit = row.unit;
    // A push button has no list to choose from: the form gets no items, and the connection alone
    // decides whether it can be executed.
    if (CDeviceData::IsPushButton(row.style))
    {
        m_Form.control = ValueControl::pushButton;
        m_Form.executeEnabled = m_Host.IsConnected();
        return;
    }
    m_Form.control = ValueControl::selection;
    m_Form.controlEnabled = editable;
    m_Form.rangeText = LoadString(IDS_SELECT_FROM_DROP_DOWN);
    const CDataModelToHMI* model = m_List.GetModel();
    const std::string& listPath = row.selection.listPath;
    const bool withModule = model != nullptr && model->GetViewExtension(listPath) == "withModuleNode";
    const CDeviceData data(model, row.viewPath);
    // For an adaptive row the maximum of the set names the value of the last item offered, not a
    // numeric limit.
    const std::string* lastItem =
        row.adaptiveValues.empty() ? nullptr : &row.adaptiveValues[GetRowSet(row)].max;
    for (const dt_selection_item& item : row.selection.items)
    {
        // An item without text becomes a single space instead of an empty string, because
        // FindComboItemIndex passes over empty items. GetEnteredDisplayText looks for this leading
        // space when the entered text is empty.
        if (item.shortText.empty() && !withModule)
            m_Form.items.emplace_back(" ");
        else
            m_Form.items.push_back(
                data.FormatValue(row, item.value, item.shortText, listPath + "/" + item.value));
        // The test follows the insertion, so the named item is still offered: values 0, 1, 2, 3
        // with a maximum of "2" give three items. When no item has that value, the whole list is
        // offered.
        if (lastItem != nullptr && item.value == *lastItem)
            break;
    }
    const int column = row.adaptiveValues.empty() ? m_List.GetValueColumn(rowIndex) : m_List.GetEditColumn();
    // A cell that shows its value other than by the item's text (a check mark): the item of the
    // current value.
    if (SelectComboItemByText(m_List.GetCellText(rowIndex, column)) < 0)
    {
        const std::string cur = GetCurrentValueText(row);
        // Both sizes limit the search, since the form's list may have been cut short by the set's
        // maximum.
        for (std::size_t i = 0; i < row.selection.items.size() && i < m_Form.items.size(); ++i)
            if (row.selection.items[i].value == cur)
            {
                m_Form.selectedItem = static_cast<int>(i);
                break;
            }
    }
    // With one possible value there is nothing to choose, even if the row is editable.
    if (row.selection.items.size() == 1)
        m_Form.controlEnabled = false;
}

// The limits are kept as the row gives them, for ValidateInput to check a number typed in place of
// a label.
void CEditParameterLogic::FillValueLabels(const dt_parameter_info& row, const std::string& cur, bool editable)
{
    m_strMax = row.max;
    m_strMin = row.min;
    m_Form.control = ValueControl::valueLabel;
    m_Form.controlEnabled = editable;
    m_Form.unitShown = true;
    m_Form.unit = row.unit;
    m_Form.valueLabelText = Display(row, cur);
    m_nDecimals = GetDecimals(m_strMax);
    m_Form.decimals = m_nDecimals;
    std::string bracket = "[";
    for (const dt_value_label& label : row.valueLabels)
    {
        // The item is added before the length test, so every label can be chosen even when the
        // range text leaves it out.
        m_Form.items.push_back(label.text);
        // A model with endless labels does not make an endless range text.
        if (bracket.size() > MAX_LABEL_TEXT)
            continue;
        bracket += label.text;
        if (row.valueLabels.size() > 1)
            bracket += "; ";
        // Reached once at most: when the text has passed the bound, the next labels skip this
        // part.
        if (bracket.size() > MAX_LABEL_TEXT)
            bracket.append(" ...");
    }
    bracket += "]";
    // The labels are written out only behind a range; with both limits empty the range text stays
    // empty.
    if (!m_strMin.empty() || !m_strMax.empty())
        m_Form.rangeText = m_strMin + " ... " + m_strMax + " " + row.unit + " " + bracket;
}

void CEditParameterLogic::FillValueControl(int rowIndex, const dt_parameter_info& row, const std::string& cur,
                                           bool editable)
{
    // The first matching branch decides. Labels take a number out of the numeric branch, but a
    // string stays a text and a choice stays a selection even if the row has labels. A row that
    // matches nothing keeps the form's default control.
    if (row.valueLabels.empty() && (IsNumericType(row.type) || IsAppState(row.type)))
        FillNumeric(row, cur, editable);
    else if (row.type == "string")
    {
        m_Form.control = ValueControl::text;
        m_Form.controlEnabled = editable;
        if (!row.length.empty())
        {
            const int length = CNumEditRules::ToInt(row.length);
            m_Form.rangeText = MessageText::Format(LoadString(IDS_MAX_TEXT_LENGTH), {std::to_string(length)});
            // A length of zero or less, or one from UNLIMITED_TEXT upwards, sets no limit of its
            // own for the control.
            m_Form.maxLength = length > 0 && length < UNLIMITED_TEXT ? length : UNLIMITED_TEXT;
        }
        else
            m_Form.rangeText = LoadString(IDS_NO_TEXT_LENGTH_LIMIT);
        m_Form.text = cur;
    }
    else if (IsChoice(row))
        FillSelection(rowIndex, row, editable);
    else if (!row.valueLabels.empty())
        FillValueLabels(row, cur, editable);

    // From here on the texts filled in above are replaced by those of the list cell.
    if (!CDeviceData::IsValueSection(row.section))
        return;
    // Values read from the device are shown as the list shows them.
    std::string shown = m_List.GetCellText(rowIndex, m_List.GetValueColumn(rowIndex));
    if (IsChoice(row))
    {
        shown = m_List.GetSelectionText(rowIndex, shown);
        // A read-only choice may show a text that none of its options has. Appending it gives
        // SelectComboItemByText something to find; otherwise the first option would appear as the
        // value.
        if (!editable)
            m_Form.items.push_back(shown);
        SelectComboItemByText(shown);
    }
    else if (m_Form.control == ValueControl::text)
        m_Form.text = shown;
    else if (m_Form.control == ValueControl::valueLabel)
        m_Form.valueLabelText = shown;
    else
        m_Form.numericText = shown;
    // This replaces a note that FillIconAndNote may have set.
    if (!m_Host.IsConnected())
        m_Form.note = LoadString(IDS_VALUE_ENABLED_WHEN_CONNECTED);
}

const dt_edit_form& CEditParameterLogic::FillFromSelectedRow()
{
    // The fill methods append items and leave fields they do not need untouched, so whatever the
    // previous row left must go first. This includes the limits, which ValidateInput would
    // otherwise apply to the wrong row.
    m_Form = {};
    m_nDecimals = 0;
    m_strMin.clear();
    m_strMax.clear();
    const int rowIndex = m_List.GetSelectedRow();
    const dt_parameter_info* selected = SelectedRow();
    // The empty form is returned with hasRow not set to true.
    if (selected == nullptr)
        return m_Form;
    // The fill reads the model, which may replace the row's descriptor: work on a copy.
    const dt_parameter_info row = *selected;
    m_Form.hasRow = true;
    FillIconAndNote(row);
    const std::string cur = GetCurrentValueText(row);
    const bool editable = IsEditable(row);
    m_Form.caption = LoadString(editable ? IDS_EDIT_VALUE_CAPTION : IDS_DISPLAY_DETAILS_CAPTION);
    FillAdaptiveLabel(row);
    FillValueControl(rowIndex, row, cur, editable);
    if (!row.accessLevel.empty())
    {
        m_Form.accessShown = true;
        m_Form.accessName = m_Host.GetAccessLevelName(row.accessLevel);
    }
    const CDeviceData data(m_List.GetModel(), row.viewPath);
    m_Form.name = data.GetDisplayName(row.shortText, row.nodePath, false) + ":";
    // The help depends on the selected item, so it can be built only after FillValueControl has
    // made the selection.
    const std::string comboText = m_Form.selectedItem >= 0
                                      ? m_Form.items[static_cast<std::size_t>(m_Form.selectedItem)]
                                      : std::string();
    m_Form.help = FillHelpText(comboText);
    // Stands last because the control's fill has set a range text, which has no use for a value
    // that cannot be entered.
    if (row.mode == "value")
        m_Form.rangeText.clear();
    return m_Form;
}

// Joins the row's help with that of the item named by the text. It takes the text as a parameter,
// so it can also be asked about an item other than the one selected in the form.
std::string CEditParameterLogic::FillHelpText(const std::string& comboText) const
{
    const dt_parameter_info* row = SelectedRow();
    if (row == nullptr)
        return {};
    std::string text = row->helpText;
    if (IsChoice(*row) && !CDeviceData::IsPushButton(row->style))
    {
        const int index = FindComboItemIndex(comboText);
        if (index >= 0 && static_cast<std::size_t>(index) < row->selection.items.size())
        {
            const std::string& help = row->selection.items[static_cast<std::size_t>(index)].helpText;
            if (!help.empty())
            {
                if (!text.empty())
                    text += "\r\n";
                text += MessageText::Format(LoadString(IDS_INFORMATION_ON_SELECTED_VALUE), {help});
            }
        }
    }
    // The texts carry a line break as a backslash followed by "n". Replacing it at the end covers
    // the row's help and the item's help together.
    ReplaceAll(text, "\\n", "\r\n");
    return text;
}

dt_edit_buttons CEditParameterLogic::UpdateButtons(const std::string& comboText) const
{
    const int row = m_List.GetSelectedRow();
    const dt_parameter_info* d = SelectedRow();
    // A choice whose text names no item blocks OK and both moves, as there is no value to store
    // for it. Push buttons are left out because they have no items.
    const bool blocked = d != nullptr && IsChoice(*d) && !CDeviceData::IsPushButton(d->style) &&
                         FindComboItemIndex(comboText) < 0;
    dt_edit_buttons buttons;
    buttons.ok = CanApply() && !blocked;
    // In a list of five rows, row 4 has no next and row 0 no previous.
    buttons.next = row >= 0 && row + 1 < m_List.GetRowCount() && !blocked;
    buttons.previous = row > 0 && !blocked;
    return buttons;
}

// ---- Checking and storing ----

bool CEditParameterLogic::CanApply() const
{
    const dt_parameter_info* row = SelectedRow();
    // Without a row nothing can be applied, but OK stays enabled; ApplyIfChanged then ends without
    // a change and without a rejection.
    if (row == nullptr)
        return true;
    if (row->mode == "value" || IsAppState(row->type) || row->nodeType == "slvpEntry")
        return false;
    // A value that is not relevant can still be applied while it is implausible.
    if (IsNotRelevant(*row) && !row->implausible)
        return false;
    return !(row->mode == "directCtrl" && !m_Host.IsConnected());
}

// The result is always false, so ValidateInput can return it directly. The field is recorded
// before the message appears.
bool CEditParameterLogic::Reject(EditField field, const std::string& message)
{
    m_RejectedField = field;
    ShowMessage(message, MessageButtons::ok, MessageIcon::warning);
    return false;
}

// Checks against the limits that the last fill left, in the unit shown. Besides checking, it may
// rewrite the input: a float loses leading zeros and surplus decimals, and a label's text becomes
// the label's value. Types other than integer and float pass unchecked.
bool CEditParameterLogic::ValidateInput(dt_edit_input& input)
{
    m_RejectedField = EditField::none;
    const dt_parameter_info* row = SelectedRow();
    if (row == nullptr)
        return true;
    if (row->type == "integer")
    {
        long long value = 0;
        if (!CNumEditRules::ReadWholeInteger(input.numericText, value))
            return Reject(EditField::numeric, "Please enter an integer.");
        const int min = CNumEditRules::ToInt(m_strMin);
        const int max = CNumEditRules::ToInt(m_strMax);
        // Two limits that both read as 0 mean that there is no range. With 0 and 100 the check
        // applies and 101 is rejected.
        if ((min != 0 || max != 0) && (value < min || value > max))
            return Reject(EditField::numeric,
                          CNumEditRules::RangeMessage(true, std::to_string(min), std::to_string(max)));
        return true;
    }
    if (row->type != "float")
        return true;

    const bool labels = !row->valueLabels.empty();
    std::string text = labels ? input.valueLabelText : input.numericText;
    // Leading zeros are cut and one is put back where it is needed: "007.5" becomes "7.5", "0.5"
    // passes through ".5" back to "0.5", and "000" or an empty text becomes "0".
    text.erase(0,
               text.find_first_not_of('0') == std::string::npos ? text.size() : text.find_first_not_of('0'));
    if (text.empty() || text.front() == '.')
        text.insert(0, "0");
    const EditField field = labels ? EditField::valueLabel : EditField::numeric;
    if (!labels)
    {
        const std::size_t point = text.find('.');
        const std::size_t decimals = point == std::string::npos ? 0 : text.size() - point - 1;
        // Surplus decimals are cut, not rounded, and the input is still accepted: with two
        // decimals "1.2345" has two too many and becomes "1.23". The user is told, but the check
        // goes on.
        if (decimals > static_cast<std::size_t>(m_nDecimals))
        {
            text.erase(text.size() - (decimals - static_cast<std::size_t>(m_nDecimals)));
            ShowMessage(LoadString(IDS_TOO_MANY_DECIMALS), MessageButtons::ok, MessageIcon::warning);
        }
        input.numericText = text;
    }
    else
    {
        for (const dt_value_label& label : row->valueLabels)
        {
            // The sizes are compared first because std::equal reads as many characters from the
            // label as the input has.
            if (label.text.size() == text.size() &&
                std::equal(text.begin(), text.end(), label.text.begin(),
                           [](char a, char b) {
                               // std::tolower is defined only for values of unsigned char and EOF,
                               // so a character with a negative code must be cast.
                               return std::tolower(static_cast<unsigned char>(a)) ==
                                      std::tolower(static_cast<unsigned char>(b));
                           }))
            {
                // A recognized label is replaced by its value and accepted without the range
                // check. Any other text has to pass as a number below.
                input.valueLabelText = label.value;
                return true;
            }
        }
        input.valueLabelText = text;
    }
    double value = 0;
    if (!CNumEditRules::ReadWholeNumber(text, value))
        return Reject(field, "Please enter a number.");
    const double min = CNumEditRules::ToDouble(m_strMin);
    const double max = CNumEditRules::ToDouble(m_strMax);
    if ((min != 0 || max != 0) && (value < min || value > max))
        return Reject(field, CNumEditRules::RangeMessage(false, m_strMin, m_strMax));
    return true;
}

// Gives the entry in the shown unit, for comparison with GetCurrentValueText. For a choice this is
// the item's value, not its text: with "Off" as 0 and "On" as 1, "On" gives "1". A choice text
// that matches no item is returned as it is.
std::string CEditParameterLogic::GetEnteredDisplayText(const dt_parameter_info& row,
                                                       const dt_edit_input& input) const
{
    const bool labels = !row.valueLabels.empty();
    std::string text;
    if (IsNumericType(row.type))
        text = labels ? input.valueLabelText : input.numericText;
    else if (row.type == "string")
        text = input.text;
    else
        text = input.comboText;

    if (IsChoice(row))
    {
        int index = -1;
        if (text.empty())
        {
            // An empty text stands for the first item that begins with a space, the form
            // FillSelection gives to an option without text.
            for (std::size_t i = 0; i < m_Form.items.size() && index < 0; ++i)
                if (!m_Form.items[i].empty() && m_Form.items[i].front() == ' ')
                    index = static_cast<int>(i);
        }
        else
            index = FindComboItemIndex(text);
        if (index >= 0 && static_cast<std::size_t>(index) < row.selection.items.size())
            text = row.selection.items[static_cast<std::size_t>(index)].value;
        return text;
    }
    if (IsNumericType(row.type) && !labels)
    {
        CNumEditRules formatter;
        const int decimals = m_Host.IsOlderLineData() ? input.numericDecimalsCount : m_nDecimals;
        // Reading the number and printing it again gives equal entries one spelling, which matters
        // for integers because ApplyIfChanged compares them as texts.
        text = formatter.Format(CNumEditRules::ToDouble(text), decimals);
    }
    return text;
}

std::string CEditParameterLogic::GetEnteredValueText(const dt_parameter_info& row,
                                                     const dt_edit_input& input) const
{
    std::string text = GetEnteredDisplayText(row, input);
    // Choices hold item values, which are already what the model stores, and without Fahrenheit
    // the shown and stored units agree.
    if (IsChoice(row) || !IsFahrenheitShown(row))
        return text;
    // Back to the unit the model stores, printed as the type holds it.
    const double stored = CNumEditRules::ToDouble(m_List.GetModel()->ConvertTemperature(text, false));
    // Rounds to the nearest integer, so 37.8 is stored as "38". The clamp comes first because
    // std::lround has no defined result for a value outside the range of long, which has 32 bits
    // on Windows.
    if (row.type == "integer")
        return std::to_string(std::lround(std::clamp(stored, -INTEGER_LIMIT, INTEGER_LIMIT - 1)));
    // Uses the row's own decimals, since m_nDecimals was derived for the value as shown.
    return CNumEditRules::FixedText(stored, std::clamp(row.decimals, 0, CNumEditRules::MAX_DECIMALS));
}

// True means that the caller is to call StoreValue. False has two meanings told apart by rejected:
// set, the input failed the check and the dialog should stay; not set, there is nothing to store,
// be it for lack of a change or because the device was not written.
bool CEditParameterLogic::ApplyIfChanged(dt_edit_input& input, bool& rejected)
{
    rejected = false;
    m_bMarkOnStore = false;
    if (!CanApply())
        return false;
    if (!ValidateInput(input))
    {
        rejected = true;
        return false;
    }
    const dt_parameter_info* selected = SelectedRow();
    if (selected == nullptr)
        return false;
    const dt_parameter_info row = *selected;
    const std::string cur = GetCurrentValueText(row);
    bool changed = false;
    // Compared as numbers, so "1.50" and "1.5" are no change. Both sides are in the shown unit;
    // comparing after conversion back could report a rounding difference as an edit.
    if (row.type == "float")
        changed = CNumEditRules::ToDouble(GetEnteredDisplayText(row, input)) != CNumEditRules::ToDouble(cur);
    else if (row.mode == "directCtrl" && IsChoice(row))
    {
        const int index = FindComboItemIndex(input.comboText);
        changed = index >= 0 && static_cast<std::size_t>(index) < row.selection.items.size() &&
                  row.selection.items[static_cast<std::size_t>(index)].value != cur;
    }
    else
    {
        const bool selection = IsChoice(row);
        const std::string entered =
            selection ? GetEnteredValueText(row, input) : GetEnteredDisplayText(row, input);
        // A selection whose text names no item keeps its value.
        changed = entered != cur && !(selection && entered.empty());
    }
    if (!changed)
        return false;
    if (row.mode == "directCtrl" && m_Host.IsConnected())
    {
        if (CDeviceData::IsPushButton(row.style))
            return false;
        // A value sent is also stored by the caller, but m_bMarkOnStore is still false, so the
        // parameters do not count as modified. If the user declines or access is refused, false is
        // returned without a rejection.
        const bool sent = SendValueToDevice(GetEnteredValueText(row, input));
        if (sent && m_Host.IsConnectionTypeTML3SL())
            m_List.RefreshValues();
        return sent;
    }
    m_bMarkOnStore = true;
    return true;
}

bool CEditParameterLogic::SendValueToDevice(const std::string& value)
{
    const dt_parameter_info* selected = SelectedRow();
    CDataModelToHMI* model = m_List.GetModel();
    if (selected == nullptr || model == nullptr)
        return false;
    const dt_parameter_info row = *selected;
    // The order matters: first the user confirms, then access for the row's level is requested,
    // and only then is the value sent. Each refusal ends the method before the device is written.
    if (ShowMessage(LoadString(IDS_EXECUTE_ON_DEVICE_QUESTION), MessageButtons::yes_no,
                    MessageIcon::question) != MessageAnswer::yes)
        return false;
    if (!m_Host.RequestAccess(row.accessLevel))
        return false;
    return m_Host.SetValue(model->StripRootPath(row.valuePath), value);
}

// Expects input that ApplyIfChanged has accepted. The result is true even when the model refuses
// the write; the user learns of that from the message.
bool CEditParameterLogic::StoreValue(const dt_edit_input& input)
{
    const int rowIndex = m_List.GetSelectedRow();
    dt_parameter_info* row = SelectedRow();
    CDataModelToHMI* model = m_List.GetModel();
    if (row == nullptr || model == nullptr)
        return true;
    const std::string text = GetEnteredValueText(*row, input);
    // Copied before the new value is put into the row, so it still holds the old one. It also
    // stays valid when UpdateRow replaces the descriptor that row points to.
    const dt_parameter_info kept = *row;
    bool written = false;
    if (row->adaptiveValues.empty())
    {
        row->value = text;
        written = model->SetParameter(text, kept.valuePath, kept.setNumber, kept.viewPath, kept.mode);
    }
    else
    {
        const std::size_t set = GetRowSet(*row);
        row->adaptiveValues[set].value = text;
        written = model->SetParameterAt(text, set, kept.valuePath, kept.setNumber, kept.viewPath);
    }
    // Only a successful write of a local change marks the parameters as modified. The flag is
    // cleared afterwards so that it cannot carry over to a later store.
    if (written && m_bMarkOnStore)
        m_Host.SetParametersModified();
    m_bMarkOnStore = false;

    // The row shows what the model holds, also after a refused write.
    if (dt_parameter_info fresh;
        model->GetParameter(kept.valuePath, true, fresh, kept.setNumber, kept.viewPath))
        m_List.UpdateRow(rowIndex, fresh);
    else
        m_List.UpdateRow(rowIndex, kept);
    if (!written)
        ShowMessage(MessageText::Format(LoadString(IDS_VALUE_NOT_STORED), {kept.shortText, text}),
                    MessageButtons::ok, MessageIcon::error);
    if (kept.section == "sectionProjectSettings")
        m_List.UpdateChangedRows(kept.dependentViews);
    else
        m_List.UpdateOtherWindows();
    RefreshDependents(kept.dependentViews);
    return true;
}

void CEditParameterLogic::RefreshDependents(const std::map<std::string, std::vector<std::string>>& dependents)
{
    CDataModelToHMI* model = m_List.GetModel();
    if (model == nullptr)
        return;
    for (const auto& [key, views] : dependents)
    {
        std::string path;
        std::string set;
        // The key yields a path and a set, but only the path is used: each view is read with the
        // set number the model gives for that view.
        CDataModelToHMI::SplitValueKey(key, path, set);
        for (const std::string& view : views)
        {
            std::string viewSet;
            model->GetSetNumber(view, viewSet);
            dt_parameter_info ignored;
            // The descriptor read is dropped; the call is made for its effect on the model, whose
            // implausible values are asked for after the loop.
            model->GetParameter(path, true, ignored, viewSet, view);
        }
    }
    if (!model->GetImplausibleValues().empty())
        m_Host.MarkImplausibleItems();
}

// ---- The buttons ----

bool CEditParameterLogic::MoveBy(dt_edit_input& input, int delta)
{
    bool rejected = false;
    if (ApplyIfChanged(input, rejected))
        StoreValue(input);
    // Rejected input keeps the dialog on the same row, so the user can correct it.
    if (rejected)
        return false;
    const int row = m_List.GetSelectedRow() + delta;
    // False here comes after the store: moving on from the last row still saves a changed value,
    // but the form is not filled again.
    if (row < 0 || row >= m_List.GetRowCount())
        return false;
    // The selection must change before the fill, which reads the selected row and replaces the
    // limits of the one just left.
    m_List.SelectItem(row);
    FillFromSelectedRow();
    return true;
}

bool CEditParameterLogic::OnOk(dt_edit_input& input)
{
    bool rejected = false;
    if (ApplyIfChanged(input, rejected))
        StoreValue(input);
    // Only rejected input gives false. A declined send or a write the model refused still gives
    // true.
    return !rejected;
}
