/*
 * Ties one logic equation of the device model to the fields an editor shows, and writes the edited
 * fields back. ReadEquation comes first: it turns the node path into a module path, finds the list
 * row of each parameter and fills m_Fields, which the other methods then share. GetDrawing and
 * GetControlValue derive their results from the current index, checked and text of those fields,
 * so these must follow the controls. Write checks both delays before it sends anything, then
 * passes the fields one by one to WriteField, which skips those whose value has not changed.
 */
#include "dialogs/CLogicEquationLogic.h"

#include "datamodel/CDataModelToHMI.h"
#include "datamodel/CDeviceData.h"
#include "dialogs/CEditedValueList.h"
#include "dialogs/CNumEditRules.h"
#include "dialogs/CValueEditHost.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

// Indexed by EquationField: entry i is the end of the path of field i, so a new field needs its
// text at the same position here. ReadEquation puts the module path and "/SingleSet/Equation/" in
// front.
constexpr std::array<const char*, EQ_FIELD_COUNT> PARAMETERS = {
    "LogicGate",
    "GateInputs/Gate_In1",
    "GateInputs/Gate_In2",
    "GateInputs/Gate_In3",
    "GateInputs/Gate_In4",
    "Latch_ResetIn",
    "GateInputs/Inverter_In1",
    "GateInputs/Inverter_In2",
    "GateInputs/Inverter_In3",
    "GateInputs/Inverter_In4",
    "Inverter_Latch_ResetIn",
    "Inverter_Latch_SetIn",
    "TimerDelayON",
    "TimerDelayOFF",
};
// The order here is the order of GetOutputNames.
constexpr std::array<const char*, 4> OUTPUTS = {"GateOut", "TimerOut", "LatchOut", "LatchOutInvert"};
// Holds each field once. It differs from the enum order in that the four input inverters go out
// before the latch reset input. A field left out here would be shown and edited but not written.
constexpr std::array<int, EQ_FIELD_COUNT> WRITE_ORDER = {
    EQ_GATE,      EQ_INPUT1,    EQ_INPUT2, EQ_INPUT3,         EQ_INPUT4,       EQ_INVERTER1, EQ_INVERTER2,
    EQ_INVERTER3, EQ_INVERTER4, EQ_RESET,  EQ_RESET_INVERTER, EQ_SET_INVERTER, EQ_DELAY_ON,  EQ_DELAY_OFF,
};

// The current value counts as well as the number of items: two items with a value other than
// "true" or "false" stay a combo box.
bool IsTrueFalse(const dt_parameter_info& d)
{
    return d.selection.items.size() == 2 && (d.value == "true" || d.value == "false");
}

// strtod of a limit text; a text that is no finite number falls back.
double Limit(const std::string& text, double fallback)
{
    double value = 0;
    return CNumEditRules::ReadNumber(text, value) ? value : fallback;
}

} // namespace

CLogicEquationLogic::CLogicEquationLogic(CEditedValueList& list, CValueEditHost& host, std::string nodePath)
    : m_List(list), m_Host(host), m_NodePath(std::move(nodePath))
{
    // Only a false result of BeginRefresh obliges this object to call EndRefresh, so the result is
    // kept for the destructor. The host is held by reference and must outlive this object.
    m_bHoldsRefresh = !m_Host.BeginRefresh();
}

CLogicEquationLogic::~CLogicEquationLogic()
{
    if (m_bHoldsRefresh)
        m_Host.EndRefresh();
}

// Compares the whole path with both paths of a row, and the first match wins. Rows without a
// descriptor are passed over, so a row number returned from here had a descriptor when it was
// found.
int CLogicEquationLogic::FindRow(const std::string& path) const
{
    for (int row = 0; row < m_List.GetRowCount(); ++row)
        if (const dt_parameter_info* d = m_List.GetRowDescriptor(row);
            d != nullptr && (d->valuePath == path || d->modelPath == path))
            return row;
    return -1;
}

// Stops at the first parameter that cannot be bound, which leaves the fields before it filled;
// after false the fields are not a complete equation. Missing output names do not make it fail,
// since the result of GetShortTextPath is not looked at.
bool CLogicEquationLogic::ReadEquation()
{
    CDataModelToHMI* model = m_List.GetModel();
    if (model == nullptr)
        return false;
    // The node's first list entry serves only to find the module that holds the equation. Its
    // value path is preferred, and the model path stands in when that is empty.
    dt_parameter_info first;
    dt_module_info module;
    if (!model->GetFirstListEntry(m_NodePath, first) ||
        !model->GetModuleInfo(first.valuePath.empty() ? first.modelPath : first.valuePath, module, false,
                              false) ||
        module.path.empty())
        return false;
    for (std::size_t i = 0; i < PARAMETERS.size(); ++i)
        m_Fields[i].path = module.path + "/SingleSet/Equation/" + PARAMETERS[i];
    // Relies on the two delays being the last fields of the enum: everything before EQ_DELAY_ON is
    // bound as a selection.
    for (int field = EQ_GATE; field < EQ_DELAY_ON; ++field)
        if (!BindSelection(field))
            return false;
    if (!BindDelay(EQ_DELAY_ON) || !BindDelay(EQ_DELAY_OFF))
        return false;
    for (std::size_t i = 0; i < OUTPUTS.size(); ++i)
        model->GetShortTextPath(module.path + "/DDIAppInterface/outEquation/" + OUTPUTS[i], true,
                                m_OutputNames[i]);
    return true;
}

bool CLogicEquationLogic::BindSelection(int field)
{
    dt_equation_field& f = Field(field);
    f.row = FindRow(f.path);
    if (f.row < 0)
        return false;
    const dt_parameter_info& d = *m_List.GetRowDescriptor(f.row);
    // Only the four inputs and the latch reset input carry a label; the test relies on EQ_INPUT1
    // to EQ_RESET following EQ_GATE directly.
    if (field != EQ_GATE && field <= EQ_RESET)
        f.label = d.shortText;
    if (m_List.GetSelectedRow() == f.row)
        m_nFocusField = field;
    if (d.type != "selection")
        return true;
    if (IsTrueFalse(d))
    {
        f.checkBox = true;
        f.checked = d.value == "true";
        return true;
    }
    // A list no person could choose from is a damaged model.
    if (d.selection.items.size() > MAX_ITEMS)
        return false;
    const CDeviceData data(m_List.GetModel(), d.viewPath);
    f.index = -1;
    for (std::size_t i = 0; i < d.selection.items.size(); ++i)
    {
        const dt_selection_item& item = d.selection.items[i];
        // Texts and values grow in step, so one index serves both: GetDrawing looks at the text
        // and GetControlValue returns the value at the same position.
        f.itemTexts.push_back(
            data.FormatValue(d, item.value, item.shortText, d.selection.listPath + "/" + item.value));
        f.itemValues.push_back(item.value);
        if (item.value == d.value)
            f.index = static_cast<int>(i);
    }
    // A current value that is not among the items shows the first item instead. GetControlValue
    // then gives that item's value, which differs from the row's, so Write treats the field as
    // changed.
    if (f.index < 0 && !f.itemTexts.empty())
        f.index = 0;
    return true;
}

bool CLogicEquationLogic::BindDelay(int field)
{
    dt_equation_field& f = Field(field);
    f.row = FindRow(f.path);
    if (f.row < 0)
        return false;
    const dt_parameter_info& d = *m_List.GetRowDescriptor(f.row);
    const bool integer = d.type == "integer";
    if (!integer && d.type != "float")
        return false;
    // The decimals are read off the way the upper limit is written: "10.00" has its point at 2 and
    // a length of 5, so 5 - 2 - 1 = 2 decimals. A limit without a point gives 0.
    const std::size_t point = d.max.find('.');
    f.decimals =
        point == std::string::npos
            ? 0
            : static_cast<int>(std::min<std::size_t>(d.max.size() - point - 1, CNumEditRules::MAX_DECIMALS));
    f.allowNegative = !d.min.empty() && d.min.front() == '-';
    // One limit is enough to set the range; an empty or unreadable one on the other side counts as
    // 0.
    if (!d.min.empty() || !d.max.empty())
    {
        f.spinMin = Limit(d.min, 0);
        f.spinMax = Limit(d.max, 0);
    }
    else if (integer)
    {
        f.spinMin = -2147483648.0;
        f.spinMax = 2147483648.0;
    }
    else
    {
        f.spinMin = std::numeric_limits<float>::min();
        f.spinMax = std::numeric_limits<float>::max();
    }
    f.step = d.step.empty() ? 1 : Limit(d.step, 1);
    f.text = d.value;
    if (m_List.GetSelectedRow() == f.row)
        m_nFocusField = field;
    return true;
}

dt_equation_drawing CLogicEquationLogic::GetDrawing() const
{
    dt_equation_drawing drawing;
    const int gate = Field(EQ_GATE).index;
    // Gates 0 and 2 draw the AND symbol, 1 and 3 the OR symbol, and 2 and 3 add the negation at
    // the output. Gate 2 is therefore AND with negation. Any other index leaves both pictures at
    // 0.
    if (gate >= 0 && gate <= 3)
    {
        drawing.gateSymbol = gate == 0 || gate == 2 ? ICON_AND : ICON_OR;
        drawing.gateOutput = gate < 2 ? ICON_STUB : ICON_NEGATION;
    }
    // Item 0 of an input stands for unassigned, so an index above 0 is an assigned input. With an
    // AND gate and only input 1 assigned, the markers of the other three show "1"; with no input
    // assigned they show "0".
    bool anyAssigned = false;
    for (int i = 0; i < 4; ++i)
        anyAssigned = anyAssigned || Field(EQ_INPUT1 + i).index > 0;
    for (std::size_t i = 0; i < 4; ++i)
    {
        const int input = Field(EQ_INPUT1 + static_cast<int>(i)).index;
        drawing.inputActive[i] = input != 0;
        drawing.inverterEnabled[i] = input != 0;
        drawing.inverterMark[i] = Field(EQ_INVERTER1 + static_cast<int>(i)).checked;
        drawing.markerShown[i] = input == 0;
        // An unassigned input takes the value that leaves the gate's result alone.
        drawing.markerText[i] = (gate == 0 || gate == 2) && anyAssigned ? "1" : "0";
    }
    drawing.setInverterMark = Field(EQ_SET_INVERTER).checked;
    drawing.resetInverterMark = Field(EQ_RESET_INVERTER).checked;
    // Compared as numbers, so "0", "0.0" and an empty text all mean no delay. The timer needs one
    // delay other than 0 and also an assigned input.
    const bool delay = CNumEditRules::ToDouble(Field(EQ_DELAY_ON).text) != 0 ||
                       CNumEditRules::ToDouble(Field(EQ_DELAY_OFF).text) != 0;
    drawing.timerActive = delay && anyAssigned;
    drawing.latchActive = Field(EQ_RESET).index > 0;
    drawing.okEnabled = true;
    // An input or latch reset without a selected item, or with an item whose display text is
    // empty, blocks OK. The gate, the check boxes and the delays are not looked at here.
    for (int field = EQ_INPUT1; field <= EQ_RESET; ++field)
    {
        const dt_equation_field& f = Field(field);
        if (f.index < 0 || f.index >= static_cast<int>(f.itemTexts.size()) ||
            f.itemTexts[static_cast<std::size_t>(f.index)].empty())
            drawing.okEnabled = false;
    }
    return drawing;
}

// An integer text is checked but left as typed. A float text is tidied and stored before the
// number and range checks, so the field keeps the tidied text even when the result is false.
bool CLogicEquationLogic::ValidateDelay(int field)
{
    dt_equation_field& f = Field(field);
    const dt_parameter_info* d = m_List.GetRowDescriptor(f.row);
    if (d == nullptr)
        return true;
    if (d->type == "integer")
    {
        long long value = 0;
        if (!CNumEditRules::ReadWholeInteger(f.text, value))
        {
            ShowMessage("Please enter an integer.", MessageButtons::ok, MessageIcon::warning);
            return false;
        }
        const int min = CNumEditRules::ToInt(d->min);
        const int max = CNumEditRules::ToInt(d->max);
        // Limits of 0 and 0 mean no range, and an empty limit text also reads as 0.
        if ((min != 0 || max != 0) && (value < min || value > max))
        {
            ShowMessage(CNumEditRules::RangeMessage(true, std::to_string(min), std::to_string(max)),
                        MessageButtons::ok, MessageIcon::warning);
            return false;
        }
        return true;
    }
    if (d->type != "float")
        return true;
    // Strips leading zeros, then puts one back where the text would be empty or start with the
    // point: "007.5" becomes "7.5", "0.5" goes through ".5" back to "0.5", and "000" ends as "0".
    std::string text = f.text;
    text.erase(0, std::min(text.find_first_not_of('0'), text.size()));
    if (text.empty() || text.front() == '.')
        text.insert(0, "0");
    const std::size_t maxPoint = d->max.find('.');
    if (maxPoint != std::string::npos && maxPoint + 1 < d->max.size())
    {
        const std::size_t allowed = d->max.size() - maxPoint - 1;
        const std::size_t point = text.find('.');
        const std::size_t decimals = point == std::string::npos ? 0 : text.size() - point - 1;
        // Surplus decimals are cut off, not rounded, and the check goes on after the message. With
        // a maximum of "10.00", "1.239" has 3 decimals where 2 are allowed, so one character goes
        // and "1.23" remains.
        if (decimals > allowed)
        {
            text.erase(text.size() - (decimals - allowed));
            ShowMessage(LoadString(IDS_TOO_MANY_DECIMALS), MessageButtons::ok, MessageIcon::warning);
        }
    }
    f.text = text;
    double value = 0;
    if (!CNumEditRules::ReadWholeNumber(text, value))
    {
        ShowMessage("Please enter a number.", MessageButtons::ok, MessageIcon::warning);
        return false;
    }
    // As in the value dialog, a delay without limits has no range to keep to.
    const double min = CNumEditRules::ToDouble(d->min);
    const double max = CNumEditRules::ToDouble(d->max);
    if ((min != 0 || max != 0) && (value < min || value > max))
    {
        ShowMessage(CNumEditRules::RangeMessage(false, d->min, d->max), MessageButtons::ok,
                    MessageIcon::warning);
        return false;
    }
    return true;
}

// The row's type decides which part of the field counts. The result is in the form the model
// stores, so WriteField can compare it directly with the row's value.
std::string CLogicEquationLogic::GetControlValue(int field) const
{
    const dt_equation_field& f = Field(field);
    const dt_parameter_info* d = m_List.GetRowDescriptor(f.row);
    if (d == nullptr)
        return {};
    if (d->type == "selection")
    {
        if (f.checkBox)
            return f.checked ? "true" : "false";
        return f.index >= 0 && f.index < static_cast<int>(f.itemValues.size())
                   ? f.itemValues[static_cast<std::size_t>(f.index)]
                   : std::string();
    }
    if (d->type == "float" || d->type == "integer")
        return f.text;
    return {};
}

void CLogicEquationLogic::WriteField(int field)
{
    const std::string value = GetControlValue(field);
    const int row = Field(field).row;
    dt_parameter_info* d = m_List.GetRowDescriptor(row);
    CDataModelToHMI* model = m_List.GetModel();
    if (d == nullptr || model == nullptr || value == d->value)
        return;
    // A float that is only written differently, such as "1.50" for "1.5", is no change.
    if (d->type == "float" && CNumEditRules::ToDouble(value) == CNumEditRules::ToDouble(d->value))
        return;
    // The row is replaced further down, so the calls work on a copy and do not touch the
    // descriptor pointer again. The value is read back even after a refused write, so that the row
    // shows what the model holds.
    dt_parameter_info kept = *d;
    const bool written = model->SetParameter(value, kept.valuePath, kept.setNumber, kept.viewPath, kept.mode);
    dt_parameter_info fresh;
    if (model->GetParameter(kept.valuePath, true, fresh, kept.setNumber, kept.viewPath))
        m_List.UpdateRow(row, fresh);
    // Field numbers are collected, not list rows, and a refused write is included.
    m_WrittenFields.push_back(field);
    // A value the model refused changed nothing, so it marks nothing modified.
    if (written)
        m_bChanged = true;
}

bool CLogicEquationLogic::Write()
{
    // Both delays are checked before the first write, so a delay that stops OK leaves the model as
    // it was. A failing first delay keeps the second from being checked, and only one message
    // appears.
    if (!ValidateDelay(EQ_DELAY_ON) || !ValidateDelay(EQ_DELAY_OFF))
        return false;
    m_WrittenFields.clear();
    for (const int field : WRITE_ORDER)
        WriteField(field);
    if (m_bChanged)
        m_Host.SetParametersModified();
    return true;
}
