// What a device model says about a value and what a person types meet in the value dialog: the
// fill, the checks, the change test and the entered text. The input gives a row of the sample
// relay, the descriptor texts that a hostile model may hold (type, min, max, step, length,
// decimals, value, labels) and the typed text, one part a line; the typed text also goes through
// the numeric edit's character rules.
#include "datamodel/CDataModelToHMI.h"
#include "dialogs/CEditParameterLogic.h"
#include "dialogs/CEditedValueList.h"
#include "dialogs/CNumEditRules.h"
#include "platform/MessageBox.h"

#include "DialogsFuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace
{

struct SampleRelay
{
    CDataModelToHMI model;
    std::vector<dt_parameter_info> rows;
};

void CollectRows(CDataModelToHMI& model, pug::xml_node element, std::vector<dt_parameter_info>& rows)
{
    for (pug::xml_node child = element.first_child(); child; child = child.next_sibling())
    {
        if (child.type() != pug::node_element)
            continue;
        if (std::string_view(child.attribute("type").value()) == "entryList")
        {
            const std::string path = pug::node_path(child);
            dt_parameter_info entry;
            if (model.GetFirstListEntry(path, entry))
                do
                {
                    rows.push_back(entry);
                    entry = {};
                } while (model.GetNextListEntry(path, entry));
        }
        CollectRows(model, child, rows);
    }
}

SampleRelay& Sample()
{
    static SampleRelay* const relay = []
    {
        auto* loaded = new SampleRelay;
        std::ifstream in(std::string(KESTRION_SOURCE_DIR) + "/samples/devicemodels/KSR-F400_V1.20.dm",
                         std::ios::binary);
        const std::string text(std::istreambuf_iterator<char>(in), {});
        dt_load_result result;
        pug::xml_document document;
        if (!loaded->model.LoadDeviceModel(text, result) || !pug::parse(document, text))
            __builtin_trap();
        loaded->model.LoadLanguageModel(text);
        if (!loaded->model.GenerateParameterFile("fuzz", "2026-12-17", 0))
            __builtin_trap();
        CollectRows(loaded->model, pug::first_element_by_path(document, loaded->model.GetMenuTreeRoot()),
                    loaded->rows);
        if (loaded->rows.empty())
            __builtin_trap();
        return loaded;
    }();
    return *relay;
}

class CQuietMessages : public CMessagePresenter
{
public:
    MessageAnswer Present(const dt_message& message) override { return message.defaultAnswer; }
};

// A list of one row whose descriptor the input gave.
class COneRowList : public CEditedValueList
{
public:
    COneRowList(CDataModelToHMI& model, dt_parameter_info row) : m_Model(model), m_Row(std::move(row)) {}
    CDataModelToHMI* GetModel() const override { return &m_Model; }
    int GetSelectedRow() const override { return 0; }
    int GetRowCount() const override { return 1; }
    dt_parameter_info* GetRowDescriptor(int row) override { return row == 0 ? &m_Row : nullptr; }
    std::string GetCellText(int, int) const override { return m_Row.value; }
    int GetValueColumn(int) const override { return 1; }
    int GetEditColumn() const override { return 1; }
    void SelectItem(int) override {}
    void UpdateRow(int, const dt_parameter_info&) override {}
    void UpdateChangedRows(const std::map<std::string, std::vector<std::string>>&) override {}
    void UpdateOtherWindows() override {}
    void RefreshValues() override {}
    std::string GetSelectionText(int, const std::string& raw) const override { return raw; }
    void SetNodeMark(bool, bool) override {}

private:
    CDataModelToHMI& m_Model;
    dt_parameter_info m_Row;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CQuietMessages quiet;
    SetMessagePresenter(&quiet);
    SampleRelay& sample = Sample();
    if (size < 3)
        return 0;
    dt_parameter_info row = sample.rows[(data[0] | (data[1] << 8)) % sample.rows.size()];
    const std::uint8_t flags = data[2];
    const std::vector<std::string> parts =
        SplitLines(std::string_view(reinterpret_cast<const char*>(data) + 3, size - 3), 12);
    // Only the parts the flags name replace the model's texts.
    const auto take = [&](int bit, std::string& field, const std::string& part)
    {
        if ((flags >> bit) & 1)
            field = part;
    };
    take(0, row.min, parts[0]);
    take(1, row.max, parts[1]);
    take(2, row.step, parts[2]);
    take(3, row.length, parts[3]);
    take(4, row.value, parts[4]);
    if ((flags >> 5) & 1)
        row.type = parts[5].empty() ? "float" : parts[5];
    if ((flags >> 6) & 1)
        row.decimals = CNumEditRules::ToInt(parts[6]);
    if ((flags >> 7) & 1)
        for (std::size_t i = 0; i + 1 < parts[7].size() && i < 64; i += 2)
            row.valueLabels.push_back({parts[7].substr(i, 1), parts[7].substr(i + 1, 1)});
    const int adaptiveSet = parts[8].empty() ? 0 : static_cast<unsigned char>(parts[8][0]) % 8;

    COneRowList list(sample.model, row);
    COfflineEditHost host;
    host.olderLine = !parts[9].empty() && parts[9][0] == 'o';
    CEditParameterLogic logic(list, host, adaptiveSet);
    const dt_edit_form& form = logic.FillFromSelectedRow();
    // The range shows the limits and labels as the model gives them, and a value read from the
    // device is shown as the list shows it; neither may grow past what the input holds.
    if (form.rangeText.size() > size + 1000 || form.numericText.size() > size + 1000)
        __builtin_trap();
    logic.FillHelpText(parts[10]);
    logic.UpdateButtons(parts[10]);

    dt_edit_input input;
    input.numericText = input.text = input.comboText = input.valueLabelText = parts[10];
    if (logic.ValidateInput(input))
    {
        const std::string entered = logic.GetEnteredValueText(row, input);
        if (entered.size() > parts[10].size() + 1000)
            __builtin_trap();
    }

    // The same text typed into the numeric edit, character by character.
    CNumEditRules rules;
    rules.SetDecimals(form.decimals);
    rules.SetAllowNegative(form.allowNegative);
    rules.SetRange(form.min, form.max);
    rules.SetStep(form.step);
    for (const char c : parts[11])
    {
        if (rules.AcceptsChar(c == ',' ? '.' : c, false))
        {
            rules.SetText(rules.GetText() + (c == ',' ? '.' : c));
            rules.AfterTyped();
        }
    }
    rules.ChangeAmount(1);
    rules.ChangeAmount(-3);
    if (rules.GetText().size() > 1000)
        __builtin_trap();
    SetMessagePresenter(nullptr);
    return 0;
}
