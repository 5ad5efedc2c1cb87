// The gauge, phasor and histogram views without their windows: which entries each finds, the
// gauge's scale for each presentation mode, where needles, phasors and bands stand after a read,
// what a failed read or a view closed during its read leaves, and device texts that are no plain
// number.
#include "DiagramFixture.h"
#include "ViewsFixture.h"
#include "views/CGaugeViewLogic.h"
#include "views/CHistogramViewLogic.h"
#include "views/CVectorViewLogic.h"
#include "views/DiagramValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace
{

using ViewsFixture::CFakeViewHost;

// Numbers too large for a double are expected to be held at this value, with their sign, so that
// painters never get an infinity.
constexpr double DBL_LARGEST = std::numeric_limits<double>::max();

// Each test starts with the default model and a connected host. A test that needs other settings
// calls Load again, which replaces both objects.
class DiagramViewsTest : public ::testing::Test
{
protected:
    // View logic made before a second call would still refer to the old host, so tests create it
    // afterwards. A failed assertion here leaves only this function, not the calling test.
    void Load(const std::string& text = DiagramFixture::Model())
    {
        m_Model = std::make_unique<CDataModelToHMI>();
        ASSERT_TRUE(ViewsFixture::Load(*m_Model, text));
        // The host gets a plain pointer to the model, so it is renewed right after the model is.
        m_Host = std::make_unique<CFakeViewHost>(m_Model.get());
        m_Host->connected = true;
    }
    void SetUp() override { Load(); }

    std::string Path(std::string_view below) const { return ViewsFixture::MenuPath(*m_Model, below); }

    // Declared before the host so that it is destroyed after it; the host points to the model.
    std::unique_ptr<CDataModelToHMI> m_Model;
    std::unique_ptr<CFakeViewHost> m_Host;
};

// The number is the longest plain decimal at the start, after blanks and an optional sign; what
// follows is ignored. So "12,5 A" gives 12, "0x10" stops after its 0, and "2e" drops the
// unfinished exponent. A text that doesn't start with a number, including nan and infinity, gives
// 0.
TEST(DiagramValuesTest, DeviceTextsAreReadAsPlainDecimals)
{
    // More than a million digits must overflow to the largest double, and the long fraction below
    // must underflow to 0, without either being rejected for its length.
    const std::string mebibyteOfNines(1 << 20, '9');
    const std::string mebibyteOfZeros = "0." + std::string(1 << 20, '0') + "1";
    const struct
    {
        std::string text;
        double value;
    } cases[] = {
        {"130.5 A", 130.5},
        {"  -120", -120.0},
        {"+7.5e1 deg", 75.0},
        {".5", 0.5},
        {"1.", 1.0},
        {"", 0.0},
        {"    ", 0.0},
        {"A 12", 0.0},
        {"nan", 0.0},
        {"-inf", 0.0},
        {"infinity", 0.0},
        {"0x10", 0.0},
        {"12,5 A", 12.0},
        {"1e999", DBL_LARGEST},
        {"-1e999", -DBL_LARGEST},
        {"1e-999", 0.0},
        {"2e", 2.0},
        {"??? A", 0.0},
        {"\xff\xfe\x80", 0.0},
        {"5\xff", 5.0},
        {mebibyteOfNines, DBL_LARGEST},
        {mebibyteOfZeros, 0.0},
    };
    for (const auto& c : cases)
    {
        const double value = DiagramValues::ReadDecimal(c.text);
        // Only the first 20 characters go into a failure message, because two of the texts are a
        // mebibyte long.
        EXPECT_TRUE(std::isfinite(value)) << c.text.substr(0, 20);
        EXPECT_DOUBLE_EQ(value, c.value) << c.text.substr(0, 20);
    }
}

TEST(DiagramValuesTest, TicksStayWithinTheirBound)
{
    // A usable step is kept: 1.236103 / 0.1 is 12.36, so ticks 0 to 12 make 13. Otherwise a new
    // one is chosen: for 0.000103 it is 0.00002, giving 6 ticks up to 0.0001, and for 1.7e308 it
    // is 2e307, giving 9 up to 1.6e308.
    const struct
    {
        double max;
        double step;
        std::size_t count;
        double last;
    } cases[] = {
        {1.236103, 0.1, 13, 1.2},     {494.400103, 40.0, 13, 480.0},
        {0.000103, 1.0, 6, 0.0001}, // a step larger than the range
        {10.0, 0.0, 11, 10.0},      // no step: one of 1, 2 or 5 times a power of ten
        {10.0, -1.0, 11, 10.0},       {1e300, 1e-300, 11, 1e300}, // a step too small for the bound
        {1.7e308, 1e300, 9, 1.6e308},
    };
    for (const auto& c : cases)
    {
        const std::vector<double> ticks = DiagramValues::Ticks(0.0, c.max, c.step, 60);
        ASSERT_FALSE(ticks.empty()) << c.max;
        EXPECT_LE(ticks.size(), 60u);
        EXPECT_EQ(ticks.size(), c.count) << c.max;
        // The tolerance scales with the expected value, since the cases reach from 0.0001 to
        // 1.6e308.
        EXPECT_NEAR(ticks.back(), c.last, c.last * 1e-9) << c.max;
    }
    // An infinite, NaN or reversed range gives no ticks, so a caller must cope with an empty list.
    EXPECT_TRUE(DiagramValues::Ticks(0.0, std::numeric_limits<double>::infinity(), 1.0, 60).empty());
    EXPECT_TRUE(DiagramValues::Ticks(0.0, std::nan(""), 1.0, 60).empty());
    EXPECT_TRUE(DiagramValues::Ticks(5.0, 1.0, 1.0, 60).empty());
}

TEST_F(DiagramViewsTest, GaugeScaleFollowsThePresentationMode)
{
    // The maximum is 1.2 times the rating plus 0.0001, and the range is 1.03 times that: 400 gives
    // 480.0001 and 494.400103. In primary mode the step is a tenth of the rating, here 40;
    // relative and secondary modes use 0.1. The first scale, 1.2 with step 1, lacks the extra
    // 0.0001, which is how a kept first scale can be told from a computed one.
    const struct
    {
        const char* mode;
        const char* primary;
        const char* secondary;
        double maximum;
        double range;
        double step;
    } cases[] = {
        {"Relative", "400", "_1_A", 1.2001, 1.236103, 0.1},
        {"Primary", "400", "_1_A", 480.0001, 494.400103, 40.0},
        {"Primary", "100", "_1_A", 120.0001, 123.600103, 10.0},
        {"Secondary", "400", "_5_A", 6.0001, 6.180103, 0.1},
        // Another secondary rating scales to 1.2 times that rating.
        {"Secondary", "400", "_1_A", 1.2001, 1.236103, 0.1},
        // No mode, or a rating no scale can be drawn for: the first scale stays.
        {"Other", "400", "_1_A", 1.2, 1.236, 1.0},
        {"Primary", "-400", "_1_A", 1.2, 1.236, 1.0},
        {"Primary", "1e999", "_1_A", 1.2, 1.236, 1.0},
        {"Primary", "1e308", "_1_A", 1.2e308, 1.236e308, 1e307},
        // A rating of 0 scales as a missing one, keeping the step.
        {"Primary", "0", "_1_A", 0.0001, 0.000103, 1.0},
        {"Primary", "nan", "_1_A", 0.0001, 0.000103, 1.0},
        {"Primary", "1e300", "_1_A", 1.2e300, 1.236e300, 1e299},
    };
    for (const auto& c : cases)
    {
        // Load replaces the host, so the gauge has to be created inside the loop, after it.
        Load(DiagramFixture::Model(c.mode, c.primary, c.secondary));
        CGaugeViewLogic gauge(*m_Host);
        ASSERT_TRUE(gauge.ReadDiagramEntries(Path("Measurement/Ammeter")));
        ASSERT_TRUE(gauge.RefreshValues());
        // A relative tolerance of 1e-12 is fine enough to see the added 0.0001 even on a scale of
        // 480.
        EXPECT_NEAR(gauge.GetScaleMaximumValue(), c.maximum, c.maximum * 1e-12) << c.mode << " " << c.primary;
        EXPECT_NEAR(gauge.GetRangeMaximum(), c.range, c.range * 1e-12) << c.mode << " " << c.primary;
        EXPECT_NEAR(gauge.GetStep(), c.step, c.step * 1e-12) << c.mode << " " << c.primary;
        // Exactly 1.2 appears only in the rows that keep the first scale, so it also marks the
        // rows where one failed mode is counted.
        EXPECT_EQ(gauge.GetFailedModeCount(), c.maximum == 1.2 ? 1 : 0) << c.mode << " " << c.primary;
    }
}

// HasDiagramData and ReadDiagramEntries answer different questions. The first looks for entries
// directly in the node and is content with a maximum alone; the second also finds those in the
// diagram's structure, but succeeds only with average, maximum and invalid flag together.
TEST_F(DiagramViewsTest, GaugeFindsAverageMaximumAndInvalidFlag)
{
    const struct
    {
        const char* node;
        bool hasData;
        bool found;
    } cases[] = {
        {"Measurement/Ammeter", false, true}, // its entries are in the "values" structure
        {"Measurement/Demand", true, true},   {"Cases/OnlyMax", true, false},
        {"Cases/HiddenAvg", true, false}, // a hidden average is not used
        {"Measurement/Phases", false, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(CGaugeViewLogic::HasDiagramData(*m_Model, Path(c.node)), c.hasData) << c.node;
        CGaugeViewLogic gauge(*m_Host);
        EXPECT_EQ(gauge.ReadDiagramEntries(Path(c.node)), c.found) << c.node;
        if (c.found)
        {
            // Keys come in the fixed order average, maximum, invalid flag, and lack the leading
            // MDM of the entry references.
            EXPECT_EQ(gauge.GetValueKeys(), (std::vector<std::string>{"Meas/Values/Iavg", "Meas/Values/Imax",
                                                                      "Meas/Values/Iavg_invalid"}));
            EXPECT_EQ(gauge.GetNodePath(), Path(c.node));
        }
        else
            EXPECT_TRUE(gauge.GetValueKeys().empty());
    }
}

TEST_F(DiagramViewsTest, GaugeNeedlesLabelsAndGrey)
{
    // A primary rating of 100 puts the over-range mark at 120.0001 * 1.03 = 123.600103, below the
    // 130.5 read later.
    Load(DiagramFixture::Model("Primary", "100"));
    CGaugeViewLogic gauge(*m_Host);
    // Without entries a refresh asks nothing.
    gauge.RefreshValues();
    EXPECT_TRUE(m_Host->reads.empty());
    ASSERT_TRUE(gauge.ReadDiagramEntries(Path("Measurement/Demand")));

    m_Host->deviceValues = {
        {"Meas/Values/Iavg", "130.5 A"}, {"Meas/Values/Imax", "80 A"}, {"Meas/Values/Iavg_invalid", "false"}};
    ASSERT_TRUE(gauge.RefreshValues());
    ASSERT_EQ(m_Host->reads.size(), 1u);
    // The three values are asked for in one read, not one by one.
    EXPECT_EQ(m_Host->reads[0].size(), 3u);
    EXPECT_NEAR(gauge.GetAverage().value, 123.600103, 1e-9); // over the scale: at the over-range mark
    EXPECT_DOUBLE_EQ(gauge.GetMaximum().value, 80.0);
    EXPECT_EQ(gauge.GetAverageLabel(), "Iavg / A");
    EXPECT_EQ(gauge.GetMaximumLabel(), "Imax / A");
    EXPECT_FALSE(gauge.IsGreyed());

    // "?" keeps the needles and writes the last unit seen, not its own.
    m_Host->deviceValues = {
        {"Meas/Values/Iavg", "20 kA"}, {"Meas/Values/Imax", "??? A"}, {"Meas/Values/Iavg_invalid", "true"}};
    gauge.RefreshValues();
    // The unit is not converted: "20 kA" moves the needle to 20 and changes only the label.
    EXPECT_DOUBLE_EQ(gauge.GetAverage().value, 20.0);
    EXPECT_DOUBLE_EQ(gauge.GetMaximum().value, 80.0);
    // The average is handled before the maximum, so its kA is the last unit seen when the
    // unreadable maximum is labelled.
    EXPECT_EQ(gauge.GetMaximumLabel(), "Imax / kA");
    EXPECT_TRUE(gauge.IsGreyed()); // the invalid flag

    // A failed read greys at once and keeps needles and units, until a read succeeds.
    m_Host->deviceValues["Meas/Values/Iavg_invalid"] = "false";
    // The invalid flag was just set to false, so the grey that follows can only come from the
    // failed read.
    m_Host->connected = false;
    gauge.RefreshValues();
    EXPECT_TRUE(gauge.IsGreyed());
    EXPECT_DOUBLE_EQ(gauge.GetAverage().value, 20.0);
    EXPECT_EQ(gauge.GetAverageLabel(), "Iavg / kA");
    m_Host->connected = true;
    gauge.RefreshValues();
    EXPECT_FALSE(gauge.IsGreyed());

    // The last unit belongs to each window.
    CGaugeViewLogic other(*m_Host);
    ASSERT_TRUE(other.ReadDiagramEntries(Path("Measurement/Demand")));
    m_Host->deviceValues = {{"Meas/Values/Iavg", "?"}, {"Meas/Values/Imax", "?"}};
    other.RefreshValues();
    // This gauge has not seen a unit yet, so its label ends after the slash and the blank,
    // although the first gauge already knows kA.
    EXPECT_EQ(other.GetAverageLabel(), "Iavg / ");
}

// HasDiagramData goes by the third phase, so L3 alone counts as data and two complete phases do
// not. ReadDiagramEntries needs magnitude and angle of three phases, and on failure leaves keys
// and series empty.
TEST_F(DiagramViewsTest, PhasorsOfThreePhases)
{
    const struct
    {
        const char* node;
        bool hasData;
        bool found;
    } cases[] = {
        {"Measurement/Vector", false, true},
        {"Measurement/Phases", true, true},
        {"Cases/TwoPhases", false, false}, // decided by the third phase
        {"Cases/OnlyL3", true, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(CVectorViewLogic::HasDiagramData(*m_Model, Path(c.node)), c.hasData) << c.node;
        CVectorViewLogic vector(*m_Host);
        EXPECT_EQ(vector.ReadDiagramEntries(Path(c.node)), c.found) << c.node;
        EXPECT_EQ(vector.GetValueKeys().size(), c.found ? 6u : 0u) << c.node;
        EXPECT_EQ(vector.GetSeries().size(), c.found ? 3u : 0u) << c.node;
    }

    CVectorViewLogic vector(*m_Host);
    ASSERT_TRUE(vector.ReadDiagramEntries(Path("Measurement/Vector")));
    // Magnitude and angle alternate phase by phase; the phasors below are paired in this order.
    EXPECT_EQ(vector.GetValueKeys(), (std::vector<std::string>{"Meas/Values/IA1L1", "Meas/Values/IA1L1phi",
                                                               "Meas/Values/IA1L2", "Meas/Values/IA1L2phi",
                                                               "Meas/Values/IA1L3", "Meas/Values/IA1L3phi"}));
    ASSERT_EQ(vector.GetSeries().size(), 3u);
    // The name joins the short texts of the magnitude and the angle entry.
    EXPECT_EQ(vector.GetSeries()[0].name, "I L1/phi L1");
    EXPECT_EQ(vector.GetSeries()[0].colour, 0x800000u);
    EXPECT_EQ(vector.GetSeries()[1].colour, 0x006400u);
    EXPECT_EQ(vector.GetSeries()[2].colour, 0x4169E1u);

    // The texts mix values with and without units, and one without a number, which is drawn with
    // magnitude 0 instead of dropping the phasor.
    m_Host->deviceValues = {{"Meas/Values/IA1L1", "100"},      {"Meas/Values/IA1L1phi", "-120"},
                            {"Meas/Values/IA1L2", "50.5 A"},   {"Meas/Values/IA1L2phi", "0 deg"},
                            {"Meas/Values/IA1L3", "no value"}, {"Meas/Values/IA1L3phi", "120.0"}};
    ASSERT_TRUE(vector.RefreshValues());
    ASSERT_EQ(m_Host->reads.size(), 1u);
    ASSERT_EQ(vector.GetPhasors().size(), 3u);
    EXPECT_DOUBLE_EQ(vector.GetPhasors()[0].magnitude, 100.0);
    // A negative angle is passed on as read, not turned into 240.
    EXPECT_DOUBLE_EQ(vector.GetPhasors()[0].angle, -120.0);
    EXPECT_DOUBLE_EQ(vector.GetPhasors()[1].magnitude, 50.5);
    EXPECT_DOUBLE_EQ(vector.GetPhasors()[2].magnitude, 0.0);
    EXPECT_TRUE(vector.IsLive());

    // The device gone: the last phasors stay, no longer live.
    m_Host->connected = false;
    vector.RefreshValues();
    EXPECT_FALSE(vector.IsLive());
    ASSERT_EQ(vector.GetPhasors().size(), 3u);
    EXPECT_DOUBLE_EQ(vector.GetPhasors()[0].angle, -120.0);
}

TEST_F(DiagramViewsTest, HistogramBandsAndScaleBreak)
{
    EXPECT_TRUE(CHistogramViewLogic::HasDiagramData(*m_Model, Path("Cases/NineBands")));
    EXPECT_FALSE(CHistogramViewLogic::HasDiagramData(*m_Model, Path("Measurement/Phases")));
    CHistogramViewLogic nine(*m_Host);
    // Nine bands count as diagram data, but reading needs the full ten and leaves no keys behind
    // otherwise.
    EXPECT_FALSE(nine.ReadDiagramEntries(Path("Cases/NineBands")));
    EXPECT_TRUE(nine.GetValueKeys().empty());

    CHistogramViewLogic histogram(*m_Host);
    ASSERT_TRUE(histogram.ReadDiagramEntries(Path("Measurement/LCH")));
    ASSERT_EQ(histogram.GetValueKeys().size(), 10u);
    EXPECT_EQ(histogram.GetValueKeys().front(), "Meas/Bands/h_00");
    EXPECT_EQ(histogram.GetValueKeys().back(), "Meas/Bands/h_120");

    const std::vector<std::string> bands = {"5", "10", "20", "30", "40", "50", "60", "70", "80", "90 d"};
    for (std::size_t i = 0; i < bands.size(); ++i)
        m_Host->deviceValues[histogram.GetValueKeys()[i]] = bands[i];
    ASSERT_TRUE(histogram.RefreshValues());
    std::vector<std::string> labels;
    std::vector<double> values;
    for (const CHistogramViewLogic::dt_point& point : histogram.GetPoints())
    {
        labels.push_back(point.label);
        values.push_back(point.value);
    }
    // Ten bands make twelve points, because the first and the last are doubled under blank labels.
    // Band i therefore stands at point i + 1.
    EXPECT_EQ(labels, (std::vector<std::string>{" ", " ", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0",
                                                "1.1", "1.2", " "}));
    EXPECT_EQ(values, (std::vector<double>{5, 5, 10, 20, 30, 40, 50, 60, 70, 80, 90, 90}));
    double from = 0.0;
    double to = 0.0;
    EXPECT_FALSE(histogram.GetScaleBreak(from, to)); // below 1110: unbroken

    // Key 3 is h_60. Its 2000 is over the limit, so the axis leaves out the stretch from 1010 to
    // 1900.
    m_Host->deviceValues[histogram.GetValueKeys()[3]] = "2000";
    histogram.RefreshValues();
    ASSERT_TRUE(histogram.GetScaleBreak(from, to));
    EXPECT_DOUBLE_EQ(from, 1010.0);
    EXPECT_DOUBLE_EQ(to, 1900.0);
    // A smaller refresh keeps the break at the largest value seen.
    m_Host->deviceValues[histogram.GetValueKeys()[3]] = "30";
    histogram.RefreshValues();
    ASSERT_TRUE(histogram.GetScaleBreak(from, to));
    EXPECT_DOUBLE_EQ(to, 1900.0);
    // Band 3 is point 4, past the doubled first point. The bar itself follows the new value
    // although the break does not.
    EXPECT_DOUBLE_EQ(histogram.GetPoints()[4].value, 30.0);

    // A failed read keeps the bands.
    m_Host->connected = false;
    histogram.RefreshValues();
    EXPECT_FALSE(histogram.IsLive());
    EXPECT_DOUBLE_EQ(histogram.GetPoints()[4].value, 30.0);
}

// The same three views take one text after another, so whatever a text leaves behind, such as a
// last unit or a largest value, is still there for the next.
TEST_F(DiagramViewsTest, HostileDeviceTextsReachNoPainter)
{
    const std::string mebibyte(1 << 20, '7');
    const std::vector<std::string> hostile = {"",       "   ",    "nan",      "1e999", "-1e999", "0x10",
                                              "12,5 A", mebibyte, "\xff\xfe", "inf A", "?"};
    Load(DiagramFixture::Model("Primary", "400"));
    CGaugeViewLogic gauge(*m_Host);
    CVectorViewLogic vector(*m_Host);
    CHistogramViewLogic histogram(*m_Host);
    ASSERT_TRUE(gauge.ReadDiagramEntries(Path("Measurement/Ammeter")));
    ASSERT_TRUE(vector.ReadDiagramEntries(Path("Measurement/Vector")));
    ASSERT_TRUE(histogram.ReadDiagramEntries(Path("Measurement/LCH")));
    for (const std::string& text : hostile)
    {
        // Pointers to the key lists avoid copying them; this works because the getters return
        // references to lists of one type.
        for (const auto* keys : {&gauge.GetValueKeys(), &vector.GetValueKeys(), &histogram.GetValueKeys()})
            for (const std::string& key : *keys)
                m_Host->deviceValues[key] = text;
        gauge.RefreshValues();
        vector.RefreshValues();
        histogram.RefreshValues();
        const std::string shown = text.substr(0, 12);
        EXPECT_TRUE(std::isfinite(gauge.GetAverage().value)) << shown;
        // The needle must also stay on the dial, so a huge average may not pass the over-range
        // mark.
        EXPECT_LE(gauge.GetAverage().value, gauge.GetRangeMaximum()) << shown;
        for (const CVectorViewLogic::dt_phasor& phasor : vector.GetPhasors())
            EXPECT_TRUE(std::isfinite(phasor.magnitude) && std::isfinite(phasor.angle)) << shown;
        for (const CHistogramViewLogic::dt_point& point : histogram.GetPoints())
            EXPECT_TRUE(std::isfinite(point.value)) << shown;
        EXPECT_TRUE(std::isfinite(histogram.GetLargestValue())) << shown;
    }
    // The overflowing texts were held at the largest double, and the later, smaller ones don't
    // lower the largest value seen.
    EXPECT_EQ(histogram.GetLargestValue(), DBL_LARGEST);
}

TEST_F(DiagramViewsTest, ViewClosedWhileItsReadWaitsDropsTheResult)
{
    auto gauge = std::make_unique<CGaugeViewLogic>(*m_Host);
    auto vector = std::make_unique<CVectorViewLogic>(*m_Host);
    auto histogram = std::make_unique<CHistogramViewLogic>(*m_Host);
    ASSERT_TRUE(gauge->ReadDiagramEntries(Path("Measurement/Ammeter")));
    ASSERT_TRUE(vector->ReadDiagramEntries(Path("Measurement/Vector")));
    ASSERT_TRUE(histogram->ReadDiagramEntries(Path("Measurement/LCH")));
    // The callback runs inside the read and destroys the view whose RefreshValues is still on the
    // stack, as closing a window during a read would.
    m_Host->duringRead = [&] { gauge.reset(); };
    // The plain pointer is taken before the call because the unique_ptr is emptied during it. Once
    // the call returns, the object is gone and the pointer must not be used again.
    CGaugeViewLogic* closing = gauge.get();
    EXPECT_FALSE(closing->RefreshValues());
    // The host has to leave its reading state even though the view that began the read no longer
    // exists; the next two views depend on that to read at all.
    EXPECT_FALSE(m_Host->reading);
    m_Host->duringRead = [&] { vector.reset(); };
    CVectorViewLogic* closingVector = vector.get();
    EXPECT_FALSE(closingVector->RefreshValues());
    // The callback is replaced for each view, so each refresh closes just the view that started
    // it.
    m_Host->duringRead = [&] { histogram.reset(); };
    CHistogramViewLogic* closingHistogram = histogram.get();
    EXPECT_FALSE(closingHistogram->RefreshValues());
    EXPECT_FALSE(m_Host->reading);
}

} // namespace
