// The main frame with the sample parameter file: its tree, shortcuts, title, panes and tab, the
// enable state of its commands, the file commands through their dialogs, the close question, the
// link-state events and the password timer.
#include "UiTestSupport.h"
#include "app/CDeviceTreeBuilder.h"
#include "app/ui/CDeviceTreeModel.h"
#include "app/ui/CMdiClientArea.h"
#include "app/ui/CStatusBarPane.h"
#include "app/ui/CTreeCtrlBar.h"
#include "app/ui/CWndShortcutsBar.h"
#include "datamodel/CDataModelToHMI.h"
#include "datamodel/ChecksummedXml.h"
#include "platform/RegistryChanges.h"
#include "platform/RegistryHive.h"
#include "platform/StringIds.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>

#include <fstream>

namespace
{

// Modify() writes this path and the Save As test reads it back, so both must use the same
// constant. It is unrelated to the Modbus address, so modifying it does not change whether the
// sample counts as plausible.
const char* const MODIFIED_VALUE = "/root/MDM/Device/General/DeviceName";

// The texts of the tree as the view shows them, one line per node indented by depth.
void Walk(const QAbstractItemModel& model, const QModelIndex& parent, int depth,
          std::vector<std::string>& out)
{
    // An invalid parent index stands for the invisible root, so a call with {} and depth 0 starts
    // at the top-level rows. Each node's line is added before those of its children, which keeps a
    // subtree contiguous in the list.
    for (int row = 0; row < model.rowCount(parent); ++row)
    {
        const QModelIndex index = model.index(row, 0, parent);
        // The parentheses pick the string constructor that repeats a character. At depth 2 it
        // gives four spaces, which is why the tests search for "    Parameter set 1" with its
        // indentation.
        out.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') +
                      model.data(index).toString().toStdString());
        Walk(model, index, depth + 1, out);
    }
}

// The helpers dereference m_Frame and m_App unchecked, so a test calls Start before any of them.
// They read what the widgets show rather than the state behind them.
class MainFrameTest : public FrameTest
{
protected:
    std::vector<std::string> ShownTree() const
    {
        std::vector<std::string> lines;
        Walk(*m_Frame->GetTreeBar()->GetTreeView()->model(), {}, 0, lines);
        return lines;
    }

    std::vector<std::string> ShortcutLabels() const
    {
        std::vector<std::string> labels;
        // The tooltip carries the whole label, while the button's own text is wrapped and cut to
        // the width of the bar. Comparing tooltips keeps the result independent of font and window
        // size.
        for (QToolButton* button : m_Frame->GetShortcutsBar()->GetButtons())
            labels.push_back(button->toolTip().toStdString());
        return labels;
    }

    std::string PaneText(CMainFrame::Pane pane) const
    {
        return m_Frame->GetPane(pane)->GetText().toStdString();
    }
    std::string TabText() const { return m_Frame->GetTreeBar()->GetTabs()->tabText(0).toStdString(); }
    bool Enabled(std::uint32_t id)
    {
        // The enable state is brought up to date here, so a test may change the model and ask at
        // once. EXPECT_NE does not leave the function, so the return statement has to check for
        // null again.
        m_Frame->UpdateCommandUI();
        const QAction* action = m_Frame->GetAction(id);
        EXPECT_NE(action, nullptr) << id;
        return action != nullptr && action->isEnabled();
    }

    void Modify()
    {
        // SetParameter changes the value in the model, and SetParametersModified then makes the
        // document count as modified. Tests that call the first without the second change a value
        // without causing a save question. A failed assertion here leaves Modify() but not the
        // test that called it.
        ASSERT_TRUE(m_App->GetModel()->SetParameter("KSR-F400-Q7", MODIFIED_VALUE, "0", "", ""));
        m_App->SetParametersModified();
    }
};

TEST_F(MainFrameTest, OpensTheSampleFromTheCommandLineWithItsTreeShortcutsTitleAndPanes)
{
    const std::filesystem::path file = CopyOfSample();
    ASSERT_TRUE(Start({"/file:" + file.string()}));
    ASSERT_TRUE(m_Frame->isVisible());

    // The view shows exactly the builder's nodes, with their parents, and the model's menu.
    CDataModelToHMI* model = m_App->GetModel();
    ASSERT_NE(model, nullptr);
    // The expected tree is built a second time from the same model and context. Node i of it can
    // therefore be compared with the index the view's model gives for node number i.
    const dt_device_tree tree = CDeviceTreeBuilder(*model, m_App->GetTreeContext()).Build();
    const CDeviceTreeModel& shown = m_Frame->GetTreeBar()->GetModel();
    ASSERT_EQ(shown.GetTree().nodes.size(), tree.nodes.size());
    for (std::size_t i = 0; i < tree.nodes.size(); ++i)
    {
        const QModelIndex index = shown.IndexOfNode(static_cast<int>(i));
        EXPECT_EQ(shown.data(index).toString().toStdString(), tree.nodes[i].text) << i;
        // A top-level node has an invalid parent index, so this also checks that GetNodeNumber
        // turns an invalid index into the parent value the builder uses for a root.
        EXPECT_EQ(shown.GetNodeNumber(shown.parent(index)), tree.nodes[i].parent) << i;
    }
    const std::vector<std::string> lines = ShownTree();
    // Nine is the root plus the eight first-level nodes that get a shortcut below. The assertion
    // also guards the direct access to lines[0] and lines[1].
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[0], "Main menu");
    // The ANSI device numbers are shown: a function's name carries its long text.
    EXPECT_EQ(lines[1], "  KSR-F400 feeder protection - Feeder protection and control relay");
    // Functions that are not installed or licenced are not shown; one that is not projected keeps
    // only its project settings (among the settings common to all sets).
    const auto set1 = std::find(lines.begin(), lines.end(), "    Parameter set 1");
    const auto set2 = std::find(lines.begin(), lines.end(), "    Parameter set 2");
    // The loop below walks from set1 to set2 and needs them in this order. A missing first set
    // fails here too, because find then returns end() and no iterator lies behind that.
    ASSERT_LT(set1, set2);
    for (auto line = set1; line != set2; ++line)
        EXPECT_EQ(line->find("Frequency protection"), std::string::npos) << *line;
    // The six spaces put this node at depth 3. The function is absent below parameter set 1, so
    // this line has to come from another branch of the tree.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "      Frequency protection - ANSI 81"), lines.end());
    for (const std::string& line : lines)
    {
        EXPECT_EQ(line.find("Arc protection"), std::string::npos) << line;
        EXPECT_EQ(line.find("IEC 61850"), std::string::npos) << line;
    }

    EXPECT_EQ(ShortcutLabels(), (std::vector<std::string>{
                                    "KSR-F400 feeder protection - Feeder protection and control relay",
                                    "Signal routing", "Measurement - Measured values and demand",
                                    "Protection - Protection functions and parameter sets", "Control",
                                    "Communication", "Disturbance recorder - Disturbance and fault recorder",
                                    "Device data items and their routing"}));
    // The root is expanded; the list of the sample's implausible value is marked and selected.
    const QTreeView* view = m_Frame->GetTreeBar()->GetTreeView();
    EXPECT_TRUE(view->isExpanded(shown.index(0, 0)));
    const dt_tree_node* selected = m_Frame->GetTreeBar()->GetModel().GetNode(view->currentIndex());
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->path, "/root/HMI/Menu/Communication/Comm_Modbus");

    // The two spaces before the dash belong to the expected text: an unmodified title has nothing
    // between them, and a modified one reads " * - Omnivel".
    EXPECT_EQ(m_Frame->windowTitle().toStdString(), file.string() + "  - Omnivel");
    EXPECT_EQ(PaneText(CMainFrame::PANE_DEVICE), "KSR-F400A1VA0R 1.20");
    EXPECT_EQ(PaneText(CMainFrame::PANE_CONNECTION), "Device not connected");
    EXPECT_EQ(TabText(), "Data from File");
    EXPECT_FALSE(m_Frame->GetTreeBar()->GetTabs()->tabBar()->property("yellow").toBool());

    // Menu items and toolbar buttons show their text as tooltip, without "&" and points.
    EXPECT_EQ(m_Frame->GetAction(ID_FILE_SAVE_AS)->toolTip(), "Save As");
    EXPECT_EQ(m_Frame->GetAction(ID_FILE_SAVE_AS)->statusTip(),
              "Save the active Parameter Setting File with a new name");

    m_Frame->resize(1180, 760);
    // The resize leads to layout and paint events that are handled by the event loop, so they are
    // processed before the picture is taken.
    QApplication::processEvents();
    SaveShot(*m_Frame, "main_window_sample");
}

TEST_F(MainFrameTest, ShortcutButtonsSelectTheirFirstLevelNodes)
{
    ASSERT_TRUE(Start({"/file:" + CopyOfSample().string()}));
    const std::vector<QToolButton*> buttons = m_Frame->GetShortcutsBar()->GetButtons();
    ASSERT_EQ(buttons.size(), 8u);
    // Two different buttons are pressed one after the other, so the second click has to move the
    // selection away from the node the first one chose.
    for (QToolButton* button : {buttons[7], buttons[2]})
    {
        button->click();
        const dt_tree_node* node =
            m_Frame->GetTreeBar()->GetModel().GetNode(m_Frame->GetTreeBar()->GetTreeView()->currentIndex());
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->text, button->toolTip().toStdString());
        EXPECT_EQ(node->shortcutId, CWndShortcutsBar::CommandOf(button));
    }

    // Without data a shortcut says so.
    CRecordingMessagePresenter messages;
    // The recorder is in place before the close, so the single message counted below also shows
    // that closing unmodified data asked nothing.
    Command(ID_FILE_CLOSE);
    EXPECT_TRUE(m_Frame->GetShortcutsBar()->GetButtons().empty());
    EXPECT_EQ(ShownTree(), (std::vector<std::string>{"<No Device Data loaded>"}));
    // The bar has no buttons left to click after the close, so the handler is called directly with
    // a command id.
    m_Frame->OnShortcut(32818);
    ASSERT_EQ(messages.Texts().size(), 1u);
    // rfind with position 0 can match only at the very start and otherwise returns npos, so
    // comparing with 0 means "starts with". The rest of the message is left open. The same form is
    // used for other texts whose end varies.
    EXPECT_EQ(messages.Texts()[0].rfind("No device data loaded!", 0), 0u);
}

TEST_F(MainFrameTest, TitlePanesAndTabFollowTheStateAndThePostedLinkEvents)
{
    const std::filesystem::path file = CopyOfSample();
    ASSERT_TRUE(Start({"/file:" + file.string()}));
    Modify();
    EXPECT_EQ(m_Frame->windowTitle().toStdString(), file.string() + " * - Omnivel");

    // The link comes and goes by posted events; the document stays.
    m_Frame->PostAppEvent({AppEventKind::UpdateConnectStatus, 1});
    // The posted event takes effect while the event loop runs, so link state and pane are read
    // only after this call.
    QApplication::processEvents();
    EXPECT_TRUE(m_App->IsLinkUp());
    EXPECT_EQ(PaneText(CMainFrame::PANE_CONNECTION).rfind("Device connected: ", 0), 0u);
    m_Frame->PostAppEvent({AppEventKind::UpdateConnectStatus, 0});
    QApplication::processEvents();
    EXPECT_FALSE(m_App->IsLinkUp());
    EXPECT_EQ(PaneText(CMainFrame::PANE_CONNECTION), "Device not connected");
    EXPECT_EQ(m_Frame->GetPane(CMainFrame::PANE_CONNECTION)->GetToolTipTitle(),
              "No connection with a device.");
    EXPECT_EQ(PaneText(CMainFrame::PANE_DEVICE), "KSR-F400A1VA0R 1.20");
    EXPECT_NE(m_App->GetModel(), nullptr);
    EXPECT_EQ(m_Frame->windowTitle().toStdString(), file.string() + " * - Omnivel");

    // Automatic refresh without a link: the "not possible" picture; off again: nothing.
    Command(ID_AUTO_REFRESH);
    CStatusBarPane* refresh = m_Frame->GetPane(CMainFrame::PANE_AUTO_REFRESH);
    // The command is a toggle and the link is down at this point. Switching it on therefore gives
    // a picture that stands still, and the second call below takes the picture away again.
    EXPECT_TRUE(refresh->HasImage());
    EXPECT_FALSE(refresh->IsAnimating());
    EXPECT_EQ(refresh->GetToolTipTitle(), "Auto Refresh not possible at the moment");
    Command(ID_AUTO_REFRESH);
    EXPECT_FALSE(refresh->HasImage());

    // Service-information mode shows its picture and says so.
    CStatusBarPane* service = m_Frame->GetPane(CMainFrame::PANE_SERVICE_INFO);
    EXPECT_FALSE(service->HasImage());
    Command(ID_SERVICE_INFO_MODE);
    EXPECT_TRUE(service->HasImage());
    EXPECT_EQ(service->GetToolTipTitle(), "Display of additional Service Info is enabled");
    Command(ID_SERVICE_INFO_MODE);
    EXPECT_FALSE(service->HasImage());

    // Closing empties tree, title and device pane; the tab names no data.
    CRecordingMessagePresenter messages;
    // Modify() was called at the start of this test, so the close asks its save question. The
    // answer must be queued first, because the question is asked and answered inside Command.
    messages.QueueAnswer(MessageAnswer::no);
    Command(ID_FILE_CLOSE);
    EXPECT_EQ(m_Frame->windowTitle().toStdString(), "Omnivel");
    EXPECT_EQ(PaneText(CMainFrame::PANE_DEVICE), "");
    EXPECT_EQ(TabText(), "Device Data");
}

TEST_F(MainFrameTest, EnableTableWithoutDataAndWithTheSample)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(ShownTree(), (std::vector<std::string>{"<No Device Data loaded>"}));
    for (std::uint32_t id : {ID_COMPARE_WITH_FILE, ID_EDIT_DEVICE_CONFIGURATION, ID_COPY_PARAMETER_SETS,
                             ID_COMPARE_PARAMETER_SETS, ID_TRANSFER_MODIFIED, ID_TRANSFER_ALL, ID_FILE_PRINT,
                             ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_CLOSE, ID_RECONNECT,
                             ID_DISCONNECT_KEEP_DATA, ID_REFRESH, ID_CLOSE_ALL_WINDOWS, ID_RESET_READ_ONLY})
        EXPECT_FALSE(Enabled(id)) << id;
    for (std::uint32_t id : {ID_FILE_NEW, ID_FILE_OPEN, ID_RECEIVE_PARAMETER, ID_APP_ABOUT, ID_PROPERTIES})
        EXPECT_TRUE(Enabled(id)) << id;
    // The toolbar shows the same state.
    EXPECT_FALSE(m_Frame->GetAction(ID_FILE_SAVE)->isEnabled());

    // The sample's Modbus address is still the implausible 0 of a relay before commissioning: the
    // check after opening says so.
    {
        CRecordingMessagePresenter messages;
        ASSERT_TRUE(m_App->OpenDocumentFile(CopyOfSample()));
        EXPECT_EQ(messages.Texts(),
                  (std::vector<std::string>{"Warning!\nAt least one parameter discrepancy found."}));
    }
    QApplication::processEvents();
    for (std::uint32_t id : {ID_COMPARE_WITH_FILE, ID_EDIT_DEVICE_CONFIGURATION, ID_COMPARE_PARAMETER_SETS,
                             ID_FILE_PRINT, ID_FILE_SAVE_AS, ID_FILE_CLOSE, ID_RECONNECT})
        EXPECT_TRUE(Enabled(id)) << id;
    // These four are off for two reasons. Transferring all and copying sets wait for the
    // implausible address and come on after the new search below. Saving and transferring
    // modifications wait for a modified document and come on after Modify() at the end.
    for (std::uint32_t id : {ID_FILE_SAVE, ID_TRANSFER_MODIFIED, ID_TRANSFER_ALL, ID_COPY_PARAMETER_SETS})
        EXPECT_FALSE(Enabled(id)) << id;
    // Its list is marked in the tree.
    const CDeviceTreeModel& tree = m_Frame->GetTreeBar()->GetModel();
    // The flag stays false both when the node is missing and when it is there without a mark, so
    // the one expectation covers both.
    bool marked = false;
    for (std::size_t i = 0; i < tree.GetTree().nodes.size(); ++i)
        if (tree.GetTree().nodes[i].path == "/root/HMI/Menu/Communication/Comm_Modbus")
            marked = tree.GetMarks().GetState(static_cast<int>(i)) == CTreeItemMarks::STATE_MARKED;
    EXPECT_TRUE(marked);

    // A plausible address, checked again: copying and transferring all are offered.
    ASSERT_TRUE(
        m_App->GetModel()->SetParameter("17", "/root/MDM/Comm_Modbus/Settings/Modbus_Address", "0", "", ""));
    // Setting the value alone does not lift the lock on the commands: the search has to run again.
    // It returns false once nothing implausible is found, and the two commands follow that result.
    EXPECT_FALSE(m_App->SearchImplausibleValues(false, false));
    EXPECT_TRUE(Enabled(ID_TRANSFER_ALL));
    EXPECT_TRUE(Enabled(ID_COPY_PARAMETER_SETS));
    // The selected-set commands need a set node: the root has set 0, a set folder its number.
    EXPECT_FALSE(Enabled(ID_COPY_SELECTED_SET));
    EXPECT_FALSE(Enabled(ID_COMPARE_SELECTED_SET));
    QTreeView* view = m_Frame->GetTreeBar()->GetTreeView();
    // The node is looked up by its path because its number depends on what the builder shows. If
    // the path were missing, the selection would not move and the set number expected next would
    // not be 2.
    for (std::size_t i = 0; i < tree.GetTree().nodes.size(); ++i)
        if (tree.GetTree().nodes[i].path == "/root/HMI/Menu/Protection/Set2")
            view->setCurrentIndex(tree.IndexOfNode(static_cast<int>(i)));
    EXPECT_EQ(m_Frame->GetSelectedSetNumber(), 2);
    EXPECT_TRUE(Enabled(ID_COPY_SELECTED_SET));
    EXPECT_TRUE(Enabled(ID_COMPARE_SELECTED_SET));
    // The commands open their dialogs; the selected-set ones with the tree's set.
    CRecordingMessagePresenter commandMessages;
    for (std::uint32_t id : {ID_COMPARE_PARAMETER_SETS, ID_COMPARE_SELECTED_SET, ID_COPY_PARAMETER_SETS,
                             ID_COPY_SELECTED_SET, ID_COMPARE_WITH_FILE})
        Command(id);
    EXPECT_TRUE(commandMessages.Texts().empty()) << testing::PrintToString(commandMessages.Texts());
    // The general command passes 0 and the selected-set command passes the set of the tree node,
    // here 2. The order {0, 2} comes from the order of the ids in the loop above.
    EXPECT_EQ(m_ModelFileDialogs->compareSets, (std::vector<int>{0, 2}));
    EXPECT_EQ(m_ModelFileDialogs->copySets, (std::vector<int>{0, 2}));
    EXPECT_EQ(m_ModelFileDialogs->compareWithFile, 1);
    Modify();
    EXPECT_TRUE(Enabled(ID_FILE_SAVE));
    EXPECT_TRUE(Enabled(ID_TRANSFER_MODIFIED));
}

TEST_F(MainFrameTest, OneParameterSetDisablesCopyAndCompare)
{
    // The sample model with one parameter set, as new data through File New and its dialog.
    std::string text =
        ReadFile(std::filesystem::path(KESTRION_SOURCE_DIR) / "samples/devicemodels/KSR-F400_V1.20.dm");
    // The checksum comment at the end is cut off before the edit, and the changed document is
    // written through ChecksummedXml below. Without such a comment rfind gives npos, and substr
    // keeps the whole text.
    text = text.substr(0, text.rfind("<!--CHECKSUM:"));
    const std::size_t sets = text.find("multiSets=\"4\"");
    ASSERT_NE(sets, std::string::npos);
    // The 13 is the length of multiSets="4": nine letters, the equals sign, two quotes and the
    // digit. The search text and the count must be changed together.
    text.replace(sets, 13, "multiSets=\"1\"");
    pug::xml_document document;
    ASSERT_TRUE(pug::parse(document, text));
    const std::filesystem::path model = Path("KSR-F400_V1.20.dm");
    WriteFile(model, ChecksummedXml::WriteDocument(document));
    WriteFile(Path("KSR-F400_V1.20.dm_L_ENG"), ReadFile(model));

    ASSERT_TRUE(Start());
    CModalScript script;
    // Command does not return while the modal dialog is open, so the step that operates the dialog
    // has to be registered first. Done() afterwards proves that the dialog really appeared and was
    // handled.
    script.OnDialog<QFileDialog>(
        [&](QFileDialog& dialog)
        {
            EXPECT_TRUE(dialog.nameFilters().join(";").contains("*.dm"));
            ChooseFile(dialog, QString::fromStdString(model.string()));
        });
    Command(ID_FILE_NEW);
    EXPECT_TRUE(script.Done());
    ASSERT_NE(m_App->GetModel(), nullptr);
    EXPECT_EQ(m_App->GetModel()->GetMultiSets(), 1);
    EXPECT_EQ(m_Frame->windowTitle().toStdString(), "Untitled  - Omnivel");
    EXPECT_EQ(ShownTree()[0], "Main menu");
    for (std::uint32_t id :
         {ID_COPY_PARAMETER_SETS, ID_COPY_SELECTED_SET, ID_COMPARE_PARAMETER_SETS, ID_COMPARE_SELECTED_SET})
        EXPECT_FALSE(Enabled(id)) << id;
    // New data can be saved without any modification, since it has no file yet. The sample opened
    // from a file needs Modify() before Save is enabled.
    for (std::uint32_t id : {ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_CLOSE, ID_EDIT_DEVICE_CONFIGURATION})
        EXPECT_TRUE(Enabled(id)) << id;
}

TEST_F(MainFrameTest, OpensAndSavesThroughTheFileDialogs)
{
    ASSERT_TRUE(Start());
    const std::filesystem::path file = CopyOfSample();
    CModalScript script;
    script.OnDialog<QFileDialog>(
        [&](QFileDialog& dialog)
        {
            EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
            EXPECT_TRUE(dialog.nameFilters().join(";").contains("*.KsnPara"))
                << dialog.nameFilters().join(";").toStdString();
            ChooseFile(dialog, QString::fromStdString(file.string()));
        });
    Command(ID_FILE_OPEN);
    ASSERT_TRUE(script.Done());
    EXPECT_EQ(m_Frame->windowTitle().toStdString(), file.string() + "  - Omnivel");
    EXPECT_EQ(ShownTree()[0], "Main menu");
    EXPECT_EQ(m_App->GetDataOriginText(), "Originally loaded from file");

    // Save As writes a container under the name typed into the dialog.
    Modify();
    const std::filesystem::path copy = Path("copy.KsnPara");
    script.OnDialog<QFileDialog>(
        [&](QFileDialog& dialog)
        {
            EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
            EXPECT_TRUE(dialog.selectedNameFilter().contains("KSR-F400 1.20"))
                << dialog.selectedNameFilter().toStdString();
            // This is the object name of the line edit in Qt's own file dialog. A native dialog of
            // the platform has no such child, so the check also makes sure that the script can
            // type a name.
            ASSERT_NE(dialog.findChild<QLineEdit*>("fileNameEdit"), nullptr);
            ChooseFile(dialog, QString::fromStdString(copy.string()));
        });
    Command(ID_FILE_SAVE_AS);
    ASSERT_TRUE(script.Done());
    ASSERT_TRUE(std::filesystem::exists(copy));
    // A ZIP archive begins with the letters PK, so two bytes are enough to tell the container from
    // plain XML.
    EXPECT_EQ(ReadFile(copy).substr(0, 2), "PK");
    EXPECT_EQ(m_Frame->windowTitle().toStdString(), copy.string() + "  - Omnivel");
    EXPECT_FALSE(Enabled(ID_FILE_SAVE));

    // The saved file opens again with the value.
    CRecordingMessagePresenter messages;
    // The copy still has the Modbus address 0, so opening it gives the discrepancy warning. The
    // recorder above takes the warning, and no message box blocks the test.
    ASSERT_TRUE(m_App->OpenDocumentFile(copy));
    std::string value;
    ASSERT_TRUE(m_App->GetModel()->GetParameterValue(MODIFIED_VALUE, true, value, "0"));
    EXPECT_EQ(value, "KSR-F400-Q7");

    // The recent files name both, newest first, and open again from the menu.
    QMenu* recent = nullptr;
    for (QAction* action : m_Frame->GetMenu(0)->actions())
        if (action->menu() != nullptr)
            recent = action->menu();
    ASSERT_NE(recent, nullptr);
    // The submenu is brought up to date when it is about to show. Emitting the signal does this
    // without opening a popup, which would wait for input.
    emit recent->aboutToShow();
    const QList<QAction*> entries = recent->actions();
    ASSERT_GE(entries.size(), 2);
    EXPECT_EQ(entries[0]->text().toStdString(), "&1 " + copy.string());
    EXPECT_EQ(entries[1]->text().toStdString(), "&2 " + file.string());
    entries[1]->trigger();
    EXPECT_EQ(m_Frame->windowTitle().toStdString(), file.string() + "  - Omnivel");
    // The copy is opened again so that the title to be kept after the cancelled dialog is that of
    // the current document.
    ASSERT_TRUE(m_App->OpenDocumentFile(copy));

    // A cancelled dialog changes nothing.
    script.OnDialog<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    Command(ID_FILE_OPEN);
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(m_Frame->windowTitle().toStdString(), copy.string() + "  - Omnivel");
}

TEST_F(MainFrameTest, CloseQuestionBySaveStateAndAnswer)
{
    struct dt_case
    {
        const char* what;
        bool modify;
        bool fresh;         // new data through File New
        const char* answer; // "" when nothing is to be asked
        // This is compared as the start of the text, because the modified cases continue with the
        // file name.
        const char* question;
        bool closed;
        // This tells whether the bytes of the sample copy changed. The new-data cases never open
        // that copy, so it is false for them whatever the answer.
        bool written;
    };
    const dt_case cases[] = {
        {"unmodified", false, false, "", "", true, false},
        {"modified, saved", true, false, "&Save", "Save modifications to \"", true, true},
        {"modified, not saved", true, false, "Do&n't Save", "Save modifications to \"", true, false},
        {"modified, cancelled", true, false, "Cancel", "Save modifications to \"", false, false},
        {"new, not saved", false, true, "Do&n't Save", "Save new data to a file?", true, false},
        {"new, cancelled", false, true, "Cancel", "Save new data to a file?", false, false},
    };
    ASSERT_TRUE(Start());
    // This presenter shows real message boxes, whose buttons the script presses. The recorder
    // inside the loop replaces it during the preparation of a case, and its scope has to end
    // before the close command, or the question would not appear as a box.
    CQtMessagePresenter presenter([] { return std::string("Omnivel"); });
    // New data is made of a model of the repository, where Save As finds the versions to offer.
    const std::filesystem::path repository = m_App->GetDeviceModelFolderPath();
    std::filesystem::create_directories(repository);
    const std::filesystem::path model = repository / "KSR-F400_V1.20.dm";
    const std::filesystem::path sample = std::filesystem::path(KESTRION_SOURCE_DIR) / "samples/devicemodels";
    std::filesystem::copy_file(sample / "KSR-F400_V1.20.dm", model);
    std::filesystem::copy_file(sample / "KSR-F400_V1.20.dm_L_ENG", repository / "KSR-F400_V1.20.dm_L_ENG");
    for (const dt_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::filesystem::path file = CopyOfSample();
        // The bytes are read before the document is opened, and again in each round, because the
        // case that saves rewrites its file.
        const std::string before = ReadFile(file);
        CModalScript script;
        {
            // The sample's implausible Modbus address is made plausible, so that only the close
            // question is asked.
            CRecordingMessagePresenter quiet;
            if (c.fresh)
            {
                script.OnDialog<QFileDialog>([&](QFileDialog& dialog)
                                             { ChooseFile(dialog, QString::fromStdString(model.string())); });
                Command(ID_FILE_NEW);
            }
            else
                ASSERT_TRUE(m_App->OpenDocumentFile(file));
            // The address is set without SetParametersModified, so the "unmodified" case still
            // closes without a question. The new search then clears the result found while
            // opening.
            ASSERT_TRUE(m_App->GetModel()->SetParameter("17", "/root/MDM/Comm_Modbus/Settings/Modbus_Address",
                                                        "0", "", ""));
            m_App->SearchImplausibleValues(false, false);
            if (c.modify)
                Modify();
        }
        // With an empty answer no step is registered. The close then has to go through without a
        // question, and Done() holds because nothing was left to do.
        if (*c.answer != '\0')
            script.Press(c.answer);
        Command(ID_FILE_CLOSE);
        EXPECT_TRUE(script.Done());
        if (*c.answer != '\0')
        {
            ASSERT_EQ(script.BoxTexts().size(), 1u);
            EXPECT_EQ(script.BoxTexts()[0].rfind(c.question, 0), 0u) << script.BoxTexts()[0];
            // The order of buttons in a message box depends on the platform's style, so the texts
            // are sorted. In byte order "&" comes before "C", and "C" before "D".
            EXPECT_EQ(Sorted(script.BoxButtons()[0]),
                      (std::vector<std::string>{"&Save", "Cancel", "Do&n't Save"}));
            if (c.modify)
            {
                // The question names the file without its folder, unlike the window title, which
                // shows the full path.
                EXPECT_EQ(script.BoxTexts()[0],
                          "Save modifications to \"" + file.filename().string() + "\"?");
            }
        }
        // Closed data may leave no model at all or a model without a device model, so both count
        // as closed.
        EXPECT_EQ(m_App->GetModel() == nullptr || !m_App->GetModel()->HasDeviceModel(), c.closed);
        EXPECT_EQ(ReadFile(file) != before, c.written);
        // Leave no question behind for the next case.
        if (!c.closed)
        {
            script.Press("Do&n't Save");
            Command(ID_FILE_CLOSE);
        }
    }

    // A save that fails asks again: new data (with its implausible address) whose Save As is
    // cancelled, then not saved.
    CModalScript script;
    script.OnDialog<QFileDialog>([&](QFileDialog& dialog)
                                 { ChooseFile(dialog, QString::fromStdString(model.string())); });
    Command(ID_FILE_NEW);
    // The steps follow the order in which the windows open: the question, the warning about the
    // implausible address, the Save As dialog, and the question again because nothing was saved.
    // The file dialog is not a message box, so BoxTexts holds three entries for these four steps.
    script.Press("&Save");
    script.Press("&Yes");
    script.OnDialog<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); });
    script.Press("Do&n't Save");
    Command(ID_FILE_CLOSE);
    EXPECT_TRUE(script.Done()) << script.Left();
    ASSERT_EQ(script.BoxTexts().size(), 3u);
    EXPECT_EQ(script.BoxTexts()[0], "Save new data to a file?");
    EXPECT_EQ(script.BoxTexts()[1].rfind("Warning!\nAt least one parameter is implausible.", 0), 0u);
    EXPECT_EQ(script.BoxTexts()[2], "Save new data to a file?");
    EXPECT_TRUE(m_App->GetModel() == nullptr || !m_App->GetModel()->HasDeviceModel());
}

TEST_F(MainFrameTest, ClosingTheWindowAsksOnceAndCancelKeepsItOpen)
{
    ASSERT_TRUE(Start({"/file:" + CopyOfSample().string()}));
    Modify();
    CQtMessagePresenter presenter([] { return std::string("Omnivel"); });
    CModalScript script;
    // This step returns true without closing the box, so the "Cancel" step registered after it
    // meets the same question. Returning false for another kind of window leaves the step waiting.
    script.Add(
        [&](QWidget* modal)
        {
            if (qobject_cast<QMessageBox*>(modal) == nullptr)
                return false;
            // A second close while the question is open does nothing: no second question.
            EXPECT_TRUE(m_Frame->IsClosing());
            // This close runs inside the outer close(), which is still waiting for the answer.
            // Processing events gives a second question the chance to appear, and the unchanged
            // active modal widget shows that none did.
            m_Frame->close();
            QApplication::processEvents();
            EXPECT_EQ(QApplication::activeModalWidget(), modal);
            return true;
        });
    script.Press("Cancel");
    EXPECT_FALSE(m_Frame->close());
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(script.BoxTexts().size(), 1u);
    EXPECT_TRUE(m_Frame->isVisible());
    // The flag has to be reset after Cancel, otherwise the next close would be ignored like the
    // nested one. The close below, answered with "Do&n't Save", depends on it.
    EXPECT_FALSE(m_Frame->IsClosing());
    EXPECT_NE(m_App->GetModel(), nullptr);

    script.Press("Do&n't Save");
    EXPECT_TRUE(m_Frame->close());
    EXPECT_FALSE(m_Frame->GetPasswordTimer().isActive());
}

TEST_F(MainFrameTest, ThePasswordTimerRelocksOnlyWhenItFiresAndStopsWithTheFrame)
{
    CRegistryChanges changes;
    // The value is written before Start, so the frame finds it whenever it reads the setting. The
    // interval check below shows that 150 is used unchanged as the timer's milliseconds.
    changes.SetDword("Software\\Vok\\Kestrion\\Omnivel\\Settings", "PasswordClearTime", 150);
    ASSERT_TRUE(CRegistryHive::User().Commit(changes, nullptr));
    ASSERT_TRUE(Start());
    CStatusBarPane* access = m_Frame->GetPane(CMainFrame::PANE_ACCESS);

    // The frame's other timers (the activity animation) leave the level unlocked.
    m_Frame->UpdateAccessLevelPane(true);
    EXPECT_TRUE(access->HasImage());
    m_Frame->SetActivityAnimation(0);
    // The wait is twice the 150 ms of the clear time. A relock caused by the animation's timer, or
    // by a password timer that was already running, would have removed the picture by then.
    QTest::qWait(300);
    EXPECT_TRUE(access->HasImage());
    m_Frame->SetActivityAnimation(-1);

    m_Frame->StartPasswordClearTimer();
    EXPECT_TRUE(m_Frame->GetPasswordTimer().isActive());
    EXPECT_EQ(m_Frame->GetPasswordTimer().interval(), 150);
    // The macro runs the event loop while it polls, so the timer can fire. The 3000 ms are an
    // upper limit for slow machines, and the test goes on as soon as the picture is gone.
    QTRY_VERIFY_WITH_TIMEOUT(!access->HasImage(), 3000);
    EXPECT_FALSE(m_Frame->GetPasswordTimer().isActive());

    // A double-click on the pane relocks at once.
    m_Frame->UpdateAccessLevelPane(true);
    QTest::mouseDClick(access, Qt::LeftButton);
    EXPECT_FALSE(access->HasImage());

    // The timer is started again because it stopped after firing. The close then has a running
    // timer to stop.
    m_Frame->StartPasswordClearTimer();
    EXPECT_TRUE(m_Frame->close());
    EXPECT_FALSE(m_Frame->GetPasswordTimer().isActive());
}

TEST_F(MainFrameTest, TheLogoIsPlacedAtTheFirstPaintAndStays)
{
    ASSERT_TRUE(Start());
    m_Frame->resize(900, 600);
    QApplication::processEvents();
    SaveShot(*m_Frame, "main_window_empty");
    // The position is an optional that has a value once the logo was placed, so it is read after
    // the window has been painted for the picture.
    const auto first = m_Frame->GetDocumentArea()->GetLogoPosition();
    ASSERT_TRUE(first.has_value());
    m_Frame->resize(1300, 900);
    QApplication::processEvents();
    // Grabbing renders the window at its new size. Without a paint after the resize, an unchanged
    // position would prove nothing.
    m_Frame->grab();
    EXPECT_EQ(m_Frame->GetDocumentArea()->GetLogoPosition(), first);
    // The background is the frame's grey around the logo.
    const QImage area = m_Frame->GetDocumentArea()->viewport()->grab().toImage();
    // The pixel (2, 2) lies in the corner of the area, away from the logo, so it shows the plain
    // background.
    EXPECT_EQ(area.pixelColor(2, 2), QColor(218, 218, 218));
}

} // namespace
