// The texts a relay answers to a value read land in the value lists: split into value and unit,
// matched to selection items, formatted by labels, taken into the model for direct-control rows.
// The input chooses a list of the sample relay and gives the device's answer, one text a line; a
// short or long answer is the device's too.
#include "datamodel/CDataModelToHMI.h"
#include "datamodel/CDeviceData.h"
#include "views/CDeviceDataList.h"
#include "views/CViewHost.h"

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
    // The menu paths of every entry list of the menu tree.
    std::vector<std::string> lists;
};

void CollectLists(pug::xml_node element, std::vector<std::string>& lists)
{
    for (pug::xml_node child = element.first_child(); child; child = child.next_sibling())
    {
        if (child.type() != pug::node_element)
            continue;
        if (std::string_view(child.attribute("type").value()) == "entryList")
            lists.push_back(pug::node_path(child));
        CollectLists(child, lists);
    }
}

SampleRelay* LoadSample()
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
    CollectLists(pug::first_element_by_path(document, loaded->model.GetMenuTreeRoot()), loaded->lists);
    if (loaded->lists.empty())
        __builtin_trap();
    return loaded;
}

SampleRelay& Sample()
{
    // Kept for the process: the runs share the model, as the program's windows do.
    static SampleRelay* const relay = LoadSample();
    return *relay;
}

// A connected relay that answers every read with the input's lines.
class CScriptedRelay : public CViewHost
{
public:
    CScriptedRelay(CDataModelToHMI* model, std::vector<std::string> answer)
        : m_pModel(model), m_Answer(std::move(answer))
    {
    }

    CDataModelToHMI* GetModel() const override { return m_pModel; }
    bool IsConnected() const override { return true; }
    bool IsAutoRefreshEnabled() const override { return false; }
    std::string GetProductLine() const override { return "ZU_Line_V2"; }
    bool BeginDeviceRead() override { return true; }
    void EndDeviceRead() override {}
    bool ReadDeviceValues(const std::vector<std::string>&, std::vector<std::string>& values, bool) override
    {
        values = m_Answer;
        return true;
    }
    bool ProceedConnection() override { return true; }
    bool GetSinglelinePageName(std::string&) override { return false; }
    bool IsServiceInfoMode() const override { return false; }
    std::string GetListItemInfo(const dt_parameter_info&) const override { return {}; }
    std::string GetTreeItemInfo(const std::string&) const override { return {}; }
    bool CopyParameterInfo(const std::vector<dt_parameter_info>&, const std::string&,
                           const dt_parameter_info&, int) override
    {
        return false;
    }
    std::string GetApplicationName() const override { return "Quarrow"; }
    std::string GetDeviceDescription() const override { return {}; }
    bool HasImplausibleValues() const override { return false; }
    std::string GetParameterFileName() const override { return {}; }

private:
    CDataModelToHMI* m_pModel;
    std::vector<std::string> m_Answer;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    SampleRelay& relay = Sample();
    const std::string& path = relay.lists[data[0] % relay.lists.size()];
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::vector<std::string> answer;
    for (std::size_t start = 0; start <= text.size();)
    {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        answer.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }

    CScriptedRelay host(&relay.model, std::move(answer));
    CDeviceDataList list(host);
    const CDeviceData item(&relay.model, path);
    list.FillList(&relay.model, item.GetPath(), &item);
    list.RefreshList(true);
    list.RefreshValues(true);
    // A second read over the first one's texts, as the refresh does.
    list.RefreshValues(true);
    return 0;
}
