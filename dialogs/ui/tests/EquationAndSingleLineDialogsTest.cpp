// The logic equation editor on a model with one equation and the single-line diagram value dialog
// on the sample relay with its page files, each on the list and application fakes of the plain
// tests: the drawing as gate, inputs, inverters, delays and reset change; OK's writes; the
// equation a model cannot give; the page chosen, its differences, Apply. Pictures go to shots/.
#include "CRecordingMessagePresenter.h"
#include "DialogsFixture.h"
#include "EquationFixture.h"
#include "SampleParameterDocument.h"
#include "TempFolder.h"
#include "WindowTestSupport.h"
#include "app/ui/CUiResources.h"
#include "containers/CGenericContainer.h"
#include "dialogs/ui/CDlgEditFileParameter.h"
#include "dialogs/ui/CDlgLogicEquationEditor.h"
#include "dialogs/ui/CDlgSwitchgearDifferences.h"
#include "dialogs/ui/CMyNumEdit.h"

#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace DialogsFixture;

namespace
{

const std::string SINGLE_LINE = std::string(KESTRION_SOURCE_DIR) + "/samples/singleline/";

class CPageHost : public CSingleLineHost
{
public:
    CDataModelToHMI* GetModel() const override { return model; }
    bool GetSLVP(std::string& name, std::string& text) override
    {
        name = "KSR-F400_Feeder";
        text = ReadFile(SINGLE_LINE + "KSR-F400_Feeder.slvp");
        return true;
    }
    void SetEditedSLVP(std::string_view name, std::string_view text) override
    {
        editedName = name;
        editedText = text;
    }
    void SetParametersModified() override { ++modified; }

    CDataModelToHMI* model = nullptr;
    std::string editedName;
    std::string editedText;
    int modified = 0;
};

class DialogWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override { CUiResources::Init(); }
};

} // namespace

TEST_F(DialogWindowsTest, EquationDrawingFollowsTheControlsAndOkWrites)
{
    CDataModelToHMI model;
    ASSERT_TRUE(Load(model, EquationFixture::Model()));
    CFakeValueList list(model, std::string(EquationFixture::NODE));
    CFakeEditHost host;
    const std::string node = model.GetMenuTreeRoot() + "/" + std::string(EquationFixture::NODE);
    CDlgLogicEquationEditor dialog(list, host, node, "Logic equation 1");
    ASSERT_TRUE(dialog.IsReady());
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Visual Logic Editor: Logic equation 1");
    dialog.show();
    QApplication::processEvents();
    // AND of inputs 1 and 2, input 2 inverted, no delay, no reset.
    dt_equation_drawing d = dialog.GetDrawing();
    EXPECT_EQ(d.gateSymbol, CLogicEquationLogic::ICON_AND);
    EXPECT_EQ(d.markerText[2], "1");
    EXPECT_FALSE(d.timerActive);
    EXPECT_FALSE(d.latchActive);
    EXPECT_FALSE(dialog.GetCheckBox(EQ_INVERTER3)->isEnabled());
    EXPECT_FALSE(dialog.GetCheckBox(EQ_SET_INVERTER)->isEnabled());
    SaveShot(dialog, "logic_equation_and");

    dialog.GetCombo(EQ_GATE)->setCurrentIndex(3);
    dialog.GetCombo(EQ_INPUT3)->setCurrentIndex(3);
    dialog.GetCombo(EQ_RESET)->setCurrentIndex(3);
    dialog.GetCheckBox(EQ_INVERTER3)->setChecked(true);
    dialog.GetCheckBox(EQ_RESET_INVERTER)->setChecked(true);
    CMyNumEdit* on = dialog.GetDelayEdit(EQ_DELAY_ON);
    on->setFocus();
    on->selectAll();
    QTest::keyClicks(on, ".5");
    QApplication::processEvents();
    d = dialog.GetDrawing();
    EXPECT_EQ(d.gateSymbol, CLogicEquationLogic::ICON_OR);
    EXPECT_EQ(d.gateOutput, CLogicEquationLogic::ICON_NEGATION);
    EXPECT_EQ(d.markerText[3], "0");
    EXPECT_TRUE(d.timerActive);
    EXPECT_TRUE(d.latchActive);
    EXPECT_TRUE(dialog.GetCheckBox(EQ_SET_INVERTER)->isEnabled());
    SaveShot(dialog, "logic_equation_nor_timer_latch");

    CRecordingMessagePresenter messages;
    dialog.GetOkButton()->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.GetLogic().GetWrittenFields(),
              (std::vector<int>{EQ_GATE, EQ_INPUT3, EQ_INVERTER3, EQ_RESET, EQ_RESET_INVERTER, EQ_DELAY_ON}));
    EXPECT_EQ(host.modifiedMarks, 1);
    std::string value;
    const std::string equation = dialog.GetLogic().Field(EQ_GATE).path;
    model.GetParameterValue(equation.substr(0, equation.rfind('/')) + "/TimerDelayON", true, value, "0");
    EXPECT_EQ(value, "0.5");
}

TEST_F(DialogWindowsTest, AnEquationTheModelCannotGiveIsRefused)
{
    CDataModelToHMI model;
    ASSERT_TRUE(Load(model, EquationFixture::Model(R"(type="float" min="0.00" max="60.00")", "", false)));
    CFakeValueList list(model, std::string(EquationFixture::NODE));
    CFakeEditHost host;
    CRecordingMessagePresenter messages;
    CDlgLogicEquationEditor dialog(list, host, model.GetMenuTreeRoot() + "/Logic", "Logic");
    EXPECT_FALSE(dialog.IsReady());
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    ASSERT_EQ(messages.Texts().size(), 1u);
    EXPECT_EQ(messages.Texts()[0].rfind("Unable to use the Visual Logic Equation Editor!", 0), 0u);
}

TEST_F(DialogWindowsTest, SingleLinePageChosenComparedAndApplied)
{
    const std::string text = SampleParameterDocument::ReadSample("KSR-F400_V1.20.dm");
    CDataModelToHMI model;
    dt_load_result result;
    ASSERT_TRUE(model.LoadDeviceModel(text, result)) << result.text;
    std::string device;
    ASSERT_EQ(model.LoadParameterFile(SampleParameterDocument::BuildText(text), device).code,
              LoadCode::document_of_device);
    model.LoadLanguageModel(text);
    CPageHost host;
    host.model = &model;
    CFakeValueList list(model, "");
    dt_parameter_info row;
    row.valuePath = "/root/MDM/Dev/Settings/SlvpFile";
    row.defaultValue = "KSR-F400_Feeder";
    list.rows = {row};
    list.selected = 0;

    CDlgEditFileParameter dialog(nullptr, host, list, true, 7);
    dialog.show();
    QApplication::processEvents();
    EXPECT_FALSE(dialog.GetApplyButton()->isEnabled());
    EXPECT_EQ(dialog.GetSwitchgearRows()->rowCount(), 3);
    EXPECT_TRUE(dialog.GetPreviewButton()->text().isEmpty());
    EXPECT_FALSE(dialog.GetPreviewButton()->icon().isNull());
    SaveShot(dialog, "single_line_current");

    // A page file without "Slvp.xml": the container's message, Apply stays off.
    CTempFolder folder("single-line-window");
    WriteFile(folder.Get() / "plain.KsnPage", "not a container");
    dialog.SelectFile(folder.Get() / "plain.KsnPage");
    EXPECT_FALSE(dialog.GetApplyButton()->isEnabled());
    EXPECT_EQ(dialog.GetPreviewButton()->text().toStdString(), "No Preview available");
    EXPECT_NE(dialog.GetErrorField()->toPlainText().toStdString().find("Generic Container"),
              std::string::npos);
    SaveShot(dialog, "single_line_invalid_file");

    // Q8 of another type: the differences dialog opens.
    bool differences = false;
    CModalScript script;
    script.OnDialog<CDlgSwitchgearDifferences>(
        [&](CDlgSwitchgearDifferences& shown)
        {
            differences = true;
            EXPECT_EQ(shown.GetRows()->rowCount(), 3);
            EXPECT_EQ(shown.GetRows()->item(2, 2)->text().toStdString(), "Disconnector");
            EXPECT_EQ(shown.GetRows()->item(2, 4)->text().toStdString(), "Earthing switch");
            SaveShot(shown, "switchgear_differences");
            shown.accept();
        });
    dialog.SelectFile(SINGLE_LINE + "KSR-F400_Feeder_Q8Disconnector.KsnPage");
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(differences);
    EXPECT_TRUE(dialog.GetApplyButton()->isEnabled());
    SaveShot(dialog, "single_line_chosen");

    CRecordingMessagePresenter messages;
    messages.QueueAnswer(MessageAnswer::yes);
    dialog.GetApplyButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(host.editedName, "KSR-F400_Feeder_Q8Disconnector");
    // The stored page is the container's entry, byte for byte.
    CGenericContainer container;
    ASSERT_TRUE(container.OpenContainer(SINGLE_LINE + "KSR-F400_Feeder_Q8Disconnector.KsnPage"));
    std::string entry;
    ASSERT_TRUE(container.GetFileData("Slvp.xml", entry));
    EXPECT_EQ(host.editedText, entry);
    EXPECT_EQ(list.rows[0].value, "KSR-F400_Feeder");
}
