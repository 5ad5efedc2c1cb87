// The logic equation editor reads its fields from a device model's descriptors, draws them and
// checks and writes the typed delays. The input gives, one part a line, the delay descriptors'
// attributes, the gate's selection items, the two typed delays and a byte per combo box and check
// box; a first byte chooses whether the latch reset is in the list. A hostile model must neither
// crash the editor nor make it write outside its rows.
#include "datamodel/CDataModelToHMI.h"
#include "datamodel/ChecksummedXml.h"
#include "dialogs/CEditedValueList.h"
#include "dialogs/CLogicEquationLogic.h"
#include "platform/MessageBox.h"

#include "DialogsFuzzSupport.h"

#include "EquationFixture.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace
{

class CQuietMessages : public CMessagePresenter
{
public:
    MessageAnswer Present(const dt_message& message) override { return message.defaultAnswer; }
};

class CEquationList : public CEditedValueList
{
public:
    CEquationList(CDataModelToHMI& model, const std::string& path) : m_Model(model)
    {
        dt_parameter_info entry;
        if (m_Model.GetFirstListEntry(path, entry))
            do
            {
                rows.push_back(entry);
                entry = {};
            } while (m_Model.GetNextListEntry(path, entry) && rows.size() < 64);
    }
    CDataModelToHMI* GetModel() const override { return &m_Model; }
    int GetSelectedRow() const override { return rows.empty() ? -1 : 0; }
    int GetRowCount() const override { return static_cast<int>(rows.size()); }
    dt_parameter_info* GetRowDescriptor(int row) override
    {
        return row >= 0 && row < GetRowCount() ? &rows[static_cast<std::size_t>(row)] : nullptr;
    }
    std::string GetCellText(int row, int) const override
    {
        return row >= 0 && row < GetRowCount() ? rows[static_cast<std::size_t>(row)].value : std::string();
    }
    int GetValueColumn(int) const override { return 1; }
    int GetEditColumn() const override { return 1; }
    void SelectItem(int) override {}
    void UpdateRow(int row, const dt_parameter_info& descriptor) override
    {
        if (row < 0 || row >= GetRowCount())
            __builtin_trap();
        rows[static_cast<std::size_t>(row)] = descriptor;
    }
    void UpdateChangedRows(const std::map<std::string, std::vector<std::string>>&) override {}
    void UpdateOtherWindows() override {}
    void RefreshValues() override {}
    std::string GetSelectionText(int, const std::string& raw) const override { return raw; }
    void SetNodeMark(bool, bool) override {}

    std::vector<dt_parameter_info> rows;

private:
    CDataModelToHMI& m_Model;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CQuietMessages quiet;
    SetMessagePresenter(&quiet);
    if (size < 1 || size > 20000)
        return 0;
    const bool withReset = (data[0] & 1) != 0;
    const std::vector<std::string> parts =
        SplitLines(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1), 5);

    pug::xml_document document;
    if (!pug::parse(document, EquationFixture::Model(parts[0], parts[1], withReset)))
        return 0;
    const std::string checksummed = ChecksummedXml::WriteDocument(document);
    CDataModelToHMI model;
    dt_load_result result;
    if (!model.LoadDeviceModel(checksummed, result))
        return 0;
    model.LoadLanguageModel(checksummed);
    if (!model.GenerateParameterFile("fuzz", "2026-12-17", 0))
        return 0;

    const std::string path = model.GetMenuTreeRoot() + "/" + std::string(EquationFixture::NODE);
    CEquationList list(model, path);
    COfflineEditHost host;
    CLogicEquationLogic logic(list, host, path);
    if (!logic.ReadEquation())
        return 0;
    (void)logic.GetDrawing();

    // The combo boxes and check boxes as a person sets them, then the typed delays.
    std::size_t next = 0;
    for (int field = 0; field < EQ_FIELD_COUNT; ++field)
    {
        dt_equation_field& f = logic.Field(field);
        if (f.itemValues.size() > CLogicEquationLogic::MAX_ITEMS || f.itemTexts.size() != f.itemValues.size())
            __builtin_trap();
        const unsigned char pick = next < parts[4].size() ? static_cast<unsigned char>(parts[4][next++]) : 0;
        if (f.checkBox)
            f.checked = (pick & 1) != 0;
        else if (!f.itemValues.empty())
            f.index = static_cast<int>(pick % (f.itemValues.size() + 1)) - 1;
    }
    logic.Field(EQ_DELAY_ON).text = parts[2];
    logic.Field(EQ_DELAY_OFF).text = parts[3];
    (void)logic.GetDrawing();
    for (const int field : {EQ_DELAY_ON, EQ_DELAY_OFF})
    {
        const dt_equation_field& f = logic.Field(field);
        if (f.decimals < 0 || f.decimals > 20 || !std::isfinite(f.spinMin) || !std::isfinite(f.spinMax) ||
            !std::isfinite(f.step))
            __builtin_trap();
    }
    logic.Write();
    for (const int field : logic.GetWrittenFields())
        if (field < 0 || field >= EQ_FIELD_COUNT || logic.Field(field).row >= list.GetRowCount())
            __builtin_trap();
    return 0;
}
