#pragma once

// What the value edit dialog shows and stores, without its window: the fill from the owner list's
// selected row (icon, caption, note, the one value control with its range text, the adaptive set,
// access level, name and help), the buttons, the checks of the entered text, the change test, the
// transfer of a direct-control value to the device and the write into the model with the updates
// of the list. The dialog (dialogs/ui) shows the form, hands in what the user entered and acts on
// the answers. The automatic refresh is held while it lives.

#include "datamodel/DataModelTypes.h"
#include "dialogs/CNumEditRules.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CEditedValueList;
class CValueEditHost;
class CDataModelToHMI;

// The one control that shows the value.
enum class ValueControl
{
    none,
    numeric,    // the numeric edit with its spin arrows
    text,       // the text edit
    selection,  // the selection combo box
    pushButton, // "Execute Immediately"
    valueLabel, // the combo box of a number with value labels
};

// What a fill shows.
struct dt_edit_form
{
    bool hasRow = false;
    std::string caption;
    std::uint32_t icon = 0;
    std::string note; // empty: the warning icon is hidden
    ValueControl control = ValueControl::none;
    bool controlEnabled = false;
    bool unitShown = false;
    std::string unit;
    std::string rangeText;
    // The numeric edit and its arrows.
    int decimals = 0;
    bool allowNegative = false;
    double min = 0;
    double max = 0;
    double step = 1;
    std::string numericText;
    // The text edit.
    int maxLength = 32767;
    std::string text;
    // The combo boxes: their entries, the selected one (-1 for none) and the value-label edit text.
    std::vector<std::string> items;
    int selectedItem = -1;
    std::string valueLabelText;
    bool executeEnabled = false;
    // The adaptive set and the value that activates it.
    bool adaptiveShown = false;
    std::string adaptiveLabel;
    std::string adaptiveValue;
    bool accessShown = false;
    std::string accessName;
    std::string name;
    std::string help;
};

// What the user entered.
struct dt_edit_input
{
    std::string numericText;
    std::string text;
    std::string comboText; // the selected entry's text, or what the edit field holds
    std::string valueLabelText;
    int numericDecimalsCount = 0;
};

struct dt_edit_buttons
{
    bool ok = false;
    bool next = false;
    bool previous = false;
};

// Where a rejected input leaves the focus.
enum class EditField
{
    none,
    numeric,
    valueLabel,
};

class CEditParameterLogic
{
public:
    // Window icons of the rows.
    static constexpr std::uint32_t ICON_DEFAULT = 333;
    static constexpr std::uint32_t ICON_NOT_RELEVANT = 223;
    static constexpr std::uint32_t ICON_LOCKED = 212;
    static constexpr std::uint32_t ICON_IMPLAUSIBLE = 336;
    static constexpr std::uint32_t ICON_MODIFIED = 335;
    static constexpr std::uint32_t ICON_MEASURED = 162;
    static constexpr std::uint32_t ICON_APP_STATE = 254;
    static constexpr std::uint32_t ICON_DIRECT_CONNECTED = 255;
    static constexpr std::uint32_t ICON_DIRECT_NOT_CONNECTED = 256;
    static constexpr int UNLIMITED_TEXT = 32767;

    CEditParameterLogic(CEditedValueList& list, CValueEditHost& host, int adaptiveSet);
    ~CEditParameterLogic();
    CEditParameterLogic(const CEditParameterLogic&) = delete;
    CEditParameterLogic& operator=(const CEditParameterLogic&) = delete;

    // ---- Filling ----
    const dt_edit_form& FillFromSelectedRow();
    const dt_edit_form& GetForm() const { return m_Form; }
    // The help text with that of the selection entry the combo text names.
    std::string FillHelpText(const std::string& comboText) const;
    dt_edit_buttons UpdateButtons(const std::string& comboText) const;
    bool IsEditable(const dt_parameter_info& row) const;
    bool IsNotRelevant(const dt_parameter_info& row) const;
    std::string GetCurrentValueText(const dt_parameter_info& row) const;
    int GetDecimals(const std::string& text) const;
    // The adaptive set a row is shown with: the opened one, or the default set on a row that has
    // fewer adaptive values.
    std::size_t GetRowSet(const dt_parameter_info& row) const;
    int GetAdaptiveSet() const { return m_nAdaptiveSet; }

    // The first non-empty entry equal to the text; -1 when none is.
    int FindComboItemIndex(const std::string& comboText) const;

    // ---- Checking and storing ----
    bool CanApply() const;
    // False when the input was rejected: the message was shown and the field to focus is given.
    // May rewrite the numeric or value-label text.
    bool ValidateInput(dt_edit_input& input);
    EditField GetRejectedField() const { return m_RejectedField; }
    // The value as the model stores it.
    std::string GetEnteredValueText(const dt_parameter_info& row, const dt_edit_input& input) const;
    // True when the value must be stored; `rejected` when the check stopped the handler.
    bool ApplyIfChanged(dt_edit_input& input, bool& rejected);
    bool SendValueToDevice(const std::string& value);
    bool StoreValue(const dt_edit_input& input);
    void RefreshDependents(const std::map<std::string, std::vector<std::string>>& dependents);

    // ---- The buttons ----
    // Previous and Next: true when the dialog moved to the row (and filled itself again).
    bool OnNext(dt_edit_input& input) { return MoveBy(input, 1); }
    bool OnPrevious(dt_edit_input& input) { return MoveBy(input, -1); }
    // OK: true when the dialog closes.
    bool OnOk(dt_edit_input& input);
    void OnExecuteImmediately() { SendValueToDevice("true"); }

private:
    dt_parameter_info* SelectedRow() const;
    dt_parameter_info CachedOf(const dt_parameter_info& row) const;
    bool IsTemperature(const dt_parameter_info& row) const;
    bool IsFahrenheitShown(const dt_parameter_info& row) const;
    std::string Display(const dt_parameter_info& row, const std::string& raw) const;
    // The entered value in the unit it is shown in.
    std::string GetEnteredDisplayText(const dt_parameter_info& row, const dt_edit_input& input) const;
    void FillIconAndNote(const dt_parameter_info& row);
    void FillAdaptiveLabel(const dt_parameter_info& row);
    void FillValueControl(int rowIndex, const dt_parameter_info& row, const std::string& cur, bool editable);
    void FillNumeric(const dt_parameter_info& row, const std::string& cur, bool editable);
    void FillSelection(int rowIndex, const dt_parameter_info& row, bool editable);
    void FillValueLabels(const dt_parameter_info& row, const std::string& cur, bool editable);
    int SelectComboItemByText(const std::string& text);
    bool Reject(EditField field, const std::string& message);
    bool MoveBy(dt_edit_input& input, int delta);

    CEditedValueList& m_List;
    CValueEditHost& m_Host;
    const int m_nAdaptiveSet;
    bool m_bHoldsRefresh = false;
    std::string m_strMin;
    std::string m_strMax;
    int m_nDecimals = 0;
    dt_edit_form m_Form;
    EditField m_RejectedField = EditField::none;
    // Set by ApplyIfChanged for a parameter value: the data are marked modified once the model
    // took the write.
    bool m_bMarkOnStore = false;
};
