// The viewer's main window as a person meets it: started as Quarrow starts it on the sample
// recording, with its title, tree, ruler and curves; the commands with their states; the time
// slider; the status panes; a dropped file.
#include "ViewerWindowFixture.h"

#include "app/CSiblingPrograms.h"
#include "platform/ProgramPaths.h"
#include "platform/Resources.h"
#include "tests/support/CRecordingMessagePresenter.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"
#include "viewer/CDatenVerwaltung.h"
#include "viewer/ViewerStringIds.h"
#include "viewer/app/CFenwoldApp.h"
#include "viewer/app/ViewerCommands.h"
#include "viewer/ui/CMainFrame.h"
#include "viewer/ui/CQtCanvas.h"
#include "viewer/ui/CQtViewerDialogs.h"

#include <QtCore/QProcess>
#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtPrintSupport/QPrinter>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace
{

using namespace ViewerCommand;

TEST_F(MainFrameTest, QuarrowsStartOpensTheRecordingWithTitleTreeAndCommands)
{
    // Started without a filter, so the channels are in the tree but none is in a row; that is why
    // Print is still disabled at the end.
    Start(SampleRecording().string());
    EXPECT_TRUE(m_Messages.Texts().empty());
    EXPECT_EQ(m_Frame->windowTitle().toStdString(), std::string(SAMPLE) + " - Tracent");

    // The tree holds the recording's channels, each written in its channel's colour.
    QTreeWidget& tree = m_Frame->GetTreePane().GetTree();
    ASSERT_GT(tree.topLevelItemCount(), 0);
    const auto& analog = m_Manager->GetAnalogChannels();
    ASSERT_FALSE(analog.empty());
    // A prefix is enough for the match, as an item's text may go on after the channel's name.
    const QList<QTreeWidgetItem*> found = tree.findItems(QString::fromStdString(analog.front()->GetName()),
                                                         Qt::MatchRecursive | Qt::MatchStartsWith);
    ASSERT_FALSE(found.isEmpty());
    EXPECT_EQ(found.front()->foreground(0).color(), ToQColor(analog.front()->GetColour()));

    // The toolbar in its order, with the menu texts as tooltips.
    const QList<QAction*> buttons = m_Frame->GetToolBar().actions();
    // Separators are actions of the toolbar too, so they count in the size and take an index: Open
    // is 0, the separator 1.
    ASSERT_EQ(buttons.size(), static_cast<qsizetype>(std::size(TOOLBAR)));
    EXPECT_EQ(buttons[0], m_Frame->Action(OPEN));
    EXPECT_TRUE(buttons[1]->isSeparator());
    EXPECT_EQ(buttons[0]->toolTip().toStdString(), "Open Existing Disturbance File");
    EXPECT_EQ(m_Frame->Action(OPEN)->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(m_Frame->Action(PRINT)->shortcut(), QKeySequence("Ctrl+P"));
    SaveShot(*m_Frame, "viewer_main_window_opened");
    EXPECT_FALSE(Enabled(PRINT));
}

TEST_F(MainFrameTest, TheFilteredRowsAreDrawnAndTheCommandsFollowThem)
{
    Start(SampleRecording().string(), "*");
    const auto& analog = m_Manager->GetAnalogChannels();
    ASSERT_FALSE(analog.empty());
    ASSERT_FALSE(m_Manager->GetViews().empty());
    EXPECT_TRUE(Enabled(FREEZE_VIEW));
    EXPECT_TRUE(Enabled(PRINT));
    EXPECT_TRUE(Enabled(ORIGINAL_SIZE));
    // Nothing has been zoomed yet, and stretching needs its sliders switched on first, so both
    // commands start disabled.
    EXPECT_FALSE(Enabled(ZOOM_OUT));
    EXPECT_FALSE(Enabled(STRETCH_TIME_AXIS));
    // The first row's curve is drawn in its channel's colour.
    EXPECT_GT(PixelsOf(ToQColor(analog.front()->GetColour())), 100);
    SaveShot(*m_Frame, "viewer_main_window");

    m_Frame->Action(GRID)->trigger();
    EXPECT_TRUE(m_Frame->Action(GRID)->isChecked());
    m_Frame->Action(AXIS_STRETCHING)->trigger();
    // The state is read right after the trigger without refreshing it here, so switching on the
    // sliders has to enable the command by itself.
    EXPECT_TRUE(Enabled(STRETCH_TIME_AXIS));
}

TEST_F(MainFrameTest, TheTimeSliderListsTheRowsValuesAtTheMarker)
{
    Start(SampleRecording().string(), "*");
    m_Frame->resize(900, 700);
    QList<int> sizes = m_Frame->GetSplitter().sizes();
    // The panes are tree, curves and time slider. The sum of the first two is kept while the tree
    // is made wide: 300 and 600 become 700 and 200.
    m_Frame->GetSplitter().setSizes({700, sizes[1] + sizes[0] - 700, 0});
    m_Frame->Action(TIME_SLIDER)->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(m_Frame->IsTimeSliderShown());
    EXPECT_TRUE(m_Frame->Action(TIME_SLIDER)->isChecked());
    // Too little room beside a wide tree: tree and curves share it.
    sizes = m_Frame->GetSplitter().sizes();
    EXPECT_EQ(sizes[2], CMainFrame::SLIDER_WIDTH);
    // The splitter's handles take their few pixels from the curves.
    EXPECT_NEAR(sizes[0], sizes[1], 2 * m_Frame->GetSplitter().handleWidth());
    const auto& rows = m_Frame->GetTimeSliderPane().GetRows();
    // The fixed rows come first, followed by one row per analog channel, so the last row belongs
    // to the last channel.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(m_Frame->GetTimeSliderPane().GetFixedRows()) +
                               m_Manager->GetAnalogChannels().size());
    EXPECT_EQ(rows.back().label, m_Manager->GetAnalogChannels().back()->GetName());
    EXPECT_FALSE(rows.back().value.empty());
    SaveShot(*m_Frame, "viewer_main_window_time_slider");

    // The same command is a switch: a second trigger hides the pane again.
    m_Frame->Action(TIME_SLIDER)->trigger();
    EXPECT_FALSE(m_Frame->IsTimeSliderShown());
    EXPECT_FALSE(m_Frame->GetTimeSliderPane().isVisible());
}

TEST_F(MainFrameTest, StatusPaneOneClosesForAOneCharacterText)
{
    Start("");
    EXPECT_EQ(m_Frame->windowTitle().toStdString(), "Tracent");
    EXPECT_FALSE(Enabled(PRINT));
    EXPECT_TRUE(Enabled(OPEN));
    m_Frame->SetStatusText(1, "x");
    // The pane's width changes with the layout, so the waiting events are handled before it is
    // measured.
    QApplication::processEvents();
    EXPECT_EQ(m_Frame->GetStatusPaneWidth(1), 0);
    m_Frame->SetStatusText(1, "Samples 1 - 2");
    // There is no such pane: the call has to be harmless and leave the text of pane 1 as it was.
    m_Frame->SetStatusText(7, "ignored");
    QApplication::processEvents();
    EXPECT_EQ(m_Frame->GetStatusPaneWidth(1), CMainFrame::STATUS_PANE_1_WIDTH);
    EXPECT_EQ(m_Frame->GetStatusText(1).toStdString(), "Samples 1 - 2");
}

TEST_F(MainFrameTest, ADropOfSeveralOrUnknownFilesOnlyTellsWhy)
{
    Start("");
    WriteFile(Path("notes.txt"), "text");
    // Two files are refused for their number, although one of them is a good recording. The single
    // text file then fails for what it is, which gives the two messages in this order.
    m_Frame->DropFiles({Path("notes.txt").string(), SampleRecording().string()});
    m_Frame->DropFiles({Path("notes.txt").string()});
    EXPECT_EQ(m_Messages.Texts(),
              (std::vector<std::string>{"Please mark only one file", "The selected file is invalid"}));
    EXPECT_FALSE(m_Manager->IsFileLoaded());

    // The refused drops must leave the window able to take a proper one.
    m_Frame->DropFiles({SampleRecording().string()});
    EXPECT_TRUE(m_Manager->IsFileLoaded());
    EXPECT_EQ(m_Frame->windowTitle().toStdString(), std::string(SAMPLE) + " - Tracent");
}

// The page dialog as a person uses it: a manual break before the second row, the pages laid out
// again, then printing goes on.
class CBreakingDialogs : public CQtViewerDialogs
{
public:
    using CQtViewerDialogs::CQtViewerDialogs;
    // Called in the course of PrintTo, in place of the real dialog. The result of the pagination
    // is handed back as the answer, so printing goes on only if the pages could be laid out.
    bool RunPrintPagesDialog(CDatenVerwaltung& manager, CCanvas& canvas) override
    {
        // Rows count from 0, so a break before row 1 leaves row 0 alone on the first page. It has
        // to be set before the pages are laid out, or it would not be in them.
        manager.AddManualPageBreak(1);
        return manager.Paginate(&canvas, false);
    }
};

TEST_F(MainFrameTest, PrintingToPdfWritesThePagesWithHeaderAndPageNumbers)
{
    Start(SampleRecording().string(), "*");
    CBreakingDialogs dialogs(m_Frame.get());
    // The manager keeps only a pointer to this local object, so the fixture's dialogs are put back
    // after printing, before it goes out of scope.
    m_Manager->SetDialogs(&dialogs);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const std::filesystem::path pdf = Path("curves.pdf");
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    ASSERT_TRUE(m_Frame->PrintTo(printer));
    m_Manager->SetDialogs(m_Dialogs.get());
    const int pages = static_cast<int>(m_Manager->GetPrintAreas().size());
    ASSERT_GE(pages, 2);
    // The first page ends with row 0, which shows that the manual break was used and not just a
    // full page.
    EXPECT_EQ(m_Manager->GetPrintAreas()[0].lastRow, 0);

    // pdftotext reads the file on its own: a page per print area, each with the header lines and
    // its number.
    QProcess reader;
    // The dash sends the text to standard output, and -layout keeps the lines as they stand on the
    // page.
    reader.start("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
    ASSERT_TRUE(reader.waitForFinished(20000));
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    // pdftotext closes each page with a form feed, so the last piece of the split is empty and has
    // to be skipped: "A\fB\f" gives the two pages A and B.
    const QStringList pageTexts = text.split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pageTexts.size(), pages);
    for (int page = 0; page < pages; ++page)
    {
        // Pages are numbered from 1 while the index starts at 0: the first of two reads "Page 1 /
        // 2".
        EXPECT_TRUE(pageTexts[page].contains(QString("Page %1 / %2").arg(page + 1).arg(pages))) << page;
        EXPECT_TRUE(pageTexts[page].contains("KSR-F400")) << page;
    }
    EXPECT_TRUE(pageTexts[0].contains(QString::fromStdString(m_Manager->GetAnalogChannels()[0]->GetName())));
    // The second channel must be missing here, since the break moved its row to the next page.
    EXPECT_FALSE(pageTexts[0].contains(QString::fromStdString(m_Manager->GetAnalogChannels()[1]->GetName())));
}

} // namespace
