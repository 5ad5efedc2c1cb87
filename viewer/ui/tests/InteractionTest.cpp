// The viewer's windows used with mouse and keys as a person uses them: channels dragged from the
// tree into rows (key 220 joining them), the tree's popup menu and Delete, a row copied as an
// image, the rubber band, zoom out and the stretched time axis, the marker dragged with the time
// slider's values checked against recording_dump, the measured-value tooltip after a second, the
// COMTRADE export through its dialog checked by a peer, and a frozen view that comes back when
// the recording is opened again.
#include "ViewerWindowFixture.h"

#include "viewer/CAnalogChannel.h"
#include "viewer/app/ViewerCommands.h"
#include "viewer/ui/CDlgExportAscii.h"

#include <QtCore/QProcess>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>

#include <map>
#include <sstream>

namespace
{

using namespace ViewerCommand;

// Builds one mouse event and delivers it synchronously, so the widget's handler has finished on
// return and the next line can check its effect. The button is the one that changed and buttons
// the set held afterwards: a press passes left and left, a move no button and left, a release left
// and no button.
void SendMouse(QWidget* widget, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

void SendKey(QWidget* widget, QEvent::Type type, Qt::Key key)
{
    QKeyEvent event(type, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Chooses the item of the next popup menu that has the text, once the menu is open.
void ChoosePopupItem(const QString& text)
{
    // Must be called before the menu is opened: a menu that runs its own event loop holds up the
    // caller, and only a timer already ticking can still act inside that loop.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll,
                     [poll, text]
                     {
                         auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                         // Without an open popup the tick does nothing and the timer tries again
                         // 10 ms later.
                         if (menu == nullptr)
                             return;
                         for (QAction* action : menu->actions())
                             if (action->text() == text)
                             {
                                 menu->setActiveAction(action);
                                 QTest::keyClick(menu, Qt::Key_Return);
                                 break;
                             }
                         // The timer is still running this very lambda, so it is deleted later by
                         // the event loop and not on the spot.
                         poll->deleteLater();
                     });
    poll->start(10);
}

// Adds the gestures the tests are written in. Mouse events go to the viewports, which are what
// receives them in a Qt scroll area, while keys go to the tree itself. Points on the curves are
// given in the coordinates of the curve view's viewport, with the scroll position already taken
// off.
class InteractionTest : public MainFrameTest
{
protected:
    CMyTreeControl& Tree() { return m_Frame->GetTreePane().GetTree(); }
    QWidget* CurveViewport() { return m_Frame->GetCurveView().viewport(); }

    // The tree item of a channel below the group of that text.
    QTreeWidgetItem* Item(const std::string& group, const std::string& name)
    {
        // A channel's name can stand below more than one group: once displayed, UL1 is found under
        // both "Analog channels" and "Displayed channels". So every exact match is followed up to
        // its top-level ancestor, and the group's text decides.
        for (QTreeWidgetItem* item :
             Tree().findItems(QString::fromStdString(name), Qt::MatchRecursive | Qt::MatchExactly))
        {
            QTreeWidgetItem* top = item;
            while (top->parent() != nullptr)
                top = top->parent();
            if (top->text(0).toStdString() == group)
                return item;
        }
        // The failure is recorded but the test runs on, so a caller that uses the item has to
        // check for null.
        ADD_FAILURE() << "no item " << name << " below " << group;
        return nullptr;
    }
    QPoint ItemCentre(QTreeWidgetItem* item)
    {
        // Scrolling comes first because the item's rectangle is relative to the viewport and moves
        // with it. A centre is good only until the tree scrolls again, which is why the callers
        // ask for it anew for each event.
        Tree().scrollToItem(item);
        return Tree().visualItemRect(item).center();
    }
    // Drags the tree's selection from the item to a point of the curve view and lets go there;
    // with key220 the key is held over the view.
    void DragToCurves(QTreeWidgetItem* from, const QPoint& to, bool key220 = false)
    {
        // Expects the channels to be selected already; the item only gives the place of the press.
        // A failed ASSERT in here leaves this helper and not the test that called it.
        QWidget* tree = Tree().viewport();
        const QPoint start = ItemCentre(from);
        SendMouse(tree, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        // Twenty pixels with the button held are far enough to count as a drag and not as an
        // unsteady click.
        SendMouse(tree, QEvent::MouseMove, start + QPoint(0, 20), Qt::NoButton, Qt::LeftButton);
        ASSERT_TRUE(Tree().IsDragging());
        // The tree gets all events of the drag, as a widget does while the button pressed in it is
        // held. The target is therefore carried over the screen position into the tree's
        // coordinates, where it may lie outside the viewport.
        const QPoint over = tree->mapFromGlobal(CurveViewport()->mapToGlobal(to));
        // The pointer stops four pixels short of the target, so that with key220 one more real
        // move over the view follows while the key is already down.
        SendMouse(tree, QEvent::MouseMove, over - QPoint(4, 4), Qt::NoButton, Qt::LeftButton);
        if (key220)
            SendKey(&Tree(), QEvent::KeyPress, Qt::Key_Backslash);
        SendMouse(tree, QEvent::MouseMove, over, Qt::NoButton, Qt::LeftButton);
        SendMouse(tree, QEvent::MouseButtonRelease, over, Qt::LeftButton, Qt::NoButton);
        // The key goes up only after the button, so it still counts as held when the drop is
        // handled.
        if (key220)
            SendKey(&Tree(), QEvent::KeyRelease, Qt::Key_Backslash);
        EXPECT_FALSE(Tree().IsDragging());
        Repaint();
    }
    void Repaint()
    {
        // Waiting events, such as a pending layout, are handled first; repaint() then draws at
        // once instead of queueing a paint.
        QApplication::processEvents();
        CurveViewport()->repaint();
    }
    std::vector<std::string> RowTexts() const
    {
        std::vector<std::string> texts;
        // One text per row from the top down, so a comparison checks the order of the rows as well
        // as their channels. A row of two channels gives a single text with the names joined by a
        // comma.
        for (int row = 0; row < static_cast<int>(m_Manager->GetViews().size()); ++row)
        {
            std::string text;
            m_Manager->GetRowText(row, text);
            texts.push_back(text);
        }
        return texts;
    }
    // The curve view's point of a sample of the reference channel, in the middle of the first row.
    QPoint PointOfSample(int sample)
    {
        // The channel and the row rectangles count from the start of the whole drawing, the mouse
        // from the visible corner, so the scroll position is subtracted. A row from 40 to 140 with
        // the view scrolled down by 10 gives y = 90 - 10 = 80. At least one row has to exist, or
        // at(0) throws.
        int x = 0;
        EXPECT_TRUE(m_Manager->GetReferenceChannel()->SampleToX(sample, &x));
        const dt_rect& row = m_Manager->GetRowRectangles().at(0);
        const dt_point scroll = m_Frame->GetCurveViewScrollPosition();
        return {x - scroll.x, (row.top + row.bottom) / 2 - scroll.y};
    }
    void Drag(const QPoint& from, const QPoint& to)
    {
        // The pointer first arrives without a button, then goes to the target in two steps: from
        // (100, 80) to (200, 140) it passes (150, 110). The handlers thus see a movement and not a
        // single jump.
        QWidget* view = CurveViewport();
        SendMouse(view, QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
        SendMouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        SendMouse(view, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        SendMouse(view, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        SendMouse(view, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        Repaint();
    }
    // The sample in a folder of the test's own, where its frozen view may be written.
    std::string CopiedSample()
    {
        const std::filesystem::path copy = Path(SAMPLE);
        // The copy keeps the recording's file name and differs only in its folder. Overwriting
        // lets a test ask for it more than once.
        std::filesystem::copy_file(SampleRecording(), copy,
                                   std::filesystem::copy_options::overwrite_existing);
        return copy.string();
    }
};

// The group and channel names are compared with the tree's texts exactly, spaces and dots
// included.
const std::string ANALOG_GROUP = "Analog channels";
const std::string DISPLAYED_GROUP = "Displayed channels";
const std::string IL1 = "Measurement . Current IL1";
const std::string IL2 = "Measurement . Current IL2";
const std::string UL1 = "Measurement . Voltage UL1";

TEST_F(InteractionTest, ChannelsDraggedFromTheTreeBecomeRowsThePopupCopiesAndDeleteRemoves)
{
    Start(CopiedSample());
    ASSERT_TRUE(m_Manager->GetViews().empty());
    // IL1 and IL2 selected as a person selects them, dragged with key 220 held: one row.
    QTreeWidgetItem* il1 = Item(ANALOG_GROUP, IL1);
    QTreeWidgetItem* il2 = Item(ANALOG_GROUP, IL2);
    ASSERT_TRUE(il1 != nullptr && il2 != nullptr);
    QWidget* tree = Tree().viewport();
    SendMouse(tree, QEvent::MouseButtonPress, ItemCentre(il1), Qt::LeftButton, Qt::LeftButton);
    SendMouse(tree, QEvent::MouseButtonRelease, ItemCentre(il1), Qt::LeftButton, Qt::NoButton);
    // Control adds IL2 to the selection; a plain click would replace IL1.
    SendMouse(tree, QEvent::MouseButtonPress, ItemCentre(il2), Qt::LeftButton, Qt::LeftButton,
              Qt::ControlModifier);
    SendMouse(tree, QEvent::MouseButtonRelease, ItemCentre(il2), Qt::LeftButton, Qt::NoButton,
              Qt::ControlModifier);
    ASSERT_EQ(Tree().selectedItems().size(), 2);
    // The press is on IL2 alone, yet the drag has to carry the whole selection, and the held key
    // has to put both into one row.
    DragToCurves(il2, {300, 100}, true);
    ASSERT_EQ(RowTexts(), std::vector<std::string>{IL1 + ", " + IL2});

    // UL1 below the row: a row of its own.
    QTreeWidgetItem* ul1 = Item(ANALOG_GROUP, UL1);
    // The plain click drops the selection of two, so the next drag takes UL1 only.
    SendMouse(tree, QEvent::MouseButtonPress, ItemCentre(ul1), Qt::LeftButton, Qt::LeftButton);
    SendMouse(tree, QEvent::MouseButtonRelease, ItemCentre(ul1), Qt::LeftButton, Qt::NoButton);
    // Taken as a copy, since the drop lays out the rows anew. Six pixels below the bottom edge the
    // pointer is past the row and no longer in it.
    const dt_rect row = m_Manager->GetRowRectangles().at(0);
    DragToCurves(ul1, {300, row.bottom + 6});
    ASSERT_EQ(RowTexts(), (std::vector<std::string>{IL1 + ", " + IL2, UL1}));
    SaveShot(*m_Frame, "viewer_main_window_dropped_rows");

    // The popup of a displayed channel copies its row to the clipboard as an image.
    QGuiApplication::clipboard()->clear();
    // This is another item than ul1: the same channel, but below the group of the displayed ones.
    QTreeWidgetItem* shown = Item(DISPLAYED_GROUP, UL1);
    ASSERT_NE(shown, nullptr);
    // Set up before the event is sent, because the popup is opened and answered within sendEvent.
    // When that returns, the row is expected on the clipboard.
    ChoosePopupItem("Copy");
    QContextMenuEvent popup(QContextMenuEvent::Mouse, ItemCentre(shown),
                            tree->mapToGlobal(ItemCentre(shown)));
    QApplication::sendEvent(tree, &popup);
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_GT(copied.width(), 300);
    EXPECT_GT(copied.height(), 50);
    // The row's curve is in the picture in its channel's colour.
    COLORREF ul1Colour = 0;
    for (const auto& channel : m_Manager->GetAnalogChannels())
        if (channel->GetName() == UL1)
            ul1Colour = channel->GetColour();
    // Only pixels of exactly the channel's colour count, so blended edges are left out. The bound
    // of 100 asks for a real curve and not a few stray dots.
    int curvePixels = 0;
    for (int y = 0; y < copied.height(); ++y)
        for (int x = 0; x < copied.width(); ++x)
            curvePixels += copied.pixelColor(x, y) == ToQColor(ul1Colour) ? 1 : 0;
    EXPECT_GT(curvePixels, 100);
    copied.save(QString::fromStdString(
        (std::filesystem::path(KESTRION_UI_SHOTS) / "viewer_copied_row.png").string()));

    // Delete on the displayed UL1 removes its row; the tree keeps the channel in its group.
    Tree().clearSelection();
    // The selection was cleared first, so Delete meets the displayed UL1 alone and not an item
    // left over from before.
    Tree().setCurrentItem(Item(DISPLAYED_GROUP, UL1));
    SendKey(&Tree(), QEvent::KeyPress, Qt::Key_Delete);
    Repaint();
    EXPECT_EQ(RowTexts(), std::vector<std::string>{IL1 + ", " + IL2});
    EXPECT_NE(Item(ANALOG_GROUP, UL1), nullptr);

    // Escape during a drag drops nothing.
    SendMouse(tree, QEvent::MouseButtonPress, ItemCentre(ul1), Qt::LeftButton, Qt::LeftButton);
    SendMouse(tree, QEvent::MouseMove, ItemCentre(ul1) + QPoint(0, 20), Qt::NoButton, Qt::LeftButton);
    ASSERT_TRUE(Tree().IsDragging());
    SendKey(&Tree(), QEvent::KeyPress, Qt::Key_Escape);
    // The button is let go over the curves, where a drop would otherwise count, so the unchanged
    // rows can only be due to Escape.
    const QPoint over = tree->mapFromGlobal(CurveViewport()->mapToGlobal(QPoint(300, 20)));
    SendMouse(tree, QEvent::MouseButtonRelease, over, Qt::LeftButton, Qt::NoButton);
    Repaint();
    EXPECT_EQ(RowTexts(), std::vector<std::string>{IL1 + ", " + IL2});
}

TEST_F(InteractionTest, RubberBandZoomOutAndTheStretchedTimeAxis)
{
    Start(SampleRecording().string(), "*");
    Repaint();
    // Measured at full size. Zooming out has to bring this range back, so the stretch positions
    // further down are reckoned from the same two numbers.
    const int first = m_Manager->GetFirstVisible();
    const int last = m_Manager->GetLastVisible();
    // A band over a part of the first row zooms into it.
    const QPoint from = PointOfSample(first + (last - first) / 4) - QPoint(0, 30);
    // The band covers a quarter of the visible samples and is 60 pixels high. With samples 0 to
    // 4000 it runs from 1000 to 2000, which enlarges the time axis about four times; the check for
    // more than 3 leaves room for margins and rounding.
    const QPoint to = PointOfSample(first + (last - first) / 2) + QPoint(0, 30);
    Drag(from, to);
    ASSERT_EQ(m_Manager->GetZoomStack().size(), 1U);
    double horizontal = 0.0, vertical = 0.0;
    m_App->GetPreferences().GetDisplayFactors(horizontal, vertical);
    EXPECT_GT(horizontal, 3.0);
    EXPECT_GT(vertical, 1.0);
    m_Frame->UpdateCommandStates();
    EXPECT_TRUE(m_Frame->Action(ZOOM_OUT)->isEnabled());
    SaveShot(*m_Frame, "viewer_main_window_zoomed");

    m_Frame->Action(ZOOM_OUT)->trigger();
    Repaint();
    EXPECT_TRUE(m_Manager->GetZoomStack().empty());
    m_App->GetPreferences().GetDisplayFactors(horizontal, vertical);
    // Compared exactly, so zooming out has to restore the factors and not merely come close.
    EXPECT_EQ(horizontal, 1.0);
    EXPECT_EQ(vertical, 1.0);

    // The stretch sliders dragged onto a part of the recording, then the time axis stretched to it.
    m_Frame->Action(AXIS_STRETCHING)->trigger();
    Repaint();
    const int left = m_Manager->GetStretchLeft();
    const int right = m_Manager->GetStretchRight();
    // The sliders must stand apart, or a drag could not tell which of them it grips.
    ASSERT_LT(left, right);
    // The sliders go to one and two thirds of the range: with samples 0 to 3000, to 1000 and 2000.
    const int wantedLeft = first + (last - first) / 3;
    const int wantedRight = first + 2 * (last - first) / 3;
    Drag(PointOfSample(left), PointOfSample(wantedLeft));
    // The right slider is gripped at the sample read before the left one moved, so this drag also
    // relies on the left drag having left it in place.
    Drag(PointOfSample(right), PointOfSample(wantedRight));
    // A pointer position is a whole pixel, and several samples can fall on one pixel, hence the
    // two samples of tolerance.
    EXPECT_NEAR(m_Manager->GetStretchLeft(), wantedLeft, 2);
    EXPECT_NEAR(m_Manager->GetStretchRight(), wantedRight, 2);
    m_Frame->UpdateCommandStates();
    ASSERT_TRUE(m_Frame->Action(STRETCH_TIME_AXIS)->isEnabled());
    // The positions really reached are kept, not the wanted ones, so the visible range can be
    // compared without tolerance after the stretch.
    const int stretchLeft = m_Manager->GetStretchLeft(), stretchRight = m_Manager->GetStretchRight();
    EXPECT_NE(m_Frame->GetStatusText(1).toStdString().find("Sample " + std::to_string(stretchLeft)),
              std::string::npos);
    m_Frame->Action(STRETCH_TIME_AXIS)->trigger();
    Repaint();
    EXPECT_EQ(m_Manager->GetFirstVisible(), stretchLeft);
    EXPECT_EQ(m_Manager->GetLastVisible(), stretchRight);
    SaveShot(*m_Frame, "viewer_main_window_stretched");
}

// recording_dump's values of the analog channels at a sample, by channel name.
std::map<std::string, std::string> DumpedValues(const std::string& recording, int sample)
{
    // The output is read as three blocks parted by blank lines: the first is skipped, the second
    // lists the channels, the third holds a header and the sample's values. An analog channel with
    // index 3 has its value in the column headed "a3". Values stay text, so an empty one can still
    // be told from zero.
    QProcess dump;
    dump.start(RECORDING_DUMP, {VIEWER_PLUGIN_TREVALIN, QString::fromStdString(recording), "--first",
                                QString::number(sample), "--last", QString::number(sample)});
    EXPECT_TRUE(dump.waitForFinished(60000));
    const std::string text = dump.readAllStandardOutput().toStdString();
    const std::size_t channelsAt = text.find("\n\n");
    // The search goes on behind both newlines of the first gap: with that gap at 40 the channels
    // start at 42.
    const std::size_t samplesAt = text.find("\n\n", channelsAt + 2);
    EXPECT_NE(samplesAt, std::string::npos);
    auto lines = [](const std::string& block)
    {
        std::vector<std::string> result;
        std::istringstream stream(block);
        for (std::string line; std::getline(stream, line);)
            if (!line.empty())
                result.push_back(line);
        return result;
    };
    auto cells = [](const std::string& line)
    {
        // No name of the sample holds a comma or a quote.
        std::vector<std::string> result;
        std::istringstream stream(line);
        for (std::string cell; std::getline(stream, cell, ',');)
            result.push_back(cell);
        // getline gives no cell after a closing comma: "a,b," would yield two. The empty third is
        // added by hand, so a missing value in the last column still counts as a cell.
        if (!line.empty() && line.back() == ',')
            result.push_back({});
        return result;
    };
    const std::vector<std::string> channels = lines(text.substr(channelsAt + 2, samplesAt - channelsAt - 2));
    const std::vector<std::string> samples = lines(text.substr(samplesAt + 2));
    EXPECT_EQ(samples.size(), 2U);
    std::map<std::string, std::string> values;
    // An ASSERT cannot be used in a function that returns a value, so the early return keeps the
    // lines below from indexing a missing header or row.
    if (samples.size() != 2)
        return values;
    const std::vector<std::string> header = cells(samples[0]);
    const std::vector<std::string> row = cells(samples[1]);
    // Starts at 1 because the first line of the block holds the column names.
    for (std::size_t i = 1; i < channels.size(); ++i)
    {
        const std::vector<std::string> channel = cells(channels[i]); // kind,index,name,...
        if (channel.size() < 3 || channel[0] != "analog")
            continue;
        const auto column = std::find(header.begin(), header.end(), "a" + channel[1]);
        // The header and the row are matched by position, and a column the row does not reach is
        // left out of the map.
        if (column != header.end() && static_cast<std::size_t>(column - header.begin()) < row.size())
            values[channel[2]] = row[static_cast<std::size_t>(column - header.begin())];
    }
    return values;
}

TEST_F(InteractionTest, TheDraggedMarkerShowsTheRecordingsValuesInTheTimeSlider)
{
    Start(SampleRecording().string(), "*");
    m_Frame->Action(TIME_SLIDER)->trigger();
    Repaint();
    const int first = m_Manager->GetFirstVisible();
    const int last = m_Manager->GetLastVisible();
    // The drag below grips the marker at the first visible sample, so it has to stand there.
    ASSERT_EQ(m_Manager->GetTimeSliderSample(), first);
    Drag(PointOfSample(first), PointOfSample(first + (last - first) * 3 / 5));
    // The dump is asked for the sample the marker really reached, so the pixel tolerance of the
    // drag does not enter the comparison of values.
    const int sample = m_Manager->GetTimeSliderSample();
    EXPECT_NEAR(sample, first + (last - first) * 3 / 5, 2);
    SaveShot(*m_Frame, "viewer_main_window_marker_dragged");

    const std::map<std::string, std::string> dumped = DumpedValues(SampleRecording().string(), sample);
    ASSERT_FALSE(dumped.empty());
    int compared = 0;
    for (const auto& row : m_Frame->GetTimeSliderPane().GetRows())
    {
        const auto found = dumped.find(row.label);
        // Rows the dump has no analog channel for, such as the fixed ones at the top, are passed
        // over.
        if (found == dumped.end())
            continue;
        ++compared;
        if (found->second.empty())
        {
            EXPECT_EQ(row.value, "Unknown") << row.label;
            continue;
        }
        // The list shows the value rounded, with its unit.
        const double expected = std::stod(found->second);
        // stod reads the leading number and stops at the unit: "12.5 A" gives 12.5.
        const double shown = std::stod(row.value);
        // Half a percent is allowed for the rounding, but never less than 0.01: an expected 100
        // may be off by 0.5, an expected 1 by 0.01.
        EXPECT_NEAR(shown, expected, std::max(0.01, std::abs(expected) * 0.005))
            << row.label << ": " << row.value;
    }
    // The loop skips labels it cannot match, so without this count it would pass even if no
    // channel had been compared.
    EXPECT_EQ(compared, static_cast<int>(m_Manager->GetAnalogChannels().size()));
}

TEST_F(InteractionTest, TheTooltipShowsTheValuesUnderThePointerAfterASecond)
{
    Start(SampleRecording().string(), "*");
    // The window is made active and waited for, so that the hover does not depend on which window
    // had the focus before.
    m_Frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_Frame.get()));
    m_Frame->Action(MEASURED_VALUES)->trigger();
    Repaint();
    const QPoint at = PointOfSample((m_Manager->GetFirstVisible() + m_Manager->GetLastVisible()) / 2);
    SendMouse(CurveViewport(), QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    // Looked at after half the delay and again after one and a half: with a delay of 1000 ms, at
    // 500 and 1500 ms. Both checks keep clear of the moment the tooltip appears.
    QTest::qWait(CDatenView::TOOLTIP_DELAY_MS / 2);
    EXPECT_FALSE(m_Frame->GetCurveView().GetToolTip().IsShown());
    QTest::qWait(CDatenView::TOOLTIP_DELAY_MS);
    CToolTip& tip = m_Frame->GetCurveView().GetToolTip();
    ASSERT_TRUE(tip.IsShown());

    std::vector<std::string> lines;
    std::vector<COLORREF> colours;
    const dt_point scroll = m_Frame->GetCurveViewScrollPosition();
    // The manager wants the point in the whole drawing, so the scroll position that PointOfSample
    // took off is added again. Its lines are the measure for those in the tooltip.
    ASSERT_TRUE(m_Manager->BuildMeasuredValueTip({at.x() + scroll.x, at.y() + scroll.y}, lines, colours));
    ASSERT_EQ(tip.GetLines().size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(tip.GetLines()[i].toStdString(), lines[i]);
    EXPECT_NE(lines.front().find("ms"), std::string::npos) << lines.front();

    // The window with the tooltip where the pointer rests.
    QPixmap window = m_Frame->grab();
    {
        // The tooltip is grabbed separately and painted in at its place within the frame. The
        // inner block ends the painter before the picture is used.
        QPainter painter(&window);
        painter.drawPixmap(m_Frame->mapFromGlobal(tip.mapToGlobal(QPoint(0, 0))), tip.grab());
    }
    // SaveShot is given a widget, so the finished picture is put into a label of the same size and
    // title.
    QLabel picture;
    picture.setPixmap(window);
    picture.resize(window.size());
    picture.setWindowTitle(m_Frame->windowTitle());
    SaveShot(picture, "viewer_main_window_tooltip");
}

TEST_F(InteractionTest, TheComtradeExportThroughItsDialogAgreesWithTheRecording)
{
    Start(SampleRecording().string(), "*");
    const std::filesystem::path target = Path("export.cfg");
    CModalScript script;
    // The answers are laid down before the command is triggered, because a modal dialog holds
    // trigger() until it is closed.
    script.OnDialog<CDlgExportAscii>(
        [&target](CDlgExportAscii& dialog)
        {
            EXPECT_FALSE(dialog.GetOk()->isEnabled());
            dialog.GetFileEdit().setText(QString::fromStdString(target.string()));
            EXPECT_TRUE(dialog.GetOk()->isEnabled());
            // A click turns the box over, so it is made only when the box is off.
            if (!dialog.GetAllOn().isChecked())
                dialog.GetAllOn().click();
            SaveShot(dialog, "viewer_export_comtrade");
            dialog.GetOk()->click();
        });
    m_Frame->Action(EXPORT_COMTRADE_1997)->trigger();
    // Shows that the dialog really came up and its script ran; the expectations inside it would
    // otherwise go unnoticed as never made.
    EXPECT_TRUE(script.Done());
    ASSERT_TRUE(std::filesystem::exists(target));
    ASSERT_TRUE(std::filesystem::exists(Path("export.dat")));

    QProcess peer;
    peer.start("python3", {VIEWER_PAIR_CHECK, KESTRION_PEERS_DIR, RECORDING_DUMP, VIEWER_PLUGIN_TREVALIN,
                           VIEWER_PLUGIN_MARDUSK, QString::fromStdString(SampleRecording().string()),
                           QString::fromStdString(target.string())});
    // Two minutes are allowed instead of the 30 seconds QProcess waits by default. The exit code
    // carries the verdict, and the error output is shown if it is not 0.
    ASSERT_TRUE(peer.waitForFinished(120000));
    EXPECT_EQ(peer.exitCode(), 0) << peer.readAllStandardError().toStdString();
}

TEST_F(InteractionTest, AFrozenViewComesBackWhenTheRecordingIsOpenedAgain)
{
    const std::string recording = CopiedSample();
    Start(recording);
    QTreeWidgetItem* ul1 = Item(ANALOG_GROUP, UL1);
    // Making the item current also selects it, which DragToCurves relies on.
    Tree().setCurrentItem(ul1);
    DragToCurves(ul1, {300, 60});
    QTreeWidgetItem* il2 = Item(ANALOG_GROUP, IL2);
    Tree().setCurrentItem(il2);
    DragToCurves(il2, {300, m_Manager->GetRowRectangles().at(0).bottom + 6});
    const std::vector<std::string> rows = RowTexts();
    ASSERT_EQ(rows, (std::vector<std::string>{UL1, IL2}));

    m_Frame->UpdateCommandStates();
    ASSERT_TRUE(m_Frame->Action(FREEZE_VIEW)->isEnabled());
    m_Frame->Action(FREEZE_VIEW)->trigger();
    EXPECT_EQ(m_Messages.Texts(), std::vector<std::string>{});
    // With nothing left unsaved, opening another recording has no reason to ask.
    EXPECT_FALSE(m_Manager->IsWorkspaceChanged());
    // Another recording, then this one again: the frozen rows without a question.
    m_Manager->OpenRecorderFile(SampleRecording().string());
    Repaint();
    // The sample in the source folder has the same file name as the copy but no frozen view, so
    // neither the old rows nor the frozen ones may appear here.
    EXPECT_TRUE(m_Manager->GetViews().empty());
    m_Manager->OpenRecorderFile(recording);
    Repaint();
    EXPECT_EQ(RowTexts(), rows);
    // The presenter has gathered messages since the start, so this covers both openings as well as
    // the freezing.
    EXPECT_TRUE(m_Messages.Texts().empty());
}

} // namespace
