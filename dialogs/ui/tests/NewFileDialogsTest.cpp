// The dialogs of File New, the device configuration and project engineering in Quarrow, on a
// repository copied from the samples (the other families as empty named files): the sheet's
// pages, the configuration of a new file with its type code, the file saved and read by unzip
// and python; the configuration of a loaded file; the project engineering dialog. Pictures go to
// shots/.
#include "CPeerProcess.h"
#include "DialogsFrameTest.h"
#include "datamodel/CDataModelToHMI.h"
#include "dialogs/ui/CDlgDeviceFamily_Page.h"
#include "dialogs/ui/CDlgDeviceFamily_PropSheet.h"
#include "dialogs/ui/CDlgEditDeviceConfiguration.h"
#include "dialogs/ui/CDlgEditParameter.h"
#include "dialogs/ui/CDlgEditTypeCode.h"
#include "dialogs/ui/CDlgProjectEngineering.h"
#include "platform/StringIds.h"

#include <QtCore/QTimer>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

namespace
{

class NewFileDialogsTest : public DialogsFrameTest
{
};

} // namespace

TEST_F(NewFileDialogsTest, FileNewCreatesTheFileThroughTheSheetAndTheConfiguration)
{
    ASSERT_TRUE(Start());
    FillRepository();
    std::string typeCode;
    bool configured = false;
    m_Script.OnDialog<CDlgDeviceFamily_PropSheet>(
        [&](CDlgDeviceFamily_PropSheet& sheet)
        {
            EXPECT_EQ(sheet.windowTitle().toStdString(), "Create a new Parameter File for Device Family");
            ASSERT_EQ(sheet.GetPages().size(), 4u);
            QListWidget* bar = sheet.GetSideBar();
            EXPECT_EQ(bar->item(1)->text().toStdString(), "Tormalyn");
            EXPECT_EQ(bar->item(2)->text().toStdString(), "Sorrel- / Zu-Line");
            EXPECT_EQ(bar->item(3)->text().toStdString(), "Zu Line V2");
            const char* shots[] = {"new_file_sheet_older", "new_file_sheet_sorrel",
                                   "new_file_sheet_zu_line_v2"};
            for (int page = 1; page < 4; ++page)
            {
                bar->setCurrentRow(page);
                QApplication::processEvents();
                SaveShot(sheet, shots[page - 1]);
            }
            // The Sorrel Line page lists the older Zu line models too.
            EXPECT_EQ(sheet.GetPages()[2]->GetDeviceTypeCombo()->count(), 2);
            bar->setCurrentRow(0);
            QApplication::processEvents();
            QComboBox* combo = sheet.GetActivePage()->GetDeviceTypeCombo();
            ASSERT_EQ(combo->count(), 2);
            EXPECT_EQ(combo->itemText(0).toStdString(), "KSR-F400, Version 1.20");
            combo->setCurrentIndex(0);
            EXPECT_TRUE(sheet.GetOkButton()->isEnabled());
            SaveShot(sheet, "new_file_sheet");
            ClickLater(sheet.GetOkButton());
        });
    m_Script.OnDialog<CDlgEditDeviceConfiguration>(
        [&](CDlgEditDeviceConfiguration& dialog)
        {
            configured = true;
            EXPECT_EQ(dialog.windowTitle().toStdString(), "Create New Parameter File");
            EXPECT_GT(dialog.GetListCtrl()->GetList().GetRowCount(), 2);
            typeCode = dialog.GetTypeCodeField()->text().toStdString();
            EXPECT_FALSE(typeCode.empty());
            EXPECT_TRUE(dialog.findChild<QPushButton*>("ApplyButton")->isEnabled());
            EXPECT_EQ(dialog.findChild<QLineEdit*>("ModelFileField")->text().toStdString(),
                      "KSR-F400_V1.20.dm");
            SaveShot(dialog, "device_configuration_new_file");
            ClickLater(dialog.findChild<QPushButton*>("ApplyButton"));
        });
    // The new data with the model's defaults are plausible: Apply completes the file at once.
    m_Messages.Clear();
    Command(ID_FILE_NEW);
    EXPECT_TRUE(m_Script.Done()) << m_Script.Left();
    EXPECT_TRUE(configured);
    EXPECT_TRUE(m_Messages.Texts().empty());
    ASSERT_NE(m_App->GetModel(), nullptr);
    ASSERT_TRUE(m_App->GetModel()->HasDeviceModel());
    EXPECT_EQ(m_App->GetDataOrigin(), 2);
    EXPECT_EQ(m_App->GetSettings().GetRecentDeviceModelFile(),
              (m_App->GetDeviceModelFolder() / "KSR-F400_V1.20.dm").string());
    EXPECT_FALSE(m_Frame->GetTreeBar()->GetModel().GetTree().nodes.empty());
    EXPECT_EQ(m_App->GetModel()->GetDependencyMode(), 0);
    EXPECT_TRUE(m_App->GetCommandState().transferAllRequired);

    // Saved as a file, which unzip and python read on their own.
    const std::filesystem::path file = SaveAs("new.KsnPara");
    ASSERT_TRUE(std::filesystem::exists(file));
    int code = 0;
    const std::string unzip = RunCommand("unzip -t '" + file.string() + "'", code);
    EXPECT_EQ(code, 0) << unzip;
    const std::string python =
        RunCommand(std::string(KESTRION_PYTHON3) +
                       " -c \"import sys, zipfile, xml.etree.ElementTree as ET\n"
                       "z = zipfile.ZipFile(sys.argv[1])\n"
                       "for n in z.namelist():\n"
                       "    d = z.read(n)\n"
                       "    if d.lstrip().startswith(b'<?xml') and b'device=' in d[:400]:\n"
                       "        r = ET.fromstring(d)\n"
                       "        print(r.get('device'), r.get('versionContent'))\n"
                       "        break\n\" '" +
                       file.string() + "'",
                   code);
    EXPECT_EQ(code, 0) << python;
    EXPECT_EQ(python, "KSR-F400 1.20\n");
}

TEST_F(NewFileDialogsTest, CancelInTheConfigurationLeavesTheSheetOpenWithoutData)
{
    ASSERT_TRUE(Start());
    FillRepository();
    std::filesystem::remove(m_ZuLineModel);
    bool stillOpen = false;
    m_Script.OnDialog<CDlgDeviceFamily_PropSheet>([](CDlgDeviceFamily_PropSheet& sheet)
                                                  { ClickLater(sheet.GetOkButton()); });
    m_Script.OnDialog<CDlgEditDeviceConfiguration>(
        [](CDlgEditDeviceConfiguration& dialog)
        { ClickLater(dialog.findChild<QPushButton*>("CancelButton")); });
    m_Script.OnDialog<CDlgDeviceFamily_PropSheet>(
        [&](CDlgDeviceFamily_PropSheet& sheet)
        {
            stillOpen = sheet.isVisible();
            EXPECT_TRUE(m_App->GetModel() == nullptr || !m_App->GetModel()->HasDeviceModel());
            // A family without models disables OK.
            sheet.GetSideBar()->setCurrentRow(3);
            QApplication::processEvents();
            EXPECT_FALSE(sheet.GetOkButton()->isEnabled());
            SaveShot(sheet, "new_file_sheet_empty_family");
            sheet.reject();
        });
    Command(ID_FILE_NEW);
    EXPECT_TRUE(m_Script.Done()) << m_Script.Left();
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(m_App->GetModel() == nullptr || !m_App->GetModel()->HasDeviceModel());
}

TEST_F(NewFileDialogsTest, ModifyConfigurationTypeCodeAndPutBack)
{
    const std::filesystem::path file = CopyOfSample();
    ASSERT_TRUE(Start({"/file:" + file.string()}));
    CDataModelToHMI& model = *m_App->GetModel();
    const std::string initial = model.GetTypeCode();
    m_Messages.Clear();
    std::string entered;
    m_Script.OnDialog<CDlgEditDeviceConfiguration>(
        [&](CDlgEditDeviceConfiguration& dialog)
        {
            EXPECT_EQ(dialog.windowTitle().toStdString(), "Modify Device Configuration");
            EXPECT_FALSE(dialog.findChild<QPushButton*>("ApplyButton")->isEnabled());
            SaveShot(dialog, "device_configuration_modify");
            ClickLater(dialog.findChild<QPushButton*>("TypeCodeButton"));
        });
    m_Script.OnDialog<CDlgEditTypeCode>(
        [&](CDlgEditTypeCode& dialog)
        {
            EXPECT_EQ(dialog.GetEnteredTypeCode(), initial);
            SaveShot(dialog, "direct_type_code");
            // A code no position knows: string 433, the dialog stays.
            QLineEdit* field = dialog.GetField();
            field->setFocus();
            field->home(false);
            field->end(true);
            QTest::keyClicks(field, "ZZZZZZZZZZZZZZZZ");
            entered = dialog.GetEnteredTypeCode();
            QTimer::singleShot(0, &dialog,
                               [&dialog]
                               {
                                   dialog.findChild<QPushButton*>("OkButton")->click();
                                   QTimer::singleShot(0, &dialog, [&dialog] { dialog.reject(); });
                               });
        });
    m_Script.OnDialog<CDlgEditDeviceConfiguration>(
        [&](CDlgEditDeviceConfiguration& dialog)
        { ClickLater(dialog.findChild<QPushButton*>("CancelButton")); });
    Command(ID_EDIT_DEVICE_CONFIGURATION);
    EXPECT_TRUE(m_Script.Done()) << m_Script.Left();
    // Cancel puts the recorded values back; the sample's implausible Modbus address has the tree
    // rebuilt and checked again, which warns.
    ASSERT_EQ(m_Messages.Texts().size(), 2u);
    EXPECT_EQ(m_Messages.Texts()[0], "Invalid Typecode for this Device!");
    EXPECT_EQ(m_Messages.Texts()[1],
              "Warning!\nAt least one parameter discrepancy found after checking settings.");
    EXPECT_EQ(entered.rfind(model.GetDevice(), 0), 0u) << entered;
    EXPECT_EQ(model.GetTypeCode(), initial);
}

TEST_F(NewFileDialogsTest, ReceivedDataAreNotEditable)
{
    const std::filesystem::path file = CopyOfSample();
    ASSERT_TRUE(Start({"/file:" + file.string()}));
    m_App->SetDataOrigin(1);
    m_Script.OnDialog<CDlgEditDeviceConfiguration>(
        [&](CDlgEditDeviceConfiguration& dialog)
        {
            EXPECT_EQ(dialog.findChild<QLabel*>("NoteText")->text().toStdString(),
                      "Device configuration from a connected device is not editable!");
            EXPECT_FALSE(dialog.findChild<QPushButton*>("EditButton")->isEnabled());
            EXPECT_FALSE(dialog.findChild<QPushButton*>("TypeCodeButton")->isEnabled());
            // A double click edits nothing.
            CDeviceDataListCtrl* list = dialog.GetListCtrl();
            const QModelIndex index = list->model()->index(0, 1);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                               list->visualRect(index).center());
            QApplication::processEvents();
            SaveShot(dialog, "device_configuration_received");
            ClickLater(dialog.findChild<QPushButton*>("CancelButton"));
        });
    Command(ID_EDIT_DEVICE_CONFIGURATION);
    EXPECT_TRUE(m_Script.Done()) << m_Script.Left();
}

TEST_F(NewFileDialogsTest, ProjectEngineeringAppliesOrPutsBack)
{
    const std::filesystem::path file = CopyOfSample();
    ASSERT_TRUE(Start({"/file:" + file.string()}));
    const int item = FindItem(
        {"Protection - Protection functions and parameter sets", "Parameter set 1", "I> - ANSI 50/51"});
    ASSERT_GE(item, 0);
    Tree().setCurrentIndex(m_Frame->GetTreeBar()->GetModel().IndexOfNode(item));
    Tree().SetCurrentItem(item);
    std::string before;
    std::string shown;
    std::vector<std::string> opened;
    int row = -1;
    for (const MessageAnswer answer : {MessageAnswer::no, MessageAnswer::yes})
    {
        m_Script.OnDialog<CDlgProjectEngineering>(
            [&](CDlgProjectEngineering& dialog)
            {
                EXPECT_FALSE(dialog.GetApplyButton()->isEnabled());
                EXPECT_NE(dialog.windowTitle().toStdString().find("I> - ANSI 50/51"), std::string::npos)
                    << dialog.windowTitle().toStdString();
                CDeviceDataList& list = dialog.GetListCtrl()->GetList();
                for (int r = 0; r < list.GetRowCount(); ++r)
                    if (list.GetCell(r, 0).text == "I> time multiplier")
                        row = r;
                ASSERT_GE(row, 0);
                before = list.GetCell(row, 1).text;
                opened.push_back(before);
                dialog.GetListCtrl()->SelectRow(row);
                // The dialog's own context menu: the row's edit as default, print; no service
                // information outside its mode.
                QMenu menu;
                dialog.FillContextMenu(menu);
                QStringList texts;
                for (const QAction* action : menu.actions())
                    texts << (action->isSeparator() ? QString("-") : action->text());
                EXPECT_EQ(texts.join('|').toStdString(), "&Edit Value \"I> time multiplier\"...|-|&Print...");
                ASSERT_NE(menu.defaultAction(), nullptr);
                EXPECT_EQ(menu.defaultAction()->data().toUInt(), ID_PROJECT_MODIFY_PARAMETERS);
                // The menu key opens that menu, not the value list's.
                QString shownMenu;
                QTimer::singleShot(100,
                                   [&shownMenu]
                                   {
                                       if (QWidget* popup = QApplication::activePopupWidget())
                                       {
                                           shownMenu = popup->objectName();
                                           popup->close();
                                       }
                                   });
                QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                      dialog.GetListCtrl()->mapToGlobal(QPoint(5, 5)));
                QApplication::sendEvent(dialog.GetListCtrl(), &key);
                EXPECT_EQ(shownMenu.toStdString(), "ProjectEngineeringMenu");
                SaveShot(dialog, "project_engineering");
                ClickLater(dialog.findChild<QPushButton*>("EditButton"));
            });
        m_Script.OnDialog<CDlgEditParameter>(
            [](CDlgEditParameter& dialog)
            {
                auto* edit = dialog.findChild<QLineEdit*>("NumericEdit");
                ASSERT_NE(edit, nullptr);
                edit->setText("0.75");
                ClickLater(dialog.findChild<QPushButton*>("OkButton"));
            });
        // The edit dialog's OK may let events through before the dialog takes up its edit: the step
        // waits for Apply (an unanswered window fails the test after 5 s).
        m_Script.Add(
            [&](QWidget* modal)
            {
                auto* dialog = dynamic_cast<CDlgProjectEngineering*>(modal);
                if (dialog == nullptr || !dialog->GetApplyButton()->isEnabled())
                    return false;
                shown = dialog->GetListCtrl()->GetList().GetCell(row, 1).text;
                ClickLater(dialog->GetApplyButton());
                return true;
            });
        m_Messages.Clear();
        m_Messages.QueueAnswer(answer);
        m_App->ShowProjectEngineeringDialog();
        EXPECT_TRUE(m_Script.Done()) << m_Script.Left();
        EXPECT_NE(shown, before);
        ASSERT_FALSE(m_Messages.Texts().empty());
        EXPECT_EQ(m_Messages.Texts().front(), "At least one project engineering parameters was "
                                              "modified.\n\nDo you want to apply this modification?");
    }
    // No put the value back: the second run opened with the first one's value.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], opened[1]);
}
