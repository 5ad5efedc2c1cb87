// The texts a relay answers to the reads of the gauge, phasor and histogram views: read as plain
// decimals, turned into needles, phasors, the twelve histogram steps and the largest value, none
// of which may become non-finite. The first input byte chooses the presentation mode and the
// primary rating of the gauge's scale; the rest is the device's answer, one text a line.
#include "datamodel/CDataModelToHMI.h"
#include "views/CGaugeViewLogic.h"
#include "views/CHistogramViewLogic.h"
#include "views/CVectorViewLogic.h"
#include "views/CViewHost.h"
#include "views/DiagramValues.h"
#include "views/tests/DiagramFixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace
{

constexpr std::array<const char*, 4> MODES = {"Relative", "Primary", "Secondary", "Other"};
constexpr std::array<const char*, 4> RATINGS = {"400", "0", "-5", "1e308"};

std::unique_ptr<CDataModelToHMI> LoadModel(const std::string& text)
{
    auto model = std::make_unique<CDataModelToHMI>();
    if (!DiagramFixture::LoadModel(*model, text))
        __builtin_trap();
    return model;
}

CDataModelToHMI& Model(std::size_t index)
{
    // One model per mode and rating, kept for the process.
    static std::array<std::unique_ptr<CDataModelToHMI>, MODES.size() * RATINGS.size()> models;
    std::unique_ptr<CDataModelToHMI>& model = models[index];
    if (!model)
        model = LoadModel(DiagramFixture::Model(MODES[index % MODES.size()], RATINGS[index / MODES.size()]));
    return *model;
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
    bool ReadDeviceValues(const std::vector<std::string>& keys, std::vector<std::string>& values,
                          bool) override
    {
        values = m_Answer;
        return values.size() == keys.size();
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

void Check(bool finite)
{
    if (!finite)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    CDataModelToHMI& model = Model(data[0] % (MODES.size() * RATINGS.size()));
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::vector<std::string> lines;
    for (std::size_t start = 0; start <= text.size();)
    {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.emplace_back(text.substr(start, end - start));
        Check(std::isfinite(DiagramValues::ReadDecimal(lines.back())));
        start = end + 1;
    }
    const std::string root = model.GetMenuTreeRoot() + "/Measurement/";
    // The views take the first lines: the gauge three, the phasors six, the histogram ten; an
    // answer with fewer is a failed read. Every line was read as a decimal above.
    const auto first = [&lines](std::size_t count)
    {
        return std::vector<std::string>(lines.begin(),
                                        lines.begin() + static_cast<long>(std::min(count, lines.size())));
    };
    CScriptedRelay gaugeHost(&model, first(3));
    CGaugeViewLogic gauge(gaugeHost);
    if (gauge.ReadDiagramEntries(root + "Ammeter"))
        for (int refresh = 0; refresh < 2; ++refresh)
        {
            gauge.RefreshValues();
            Check(std::isfinite(gauge.GetAverage().value) && std::isfinite(gauge.GetMaximum().value) &&
                  std::isfinite(gauge.GetRangeMaximum()) && gauge.GetRangeMaximum() > 0.0);
            DiagramValues::Ticks(0.0, gauge.GetRangeMaximum(), gauge.GetStep(), 121);
        }
    CScriptedRelay vectorHost(&model, first(6));
    CVectorViewLogic vector(vectorHost);
    if (vector.ReadDiagramEntries(root + "Vector"))
    {
        vector.RefreshValues();
        for (const CVectorViewLogic::dt_phasor& phasor : vector.GetPhasors())
            Check(std::isfinite(phasor.magnitude) && std::isfinite(phasor.angle));
    }
    CScriptedRelay histogramHost(&model, first(10));
    CHistogramViewLogic histogram(histogramHost);
    if (histogram.ReadDiagramEntries(root + "LCH"))
    {
        histogram.RefreshValues();
        Check(std::isfinite(histogram.GetLargestValue()));
        for (const CHistogramViewLogic::dt_point& point : histogram.GetPoints())
            Check(std::isfinite(point.value));
    }
    return 0;
}
