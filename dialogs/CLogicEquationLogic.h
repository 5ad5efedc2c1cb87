#pragma once

// The logic equation editor without its window. One equation is a module of the device model
// with a gate of four inputs (each with an inverter), a timer with switch-on and switch-off delays
// behind the gate, and a set/reset latch; every one of its parameters is a row of the owner list.
// The logic finds those rows, fills what each control offers (items, check state, delay range and
// decimals), tells from the controls' state how the drawing looks, checks the delays and writes
// the changed values in a fixed order.

#include "datamodel/DataModelTypes.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CEditedValueList;
class CValueEditHost;

enum EquationField : int
{
    EQ_GATE = 0,
    EQ_INPUT1,
    EQ_INPUT2,
    EQ_INPUT3,
    EQ_INPUT4,
    EQ_RESET,
    EQ_INVERTER1,
    EQ_INVERTER2,
    EQ_INVERTER3,
    EQ_INVERTER4,
    EQ_RESET_INVERTER,
    EQ_SET_INVERTER,
    EQ_DELAY_ON,
    EQ_DELAY_OFF,
    EQ_FIELD_COUNT
};

// One control of the editor with what it shows. The window keeps `index`, `checked` and `text`
// current with its controls.
struct dt_equation_field
{
    std::string path;
    int row = -1;
    std::string label;
    // Selections shown as a combo box: the display texts and the values of the items.
    std::vector<std::string> itemTexts;
    std::vector<std::string> itemValues;
    int index = -1;
    // A two-item "true"/"false" selection is a check box.
    bool checkBox = false;
    bool checked = false;
    // Delays: the text, its decimals, a minus allowed, the spin range and step.
    std::string text;
    int decimals = 0;
    bool allowNegative = false;
    double spinMin = 0;
    double spinMax = 0;
    double step = 1;
};

// The pictures and states of the drawing; a picture of 0 stays as it was.
struct dt_equation_drawing
{
    std::uint32_t gateSymbol = 0;
    std::uint32_t gateOutput = 0;
    std::array<bool, 4> inputActive{};
    std::array<bool, 4> inverterEnabled{};
    std::array<bool, 4> markerShown{};
    std::array<std::string, 4> markerText;
    std::array<bool, 4> inverterMark{};
    bool setInverterMark = false;
    bool resetInverterMark = false;
    bool timerActive = false;
    bool latchActive = false;
    bool okEnabled = false;
};

class CLogicEquationLogic
{
public:
    static constexpr std::uint32_t ICON_AND = 402;
    static constexpr std::uint32_t ICON_OR = 403;
    static constexpr std::uint32_t ICON_STUB = 404;
    static constexpr std::uint32_t ICON_NEGATION = 401;
    static constexpr std::uint32_t ICON_OUTPUT_ARROW = 426;
    // The combo boxes hold at most this many items; a longer selection list is refused.
    static constexpr std::size_t MAX_ITEMS = 4096;

    // Holds the automatic refresh for its whole life.
    CLogicEquationLogic(CEditedValueList& list, CValueEditHost& host, std::string nodePath);
    ~CLogicEquationLogic();
    CLogicEquationLogic(const CLogicEquationLogic&) = delete;
    CLogicEquationLogic& operator=(const CLogicEquationLogic&) = delete;

    // Finds every parameter of the node's equation among the list's rows and fills the fields;
    // false when one is missing or a delay is neither "integer" nor "float".
    bool ReadEquation();
    dt_equation_field& Field(int field) { return m_Fields[static_cast<std::size_t>(field)]; }
    const dt_equation_field& Field(int field) const { return m_Fields[static_cast<std::size_t>(field)]; }
    // The output names of the gate, the timer and the latch (Q and not Q).
    const std::array<std::string, 4>& GetOutputNames() const { return m_OutputNames; }
    // The field whose row is the list's selected row; -1 when none.
    int GetFocusField() const { return m_nFocusField; }

    dt_equation_drawing GetDrawing() const;

    // Checks a delay as OK does and puts the corrected text back into the field; false (after its
    // message) when OK must stop.
    bool ValidateDelay(int field);
    // The value a field's control gives.
    std::string GetControlValue(int field) const;
    // OK: both delays checked, then the changed values written in order; false when a delay stopped
    // it. The parameters are marked modified when the model took at least one value.
    bool Write();
    bool HasChanged() const { return m_bChanged; }

    // The rows that the writes of the last Write went to, in order.
    const std::vector<int>& GetWrittenFields() const { return m_WrittenFields; }

private:
    int FindRow(const std::string& path) const;
    bool BindSelection(int field);
    bool BindDelay(int field);
    void WriteField(int field);

    CEditedValueList& m_List;
    CValueEditHost& m_Host;
    std::string m_NodePath;
    bool m_bHoldsRefresh = false;
    std::array<dt_equation_field, EQ_FIELD_COUNT> m_Fields;
    std::array<std::string, 4> m_OutputNames;
    int m_nFocusField = -1;
    bool m_bChanged = false;
    std::vector<int> m_WrittenFields;
};
