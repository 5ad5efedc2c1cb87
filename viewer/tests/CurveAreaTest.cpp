// The curve area of the data manager on the recording canvas: the layout of the header and the
// rows, the zoom by rubber band and menu, the sliders, channels dropped from the tree, the tooltip,
// and the pages of a print job.
#include "PluginFolder.h"
#include "TestRecording.h"
#include "ViewerFakes.h"

#include "tests/support/CRecordingMessagePresenter.h"
#include "tests/support/TempFolder.h"
#include "viewer/CDatenVerwaltung.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

// Builds the recording that the plugin hands to the manager. Many expected values below follow
// from it: 1001 samples give the full visible range 0 to 1000, and with the trigger at sample 100
// the tests read sample 250 as 150ms, one millisecond per sample counted from the trigger.
dt_test_recording AreaRecording()
{
    dt_test_recording recording;
    recording.sampleCount = 1001;
    recording.triggerSample = 100;
    recording.device = "DEVICE :   Feeder7   R1";
    for (const char* name : {"I L1", "I L2", "U L1"})
    {
        dt_test_analog analog;
        analog.name = name;
        analog.unit = name[0] == 'I' ? "A" : "kV";
        analog.peak = 90.0;
        // A sawtooth from -50 to 49 that repeats after 100 samples, the same for the three
        // channels.
        for (std::uint32_t s = 0; s < recording.sampleCount; ++s)
            analog.values.push_back(static_cast<double>(s % 100) - 50.0);
        recording.analog.push_back(analog);
    }
    // The skew sets I L2 apart from its neighbours; the tooltip test expects an "Interpolated"
    // line for a row that holds this channel.
    recording.analog[1].skew = 0.5;
    // The change at sample 500 matters to the tooltip test, which points at sample 600 and expects
    // "On".
    recording.digital.push_back({"Trip", {{0, 1}, {500, 2}}});
    recording.logical.push_back({"Mode", {{0, "auto"}, {300, "manual"}}});
    return recording;
}

// A page of a printer: A4 at 254 dots per inch, ten dots a millimetre.
class CPageCanvas : public CRecordingCanvas
{
public:
    dt_size GetPageSize() const override { return {2100, 2970}; }
    dt_size GetDotsPerInch() const override { return {254, 254}; }
};

// Fixture with a manager that has opened the recording above through the test plugin and is wired
// to fakes. The manager works on the fakes by pointer, so a test can change m_Views or
// m_Preferences after set-up and the manager sees it.
class CurveAreaTest : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        m_Plugins = std::make_unique<CPluginFolder>(Path("bin"));
        m_Manager = std::make_unique<CDatenVerwaltung>();
        m_Manager->SetProgramFolder(m_Plugins->Get());
        m_Views.tree = &m_Tree;
        m_Views.curveView = true;
        m_Views.rulerView = true;
        m_Manager->SetViews(&m_Views);
        m_Manager->SetDialogs(&m_Dialogs);
        m_Manager->SetPreferences(&m_Preferences);
        const dt_test_recording recording = AreaRecording();
        // The plugin must be in place before the file is opened. The text written to the file is
        // no recording; the channels come from the struct given to the plugin here.
        m_Plugins->Install(VIEWER_TEST_PLUGIN, "Trevalin.so", &recording);
        WriteFile(Path("a.KsnDr"), "recording");
        // A failed assertion in SetUp keeps the test body from running, so the tests may rely on a
        // loaded file without checking again.
        ASSERT_TRUE(m_Manager->OpenRecorderFile(Path("a.KsnDr").string()));
        ASSERT_TRUE(m_Manager->IsFileLoaded());
    }
    void TearDown() override
    {
        // Reverse order of the set-up: the manager goes while the plugin folder and the temporary
        // folder it was given still exist.
        m_Manager.reset();
        m_Plugins.reset();
        TempFolderTest::TearDown();
    }
    CAnalogChannel* Analog(int index) const
    {
        // The index follows the order of the recording: 0 is I L1, 1 is I L2, 2 is U L1. The
        // manager keeps ownership, so the pointer must not outlive it.
        return m_Manager->GetAnalogChannels()[static_cast<std::size_t>(index)].get();
    }
    CChannelBase* Trip() const { return m_Manager->GetChangedDigitalChannels()[0].get(); }
    // Rows [I L1], [Trip], [U L1], drawn once.
    void ThreeRows()
    {
        AddRow(*m_Manager, {Analog(0)});
        AddRow(*m_Manager, {Trip()});
        AddRow(*m_Manager, {Analog(2)});
        // The group is rebuilt after the last row and before the paint. The tests then read row
        // rectangles and convert samples to pixels, for which the rows must have been laid out.
        m_Manager->RebuildDisplayedGroup();
        Paint();
    }
    void Paint()
    {
        // Without the clear, HasText would also find texts of an earlier paint.
        m_Canvas.Clear();
        m_Manager->DrawCurveArea(&m_Canvas);
    }
    // Drags the tree items of the channel names to the point and lets go there.
    void DragAndDrop(std::initializer_list<const char*> names, int x, int y, bool key220 = false)
    {
        // The order of the names becomes the order of the selection, which decides the order of
        // the dropped channels.
        m_Tree.selected.clear();
        for (const char* name : names)
            m_Tree.selected.push_back(
                m_Tree.Find(name, static_cast<long long>(m_Tree.GetParent(m_Tree.Find(name)))));
        // A failed assertion here leaves this helper but not the calling test, which would go on
        // with its own checks.
        ASSERT_TRUE(m_Manager->BeginDrag(m_Tree.selected.front()));
        m_Manager->SetDragging(true);
        if (key220)
            m_Manager->OnKey220(true);
        // The move comes before the release so that the manager has seen the pointer at the drop
        // point, with the key already down if it is wanted.
        m_Manager->OnMouseMove(0, x, y);
        m_Manager->OnLeftButtonUp(0, x, y);
        m_Manager->SetDragging(false);
    }
    // Leaves the button down on purpose: a test can look at the factors and the cursor before it
    // calls OnLeftButtonUp to carry out the zoom.
    void RubberBand(int x0, int y0, int x1, int y1)
    {
        m_Manager->OnLeftButtonDown(0, x0, y0);
        m_Manager->OnMouseMove(0, x1, y1);
    }

    // Never handed to the manager, yet the print test finds the manager's message in it, so it has
    // to exist while the manager works.
    CRecordingMessagePresenter m_Messages;
    std::unique_ptr<CPluginFolder> m_Plugins;
    CFakeTree m_Tree;
    CFakeViews m_Views;
    CFakeDialogs m_Dialogs;
    CFakePreferences m_Preferences;
    CRecordingCanvas m_Canvas;
    // Declared last, so it is destroyed first even without TearDown, before the fakes it points
    // to.
    std::unique_ptr<CDatenVerwaltung> m_Manager;
};

// ---- Layout ----

TEST_F(CurveAreaTest, RowsLieBelowTheHeaderTenPixelsApart)
{
    m_Manager->SetTimeAxis(false);
    AddRow(*m_Manager, {Analog(0)});
    AddRow(*m_Manager, {Trip()});
    Paint();
    // Eight header lines of 12 and 20: 116. The digital row is 1.9 times the text height.
    EXPECT_EQ(m_Manager->GetHeaderHeight(), 116);
    ASSERT_EQ(m_Manager->GetRowRectangles().size(), 2U);
    // The row is 400 wide and 200 high, starting at the left margin of 10 right below the header:
    // 116 + 200 = 316.
    EXPECT_EQ(m_Manager->GetRowRectangles()[0], (dt_rect{10, 116, 410, 316}));
    // The top is 316 + 10 = 326. The height is 1.9 * 12 = 22.8, cut to 22, which gives 348.
    EXPECT_EQ(m_Manager->GetRowRectangles()[1], (dt_rect{10, 326, 410, 348}));
    EXPECT_EQ(m_Manager->GetTotalHeight(), m_Manager->GetRowsBottom() + 10);
    // The row's right edge at 410 plus a right margin of 10.
    EXPECT_EQ(m_Manager->GetScrollSize().cx, 420);
    EXPECT_TRUE(m_Canvas.HasText("DEVICE :   Feeder7   R1"));

    m_Manager->SetTimeAxis(true);
    Paint();
    // With the time axis the digital row grows from 22 to 30. Its top stays at 326, so the analog
    // row above keeps its height.
    EXPECT_EQ(m_Manager->GetRowRectangles()[1], (dt_rect{10, 326, 410, 356}));
}

TEST_F(CurveAreaTest, ARowOfAnotherKindSuppressesTheRowsButNotTheHeader)
{
    AddRow(*m_Manager, {Analog(0)});
    AddRow(*m_Manager, {m_Manager->GetRuler()});
    Paint();
    // One of the two rows has a rectangle, but a rectangle does not mean the row is drawn: the
    // label of the analog row is missing below.
    EXPECT_EQ(m_Manager->GetRowRectangles().size(), 1U);
    EXPECT_TRUE(m_Canvas.HasText("DEVICE :   Feeder7   R1"));
    EXPECT_FALSE(m_Canvas.HasText(Analog(0)->GetLabelText()));
}

TEST_F(CurveAreaTest, TheChannelsOfAnAnalogRowStackTheirLabels)
{
    AddRow(*m_Manager, {Analog(0), Analog(1)});
    Paint();
    int width = 0, height = 0;
    // Drops the texts of the full paint, so the labels found below can come from RenderRow alone.
    m_Canvas.Clear();
    ASSERT_TRUE(m_Manager->RenderRow(&m_Canvas, 0, width, height));
    EXPECT_EQ(width, 400);
    EXPECT_EQ(height, 200);
    EXPECT_EQ(Analog(0)->GetLabelX(), 0);
    // The second label starts where the text of the first ends, with no gap added.
    EXPECT_EQ(Analog(1)->GetLabelX(), Analog(0)->GetLabelTextWidth(&m_Canvas));
    EXPECT_TRUE(m_Canvas.HasText(Analog(0)->GetLabelText()));
    EXPECT_TRUE(m_Canvas.HasText(Analog(1)->GetLabelText()));
    // There is one row, so index 1 is past the end and must be refused.
    EXPECT_FALSE(m_Manager->RenderRow(&m_Canvas, 1, width, height));
}

TEST_F(CurveAreaTest, AdjustXAxisFollowsTheWindowAndARubberBandEndsIt)
{
    ThreeRows();
    m_Views.client = {820, 500};
    m_Manager->SetAdjustXAxis(true);
    Paint();
    // The client of 820 less the margin of 10 on the right. With the left margin taken off too,
    // the fitted width is 800.
    EXPECT_EQ(m_Manager->GetRowRectangles()[0].right, 810);
    m_Views.client = {15, 500};
    m_Manager->OnCurveViewSize();
    // A client of 15 would leave 15 - 20 = -5 for the curves, so the last usable width of 800
    // stays.
    EXPECT_EQ(m_Preferences.fitWidth, 800);
    // A click without moving zooms nothing and leaves the fitted width.
    m_Manager->OnLeftButtonDown(0, 300, 200);
    m_Manager->OnLeftButtonUp(0, 300, 200);
    EXPECT_FALSE(m_Manager->GetAdjustXAxis());
    EXPECT_TRUE(m_Views.adjustCleared);
    EXPECT_TRUE(m_Manager->GetZoomStack().empty());
    EXPECT_EQ(m_Preferences.horizontal, 1.0);
}

// ---- Zoom ----

struct dt_band_case
{
    // Becomes the suffix of the test name, so it may hold letters, digits and underscores and must
    // be unique.
    const char* name;
    dt_point start;
    // May lie to the left of the start; the test takes absolute distances and the smaller x.
    dt_point end;
};

class RubberBandTest : public CurveAreaTest, public ::testing::WithParamInterface<dt_band_case>
{
};

TEST_P(RubberBandTest, FactorsFromTheClientOverTheBand)
{
    ThreeRows();
    const dt_band_case& band = GetParam();
    RubberBand(band.start.x, band.start.y, band.end.x, band.end.y);
    double horizontal = 0.0, vertical = 0.0;
    m_Manager->GetZoomFactors(horizontal, vertical);
    // The curves begin 10 pixels right of the label column. The part of the band left of this
    // point covers labels, which do not zoom.
    const int base = m_Manager->GetLabelWidth() + 10;
    const int dx = std::abs(band.end.x - band.start.x);
    const int cut = std::max(base - std::min(band.start.x, band.end.x), 0);
    // Outside the labels a band of 250 gives 1000 / 250 = 4. If it overlaps them, the overlap is
    // taken off both client and band, and the result is damped. With a label width of 95, say, the
    // band from x 5 has a cut of 100: 900 / 150 = 6, times 0.86 + 0.14 * 0.25 = 0.895, gives 5.37.
    double expected = 1000.0 / dx;
    if (cut > 0)
        expected = (1000.0 - cut) / std::abs(dx - cut) * (0.86 + 0.14 * dx / 1000.0);
    EXPECT_DOUBLE_EQ(horizontal, expected);
    EXPECT_DOUBLE_EQ(vertical, 4.0);
    // Cursor 4 while the zoom would be accepted; the test of the refused zoom expects 3.
    EXPECT_EQ(m_Views.cursor, 4);
    m_Manager->OnLeftButtonUp(0, band.end.x, band.end.y);
    EXPECT_DOUBLE_EQ(m_Preferences.horizontal, expected);
    EXPECT_DOUBLE_EQ(m_Preferences.vertical, 4.0);
    ASSERT_EQ(m_Manager->GetZoomStack().size(), 1U);
    // The next paint scrolls to the band's corner, moved away from the labels and the header.
    Paint();
    const int headerBottom = m_Manager->GetHeaderTextBottom();
    const int left = std::min(band.start.x, band.end.x);
    // The distance from the end of the label column is scaled, not the whole x. With a base of 105
    // a band from 300 scrolls to 105 + 195 * 4 = 885. A band that starts in the label column keeps
    // its unscaled x. The y below works alike, with the header as the part that does not grow and
    // 200 as the top of the bands.
    const int x = left > base ? base + static_cast<int>((left - base) * expected) : left;
    EXPECT_EQ(m_Views.scroll.x, x);
    EXPECT_EQ(m_Views.scroll.y, headerBottom + static_cast<int>((200 - headerBottom) * 4.0));
}

// The bands are 250 by 150, so the vertical factor is the same throughout. The second covers the
// area of the first from the other side and must give the same result.
INSTANTIATE_TEST_SUITE_P(Bands, RubberBandTest,
                         ::testing::Values(dt_band_case{"right_of_the_labels", {300, 200}, {550, 350}},
                                           dt_band_case{"drawn_leftwards", {550, 200}, {300, 350}},
                                           dt_band_case{"from_the_label_column", {5, 200}, {255, 350}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurveAreaTest, AZoomBeyondTheScrollLimitIsRefused)
{
    ThreeRows();
    // A band of 2 pixels asks for a factor of 1000 / 2 = 500, which would stretch the 400 pixel
    // rows to 200000.
    RubberBand(300, 200, 302, 350);
    EXPECT_EQ(m_Views.cursor, 3);
    m_Manager->OnLeftButtonUp(0, 302, 350);
    EXPECT_TRUE(m_Manager->GetZoomStack().empty());
    EXPECT_EQ(m_Preferences.horizontal, 1.0);
    EXPECT_TRUE(m_Manager->CanZoomIn());
    // The menu step of 1.4 would take this width to 32060, so the limit applies to the menu as
    // well as to the band.
    m_Preferences.width = 22900;
    EXPECT_FALSE(m_Manager->CanZoomIn());
}

TEST_F(CurveAreaTest, ZoomOutWalksTheStackBack)
{
    ThreeRows();
    m_Views.scroll = {0, 0};
    m_Manager->ZoomIn();
    Paint();
    // ZoomIn remembers the scroll position at the time of the call. This one goes on the stack
    // with the second zoom, so the first ZoomOut must bring it back.
    m_Views.scroll = {50, 60};
    m_Manager->ZoomIn();
    // Two steps of 1.4 multiply: 1.4 * 1.4 = 1.96.
    EXPECT_DOUBLE_EQ(m_Preferences.horizontal, 1.96);
    // The zooms may have set the flag already; clearing it shows that ZoomOut sets it by itself.
    m_Manager->SetWorkspaceChanged(false);
    m_Manager->ZoomOut();
    EXPECT_DOUBLE_EQ(m_Preferences.horizontal, 1.4);
    EXPECT_EQ(m_Views.scroll, (dt_point{50, 60}));
    EXPECT_TRUE(m_Manager->IsWorkspaceChanged());
    m_Manager->ZoomOut();
    EXPECT_EQ(m_Preferences.horizontal, 1.0);
    EXPECT_EQ(m_Preferences.vertical, 1.0);
    EXPECT_EQ(m_Views.scroll, (dt_point{0, 0}));
    EXPECT_FALSE(m_Manager->CanZoomOut());
    m_Manager->ZoomIn();
    m_Manager->SetVisibleRange(10, 20);
    // Resets more than the zoom: the stack is emptied and the range 10 to 20 opens to the full
    // recording again.
    m_Manager->OriginalSize();
    EXPECT_TRUE(m_Manager->GetZoomStack().empty());
    EXPECT_EQ(m_Preferences.horizontal, 1.0);
    EXPECT_EQ(m_Manager->GetFirstVisible(), 0);
    EXPECT_EQ(m_Manager->GetLastVisible(), 1000);
}

TEST_F(CurveAreaTest, PanningScrollsByThePointersMovement)
{
    ThreeRows();
    m_Preferences.width = 2000;
    // ThreeRows has already drawn the old width, so the change is announced before the next paint.
    m_Manager->SetRedraw(true);
    Paint();
    m_Views.client = {500, 300};
    m_Views.scroll = {100, 0};
    m_Manager->OnRightButtonDown(0, 400, 150);
    EXPECT_EQ(m_Views.cursor, 5);
    m_Manager->OnMouseMove(0, 300, 150);
    // The pointer went 100 to the left, so the view scrolls 100 to the right: 100 + 100 = 200.
    EXPECT_EQ(m_Views.scroll.x, 200);
    // Not past the curve width.
    m_Manager->OnMouseMove(0, -2000, 150);
    // The move would lead to 2500 on a curve 2000 wide. It is dropped as a whole, not cut down to
    // the last possible position.
    EXPECT_EQ(m_Views.scroll.x, 200);
    m_Manager->OnRightButtonUp(0, 0, 0);
    EXPECT_EQ(m_Views.cursor, 0);
    EXPECT_FALSE(m_Views.capture);
}

// ---- Sliders and the marker ----

TEST_F(CurveAreaTest, StretchTimeAxisNeedsThreeSamplesBetweenTheSliders)
{
    ThreeRows();
    m_Manager->SetAxisStretching(true);
    // 100 and 101 enclose two samples, one too few, so the full range stays.
    m_Manager->SetStretchSliders(100, 101);
    m_Manager->StretchTimeAxis();
    EXPECT_EQ(m_Manager->GetFirstVisible(), 0);
    EXPECT_EQ(m_Manager->GetLastVisible(), 1000);
    // Given the wrong way round on purpose: the stretch sorts them, and the left slider reads 100
    // afterwards.
    m_Manager->SetStretchSliders(500, 100);
    m_Manager->StretchTimeAxis();
    EXPECT_EQ(m_Manager->GetFirstVisible(), 100);
    EXPECT_EQ(m_Manager->GetLastVisible(), 500);
    EXPECT_EQ(m_Manager->GetStretchLeft(), 100);
    // The times count from the trigger at sample 100, so sample 100 is 0ms and sample 500 is
    // 400ms.
    EXPECT_EQ(m_Views.status[1], "Sample 100 : 500    (400)        Time 0ms : 400ms   (400ms)");
    m_Manager->SetAxisStretching(false);
    // The pane is blanked with a single space, not with an empty string.
    EXPECT_EQ(m_Views.status[1], " ");
}

TEST_F(CurveAreaTest, ASliderIsTakenWithinFivePixelsAndStaysInTheVisibleRange)
{
    ThreeRows();
    m_Manager->SetAxisStretching(true);
    m_Manager->SetStretchSliders(200, 800);
    Paint();
    int x = 0;
    ASSERT_TRUE(m_Manager->GetReferenceChannel()->SampleToX(200, &x));
    // The slider need not be hit exactly: 4 pixels beside it is near enough for the cursor to
    // change.
    m_Manager->OnMouseMove(0, x + 4, 200);
    EXPECT_EQ(m_Views.cursor, 6);
    m_Manager->OnLeftButtonDown(0, x + 4, 200);
    m_Manager->OnMouseMove(0, 5000, 200);
    m_Manager->OnLeftButtonUp(0, 5000, 200);
    // The pointer far outside is held at the last visible sample. The left slider now lies right
    // of the other one at 800: dragging does not sort them, StretchTimeAxis does.
    EXPECT_EQ(m_Manager->GetStretchLeft(), 1000);
    EXPECT_FALSE(m_Manager->IsSelecting());
    // Five pixels away starts a rubber band.
    m_Manager->OnLeftButtonDown(0, x + 400, 200);
    EXPECT_TRUE(m_Manager->IsSelecting());
}

TEST_F(CurveAreaTest, TheMarkerMovesTheMeasuredValues)
{
    class CList : public CMeasuredValuesList
    {
    public:
        // The last sample asked for; -1 means that none was.
        int shown = -1;
        void SetDefaultOffset(int) override {}
        void Clear() override {}
        void AddChannel(CChannelBase*) override {}
        void UpdateChannel(CChannelBase*) override {}
        void RefreshValues() override {}
        void ShowValuesAt(int sample) override { shown = sample; }
        int GetChannelCount() const override { return 0; }
    } list;
    m_Views.list = &list;
    ThreeRows();
    m_Manager->SetVisibleRange(100, 900);
    m_Manager->SetRedraw(true);
    Paint();
    m_Manager->SetTimeSlider(true);
    // Switched on, the marker starts at the first visible sample, not at sample 0.
    EXPECT_EQ(list.shown, 100);
    int x = 0, target = 0;
    ASSERT_TRUE(m_Manager->GetReferenceChannel()->SampleToX(100, &x));
    ASSERT_TRUE(m_Manager->GetReferenceChannel()->SampleToX(400, &target));
    // About 800 samples share at most 400 pixels, so a pixel stands for several samples and
    // converting 400 to x and back may miss by one. The marker is therefore compared with the
    // sample the pixel really gives.
    int under = 0;
    ASSERT_TRUE(m_Manager->GetReferenceChannel()->XToSample(target, &under, nullptr));
    m_Manager->OnLeftButtonDown(0, x, 200);
    m_Manager->OnMouseMove(0, target, 200);
    m_Manager->OnLeftButtonUp(0, target, 200);
    EXPECT_EQ(m_Manager->GetTimeSliderSample(), under);
    EXPECT_EQ(list.shown, under);
    EXPECT_NEAR(under, 400, 1);
    // The list is local to this test, while the manager lives until TearDown, so the pointer has
    // to go before the list does.
    m_Views.list = nullptr;
}

TEST_F(CurveAreaTest, TheCursorStatusShowsTheSampleUnderThePointer)
{
    ThreeRows();
    int x = 0;
    ASSERT_TRUE(m_Manager->GetReferenceChannel()->SampleToX(250, &x));
    m_Manager->ShowCursorStatus(x, 200);
    // Sample 250 less the trigger at 100 gives 150ms.
    EXPECT_EQ(m_Views.status[2], "Sample 250 (150ms)");
    EXPECT_EQ(m_Manager->GetRuler()->GetMarkerSample(), 250);
    // A y of 5 lies in the header, where there is no sample: the status is blanked and the ruler's
    // marker goes to -1.
    m_Manager->ShowCursorStatus(x, 5);
    EXPECT_EQ(m_Views.status[2], " ");
    EXPECT_EQ(m_Manager->GetRuler()->GetMarkerSample(), -1);
}

// ---- Dropping channels ----

TEST_F(CurveAreaTest, ChannelsDroppedBetweenRowsBecomeRowsInDragOrder)
{
    ThreeRows();
    // The middle of the 10 pixel gap below the second row, so the new rows go in before the third.
    const int between = m_Manager->GetRowRectangles()[1].bottom + 5;
    DragAndDrop({"U L1", "I L2", "Mode"}, 100, between);
    // The order is that of the drag, not of the recording. U L1 appears twice, since a channel
    // already shown may get another row.
    EXPECT_EQ(RowTexts(*m_Manager),
              (std::vector<std::string>{"I L1", "Trip", "U L1", "I L2", "Mode", "U L1"}));
    EXPECT_TRUE(m_Manager->IsWorkspaceChanged());
    EXPECT_EQ(m_Views.cursor, 0);
}

TEST_F(CurveAreaTest, Key220JoinsAnalogChannelsIntoOneRow)
{
    ThreeRows();
    const int between = m_Manager->GetRowRectangles()[1].bottom + 5;
    DragAndDrop({"I L1", "I L2", "U L1"}, 100, between, true);
    // Three channels but one new row: 3 + 1 = 4.
    ASSERT_EQ(m_Manager->GetViews().size(), 4U);
    EXPECT_EQ(m_Manager->GetViews()[2]->channels,
              (std::vector<CChannelBase*>{Analog(0), Analog(1), Analog(2)}));
    // Over a row the joined row goes below it.
    Paint();
    // The joined row has changed the layout, so the rectangle is read again after a paint. Without
    // the key the same drop would aim at joining the row itself.
    const dt_rect first = m_Manager->GetRowRectangles()[0];
    DragAndDrop({"I L2", "U L1"}, 100, first.top + 5, true);
    EXPECT_EQ(m_Manager->GetViews()[1]->channels, (std::vector<CChannelBase*>{Analog(1), Analog(2)}));
}

TEST_F(CurveAreaTest, AnAnalogChannelJoinsAnAnalogRowThatLacksIt)
{
    ThreeRows();
    const dt_rect first = m_Manager->GetRowRectangles()[0];
    m_Tree.selected = {m_Tree.Find("I L1", static_cast<long long>(m_Tree.GetParent(m_Tree.Find("I L1"))))};
    // The channels come from the tree's selection; the item passed here is 0 and the drag still
    // begins.
    ASSERT_TRUE(m_Manager->BeginDrag(0));
    m_Manager->SetDragging(true);
    m_Manager->OnMouseMove(0, 100, first.top + 5);
    // I L1 is already in this row, so the pointer shows the refusal and there is no drop target.
    EXPECT_EQ(m_Views.cursor, 3);
    EXPECT_EQ(m_Manager->GetDropTarget(), -1);
    m_Manager->OnEscape();
    EXPECT_FALSE(m_Manager->IsDragging());

    DragAndDrop({"I L2"}, 100, first.top + 5);
    EXPECT_EQ(m_Manager->GetViews()[0]->channels, (std::vector<CChannelBase*>{Analog(0), Analog(1)}));
    // A digital row takes no channel.
    const dt_rect digital = m_Manager->GetRowRectangles()[1];
    DragAndDrop({"U L1"}, 100, digital.top + 2);
    // The drop is ignored altogether: the channel neither joins the digital row nor gets a row of
    // its own.
    EXPECT_EQ(m_Manager->GetViews().size(), 3U);
}

TEST_F(CurveAreaTest, ADropOverAFullDisplayIsRefused)
{
    ThreeRows();
    // The two analog rows alone now take 32000 pixels; a third would make it 48000.
    m_Preferences.height = 16000;
    m_Manager->SetRedraw(true);
    Paint();
    DragAndDrop({"I L2"}, 100, 5);
    EXPECT_EQ(m_Views.cursor, 0);
    EXPECT_EQ(m_Manager->GetViews().size(), 3U);
}

// ---- Tooltip ----

TEST_F(CurveAreaTest, TheTooltipShowsTheRowsValuesAtThePointer)
{
    AddRow(*m_Manager, {Analog(0), Analog(1)});
    AddRow(*m_Manager, {Trip()});
    m_Manager->RebuildDisplayedGroup();
    Paint();
    int x = 0;
    ASSERT_TRUE(Analog(0)->SampleToX(600, &x));
    std::vector<std::string> lines;
    std::vector<COLORREF> colours;
    ASSERT_TRUE(
        m_Manager->BuildMeasuredValueTip({x, m_Manager->GetRowRectangles()[0].top + 50}, lines, colours));
    // The time, I L1, the note "Interpolated" and I L2. The colours run parallel to the lines, so
    // colours[1] belongs to I L1.
    ASSERT_EQ(lines.size(), 4U);
    std::string time;
    ASSERT_TRUE(Analog(0)->XToTimeText(x, 0, time));
    EXPECT_EQ(lines[0], time);
    // A result of 0 from rfind with position 0 means that the line starts with this text; the
    // value after it is left open.
    EXPECT_EQ(lines[1].rfind("I L1 : ", 0), 0U) << lines[1];
    EXPECT_EQ(lines[2], "Interpolated");
    EXPECT_EQ(lines[3].rfind("I L2 : ", 0), 0U) << lines[3];
    EXPECT_EQ(colours[1], Analog(0)->GetColour());

    ASSERT_TRUE(
        m_Manager->BuildMeasuredValueTip({x, m_Manager->GetRowRectangles()[1].top + 2}, lines, colours));
    // A digital row gives no time line. The lines of the previous call are gone, so the vectors
    // are refilled and not appended to.
    EXPECT_EQ(lines, std::vector<std::string>{"Trip : On"});
    // Over the header the call still succeeds; an empty list is how it says that there is nothing
    // to show.
    ASSERT_TRUE(m_Manager->BuildMeasuredValueTip({x, 5}, lines, colours));
    EXPECT_TRUE(lines.empty());
}

// ---- Printing ----

class PrintTest : public CurveAreaTest
{
protected:
    // Rows of the heights in millimetres: analog rows only.
    void Rows(int count)
    {
        // Goes round the three analog channels, so neighbouring rows have different labels and a
        // page can be told by its label.
        for (int i = 0; i < count; ++i)
            AddRow(*m_Manager, {Analog(i % 3)});
    }
    std::vector<std::pair<int, int>> Pages() const
    {
        std::vector<std::pair<int, int>> pages;
        // Both row numbers count from 0 and are inclusive, so {2, 2} is a page with one row.
        for (const dt_print_areas& area : m_Manager->GetPrintAreas())
            pages.push_back({area.firstRow, area.lastRow});
        return pages;
    }

    CPageCanvas m_Page;
};

TEST_F(PrintTest, RowsGoOnAsManyPagesAsTheyNeed)
{
    m_Preferences.printHeight = 120;
    Rows(3);
    // 120 mm are 1200 dots. Two rows need 2400 and fit between header and footer; three would need
    // 3600, more than the whole page.
    EXPECT_EQ(m_Manager->BeginPrinting(&m_Page), 2);
    EXPECT_EQ(Pages(), (std::vector<std::pair<int, int>>{{0, 1}, {2, 2}}));
    m_Manager->AddManualPageBreak(1);
    m_Manager->AddManualPageBreak(1);
    // The second call for the same row adds no duplicate.
    EXPECT_EQ(m_Manager->GetManualPageBreaks(), std::vector<int>{1});
    ASSERT_TRUE(m_Manager->Paginate(&m_Page, false));
    // The break stands before row 1, so that row opens the second page. Paginate keeps manual
    // breaks, whereas BeginPrinting drops them.
    EXPECT_EQ(Pages(), (std::vector<std::pair<int, int>>{{0, 0}, {1, 2}}));
    EXPECT_TRUE(m_Manager->IsPageStart(1));
    m_Manager->RemoveManualPageBreak(1);
    EXPECT_FALSE(m_Manager->IsManualPageBreak(1));
    // A new job starts without the breaks.
    m_Manager->AddManualPageBreak(2);
    // A break before row 2 would give two pages as well, so the empty list below is what proves
    // that it was dropped.
    EXPECT_EQ(m_Manager->BeginPrinting(&m_Page), 2);
    EXPECT_TRUE(m_Manager->GetManualPageBreaks().empty());
}

TEST_F(PrintTest, TheTimeAxisDecidesTheRulersOfAPage)
{
    Rows(1);
    m_Manager->SetTimeAxis(true);
    ASSERT_EQ(m_Manager->BeginPrinting(&m_Page), 1);
    // Margins of 10 and 20 mm: the header from y 100, the row below its eight lines.
    const dt_print_areas shown = m_Manager->GetPrintAreas()[0];
    EXPECT_EQ(shown.left, 200);
    EXPECT_EQ(shown.right, 2000);
    EXPECT_EQ(shown.headerPositions[0], 100);
    // Eight lines, 12 dots apart: 100 + 7 * 12 = 184. The row follows one line further down at
    // 196.
    EXPECT_EQ(shown.headerPositions[7], 184);
    EXPECT_EQ(shown.rowRectangles[0], (dt_rect{200, 196, 2000, 696}));
    EXPECT_EQ(shown.topRuler, dt_rect{});
    // The footer takes three lines above the bottom margin at 2870.
    EXPECT_EQ(shown.footerPositions, (std::array<int, 2>{2846, 2858}));

    m_Manager->SetTimeAxis(false);
    ASSERT_EQ(m_Manager->BeginPrinting(&m_Page), 1);
    const dt_print_areas hidden = m_Manager->GetPrintAreas()[0];
    // Without the time axis the page gets rulers of its own, 30 high. The top one takes the place
    // of the row, which moves to 226 + 12 = 238; the bottom one ends 12 above the footer at 2846.
    EXPECT_EQ(hidden.topRuler, (dt_rect{200, 196, 2000, 226}));
    EXPECT_EQ(hidden.rowRectangles[0].top, 238);
    EXPECT_EQ(hidden.bottomRuler, (dt_rect{200, 2804, 2000, 2834}));
    m_Page.Clear();
    m_Manager->PrintPage(&m_Page, 1);
    // The ruler writes its time labels above and below the row.
    const auto labels = std::count_if(m_Page.texts.begin(), m_Page.texts.end(),
                                      [](const CRecordingCanvas::dt_text& t) { return t.text == "[ms]"; });
    EXPECT_EQ(labels, 2);
}

TEST_F(PrintTest, EveryPageHasTheHeaderAndItsNumber)
{
    m_Preferences.printHeight = 200;
    Rows(3);
    // Rows of 2000 dots fit once on a page, so there are as many pages as rows.
    ASSERT_EQ(m_Manager->BeginPrinting(&m_Page), 3);
    m_Manager->PrintPage(&m_Page, 2);
    EXPECT_TRUE(m_Page.HasText("Page 2 / 3"));
    EXPECT_TRUE(m_Page.HasText("Vok - Tracent"));
    EXPECT_TRUE(m_Page.HasText("DEVICE :   Feeder7   R1"));
    // Pages count from 1 but rows from 0: page 2 shows row 1.
    EXPECT_TRUE(m_Page.HasText(Analog(1)->GetLabelText()));
    EXPECT_FALSE(m_Page.HasText(Analog(0)->GetLabelText()));
    // Outside the pages nothing is drawn.
    m_Page.Clear();
    m_Manager->PrintPage(&m_Page, 4);
    EXPECT_TRUE(m_Page.texts.empty());
}

TEST_F(PrintTest, ARowTallerThanAPageCancelsTheJob)
{
    // 300 mm are 3000 dots, more than the 2970 of the whole page, so no page break could help.
    m_Preferences.printHeight = 300;
    Rows(2);
    EXPECT_EQ(m_Manager->BeginPrinting(&m_Page), 0);
    EXPECT_EQ(m_Messages.Texts(),
              std::vector<std::string>{"Attention!\nChannels are scaled too large!\nThey do not "
                                       "fit on a print page!\n\nCorrect the problem in the "
                                       "program preferences!"});
    // A cancelled job leaves no areas behind, not even for pages that were laid out before the
    // failure.
    EXPECT_TRUE(m_Manager->GetPrintAreas().empty());
}

TEST_F(PrintTest, NoRowsNoPages)
{
    // The count is 0 as for a cancelled job, so the return value alone does not tell the two
    // apart.
    EXPECT_EQ(m_Manager->BeginPrinting(&m_Page), 0);
}

} // namespace
