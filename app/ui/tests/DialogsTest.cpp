// The program information, properties, language and progress windows, and the message boxes.
#include "UiTestSupport.h"
#include "app/CLanguageDllManager.h"
#include "app/ui/CAboutDlg.h"
#include "app/ui/CCustomToolTipCtrl.h"
#include "app/ui/CDlgProgress.h"
#include "app/ui/CDlgProperties.h"
#include "app/ui/CLanguageSelectionDlg.h"
#include "app/ui/CTransferAnimation.h"
#include "platform/Registry.h"
#include "platform/StringIds.h"

#include <QtTest/QTest>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

namespace
{

// Builds each dialog on a started program and reads its widgets, mostly without a person's path
// through the menus. Two presenters decide what becomes of a message: CQtMessagePresenter shows a
// real box, which a CModalScript must answer, while CRecordingMessagePresenter keeps the text and
// replies with queued answers. Either way the answers are prepared before the action, because a
// modal window holds up the test until it is closed. The last test needs no program at all and
// checks the real boxes themselves.
class DialogsTest : public FrameTest
{
protected:
    // A label without a field gives a text of its own, so a missing row fails the comparison
    // instead of passing for an empty field or ending in a null pointer.
    std::string Field(const CDlgProperties& dialog, const char* label) const
    {
        const QLineEdit* field = dialog.GetField(label);
        return field != nullptr ? field->text().toStdString() : std::string("<no field>");
    }
};

TEST_F(DialogsTest, ProgramInformationShowsNameReleaseNoticeAndPictures)
{
    ASSERT_TRUE(Start());
    CAboutDlg dialog(*m_App, m_Frame.get());
    EXPECT_EQ(dialog.windowTitle(), "Program Information");
    EXPECT_EQ(dialog.GetNameLabel()->text(), "Omnivel");
    // Release and build are written out, so this line has to change together with the program's
    // version.
    EXPECT_EQ(dialog.GetReleaseEdit()->text(), "Release 5.70 (Build 64017)");
    EXPECT_TRUE(dialog.GetReleaseEdit()->isReadOnly());
    EXPECT_EQ(dialog.GetLegalLabel()->text(), "Copyright (C) Vantrel Vok");
    EXPECT_FALSE(dialog.GetIconLabel()->pixmap().isNull());
    EXPECT_FALSE(dialog.GetPictureLabel()->pixmap().isNull());
    EXPECT_EQ(dialog.GetHelpButton()->text(), "&Software Service...");
    // Asks the tooltip for its content directly, so no mouse has to hover over the button.
    EXPECT_EQ(dialog.GetToolTip()->OnShow(dialog.GetOkButton()).description, "Close this dialog");
    EXPECT_EQ(dialog.GetToolTip()->OnShow(dialog.GetHelpButton()).title, "Software Service");
    dialog.show();
    QApplication::processEvents();
    SaveShot(dialog, "about");
}

TEST_F(DialogsTest, PropertiesWithoutDataReadUnknown)
{
    ASSERT_TRUE(Start());
    CDlgProperties dialog(*m_App, m_Frame.get());
    // The file name and the two times read "(unknown)" in brackets, while the rows from the device
    // data read "unknown" without them.
    EXPECT_EQ(Field(dialog, "Parameter Filename:"), "(unknown)");
    EXPECT_EQ(Field(dialog, "Created:"), "(unknown)");
    EXPECT_EQ(Field(dialog, "Last modified:"), "(unknown)");
    EXPECT_EQ(Field(dialog, "Parameter Data Origin:"), "unknown");
    EXPECT_EQ(Field(dialog, "Device Type:"), "unknown");
    EXPECT_EQ(Field(dialog, "Typecode:"), "unknown");
    EXPECT_EQ(Field(dialog, "Version:"), "unknown");
    EXPECT_EQ(Field(dialog, "Device Model Filename:"), "");
    EXPECT_FALSE(Field(dialog, "Working Folder:").empty());
}

TEST_F(DialogsTest, PropertiesOfTheSampleAndTheyChangeNothing)
{
    // A copy gives the test a path of its own to compare and leaves the sample itself alone.
    const std::filesystem::path file = CopyOfSample();
    ASSERT_TRUE(Start({"/file:" + file.string()}));
    {
        // The block destroys the dialog before the commands below replace the data it was built
        // from.
        CDlgProperties dialog(*m_App, m_Frame.get());
        EXPECT_EQ(Field(dialog, "Parameter Filename:"), file.string());
        EXPECT_EQ(Field(dialog, "Parameter Data Origin:"), "Originally loaded from file");
        EXPECT_EQ(Field(dialog, "Device Type:"), "KSR-F400");
        EXPECT_EQ(Field(dialog, "Version:"), "1.20");
        EXPECT_EQ(Field(dialog, "Typecode:"), "KSR-F400A1VA0R");
        EXPECT_FALSE(Field(dialog, "Created:").empty());
        EXPECT_FALSE(Field(dialog, "Last modified:").empty());
        // The container carries its own model: there is no model file to name.
        EXPECT_EQ(Field(dialog, "Device Model Filename:"), "");
        dialog.resize(720, dialog.sizeHint().height());
        dialog.show();
        QApplication::processEvents();
        SaveShot(dialog, "properties");
    }

    // New data of a model file names it; once the data is closed the field is empty, and opening
    // the dialog leaves the service's model file as it was.
    const std::filesystem::path model =
        std::filesystem::path(KESTRION_SOURCE_DIR) / "samples/devicemodels/KSR-F400_V1.20.dm";
    CRecordingMessagePresenter messages;
    // Answers the question about the data still open, so that the command goes on without saving
    // it.
    messages.QueueAnswer(MessageAnswer::no);
    CModalScript script;
    script.OnDialog<QFileDialog>([&](QFileDialog& dialog)
                                 { ChooseFile(dialog, QString::fromStdString(model.string())); });
    Command(ID_FILE_NEW);
    // The command returns after its file dialog is closed, so the new data is in place once the
    // script is done.
    ASSERT_TRUE(script.Done());
    {
        CDlgProperties dialog(*m_App, m_Frame.get());
        EXPECT_EQ(Field(dialog, "Device Model Filename:"), "KSR-F400_V1.20.dm");
        // New data was neither loaded from a file nor received, so its origin stays unknown
        // although its model file has a name.
        EXPECT_EQ(Field(dialog, "Parameter Data Origin:"), "unknown");
    }
    messages.QueueAnswer(MessageAnswer::no);
    Command(ID_FILE_CLOSE);
    // Taken after the close and before the dialog opens, so the comparison at the end sees just
    // what showing and accepting the dialog did.
    const std::filesystem::path stored = m_App->GetParameterfileUtilities().GetDeviceModelFile();
    {
        CDlgProperties dialog(*m_App, m_Frame.get());
        EXPECT_EQ(Field(dialog, "Device Model Filename:"), "");
        dialog.show();
        QApplication::processEvents();
        dialog.accept();
    }
    EXPECT_EQ(m_App->GetParameterfileUtilities().GetDeviceModelFile(), stored);
}

TEST_F(DialogsTest, LanguageSelectionStoresTheChoiceForTheNextStart)
{
    ASSERT_TRUE(Start());
    // A real presenter, because the restart message has to appear as a box that the script can
    // press.
    CQtMessagePresenter presenter([] { return std::string("Omnivel"); });
    CLanguageSelectionDlg dialog(*m_App, m_Frame.get());
    EXPECT_EQ(dialog.windowTitle(), "Select Application Language");
    // The German library of this build lies beside the test program.
    ASSERT_EQ(dialog.GetList()->count(), 1);
    EXPECT_EQ(dialog.GetList()->item(0)->text(), "German");
    // Nothing is selected at first, so there is no language to store; OK becomes available with
    // the first selection.
    EXPECT_FALSE(dialog.GetOkButton()->isEnabled());
    EXPECT_EQ(dialog.GetToolTip()->OnShow(dialog.GetOkButton()).description,
              "Apply modification and close dialog");
    EXPECT_EQ(dialog.GetToolTip()->OnShow(dialog.GetCancelButton()).description, "Close this dialog");
    dialog.show();
    dialog.GetList()->setCurrentRow(0);
    EXPECT_TRUE(dialog.GetOkButton()->isEnabled());
    QApplication::processEvents();
    SaveShot(dialog, "language");

    CModalScript script;
    // Queued ahead, because click returns only after the message box has been closed.
    script.Press("OK");
    dialog.GetOkButton()->click();
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(script.BoxTexts(),
              (std::vector<std::string>{"Language will be changed after restart of the application."}));
    EXPECT_EQ(m_App->GetLanguageManager()->GetStoredLanguage(), "DEU");

    // The same language again: stored, no message.
    CLanguageSelectionDlg again(*m_App, m_Frame.get());
    again.show();
    again.GetList()->setCurrentRow(0);
    // From here messages go to this recorder, so an unexpected one shows up in its list instead of
    // holding up the test in a box.
    CRecordingMessagePresenter messages;
    again.GetOkButton()->click();
    EXPECT_TRUE(messages.Texts().empty());

    // Cancel stores nothing.
    m_App->GetLanguageManager()->StoreLanguage(0);
    CLanguageSelectionDlg cancelled(*m_App, m_Frame.get());
    cancelled.show();
    cancelled.GetList()->setCurrentRow(0);
    cancelled.GetCancelButton()->click();
    // The stored choice was reset before this dialog was opened. With DEU still stored from above,
    // a Cancel that stored German again would go unnoticed.
    EXPECT_EQ(m_App->GetLanguageManager()->GetStoredLanguage(), "");
}

TEST_F(DialogsTest, TheLanguageCommandNeedsALibrary)
{
    ASSERT_TRUE(Start());
    m_Frame->UpdateCommandUI();
    // Relies on the German library beside the test program, the same one that the selection dialog
    // lists.
    EXPECT_TRUE(m_Frame->GetAction(ID_LANGUAGE)->isEnabled());
}

TEST_F(DialogsTest, ProgressWindowWithBarAndCancelOrWithoutEither)
{
    ASSERT_TRUE(Start());
    std::unique_ptr<CProgressDialog> progress = m_Frame->CreateProgressDialog(
        "Receive Data from Device", "Receive all Parameters...", CProgressDialog::ANIMATION_RECEIVE);
    // The frame hands out the base class, which has no access to the widgets, so the test needs
    // the dialog type behind it.
    auto* dialog = dynamic_cast<CDlgProgress*>(progress.get());
    ASSERT_NE(dialog, nullptr);
    // The flag and the argument of CreateDialog have the same value in both halves of the test:
    // true for both gives bar and Cancel, false for both gives neither.
    progress->SetParamFlag(true);
    progress->CreateDialog(true);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->windowTitle(), "Receive Data from Device");
    EXPECT_TRUE(dialog->GetProgressBar()->isVisible());
    EXPECT_TRUE(dialog->GetCancelButton()->isVisible());
    EXPECT_EQ(dialog->GetAnimation()->GetAnimation(), CProgressDialog::ANIMATION_RECEIVE);
    progress->SetPos(40);
    EXPECT_EQ(dialog->GetProgressBar()->value(), 40);
    // Positions above the end are held at 100, and the bar may move back afterwards, as the return
    // to 40 shows.
    progress->SetPos(130);
    EXPECT_EQ(dialog->GetProgressBar()->value(), 100);
    progress->SetPos(40);
    // Gives the animation time to run before the picture is taken.
    QTest::qWait(150);
    SaveShot(*dialog, "progress");
    EXPECT_FALSE(progress->IsCancelled());
    dialog->GetCancelButton()->click();
    // Cancel is not reported by a callback: whoever runs the transfer has to ask IsCancelled.
    EXPECT_TRUE(progress->IsCancelled());
    // This destroys the window that dialog points to, so dialog must not be used until it is set
    // again below.
    progress.reset();

    // Sending, without bar and Cancel; Escape then does not cancel.
    progress = m_Frame->CreateProgressDialog("Transfer", "Sending", CProgressDialog::ANIMATION_SEND);
    dialog = dynamic_cast<CDlgProgress*>(progress.get());
    progress->SetParamFlag(false);
    progress->CreateDialog(false);
    EXPECT_FALSE(dialog->GetProgressBar()->isVisible());
    EXPECT_FALSE(dialog->GetCancelButton()->isVisible());
    // Escape would close an ordinary dialog. Here it must neither close the window nor set the
    // cancel flag, since this transfer offers no way to stop it.
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_FALSE(progress->IsCancelled());
    EXPECT_TRUE(dialog->isVisible());
    SaveShot(*dialog, "progress_send");
    // An animation of 0 keeps the default one.
    EXPECT_EQ(CDlgProgress("c", "m", 0).GetAnimation()->GetAnimation(), CProgressDialog::ANIMATION_RECEIVE);
}

TEST(MessagePresenter, ShowsTextCaptionIconAndTheQuestionsOwnButtons)
{
    CQtMessagePresenter presenter([] { return std::string("Omnivel"); });
    CModalScript script;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Reads the box and returns true without closing it, so that the Press step queued next finds
    // the same box still open. The captured values are compared after ShowMessage has returned.
    script.Add(
        [&](QWidget* modal)
        {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (box == nullptr)
                return false;
            caption = box->windowTitle();
            icon = box->icon();
            return true;
        });
    script.Press("Do&n't Save");
    dt_message message;
    message.text = "Save new data to a file?";
    message.buttons = MessageButtons::yes_no_cancel;
    message.icon = MessageIcon::question;
    // The texts stand in the order yes, no, cancel, so pressing the second one must come back as
    // MessageAnswer::no, whatever its wording.
    message.buttonTexts = {"&Save", "Do&n't Save", "Cancel"};
    EXPECT_EQ(ShowMessage(message), MessageAnswer::no);
    EXPECT_EQ(caption, "Omnivel");
    EXPECT_EQ(icon, QMessageBox::Question);
    // Sorted, because the platform's style decides the order in which the buttons are laid out. In
    // the expected list "&" comes before the letters.
    EXPECT_EQ(Sorted(script.BoxButtons()[0]), (std::vector<std::string>{"&Save", "Cancel", "Do&n't Save"}));

    // Escape answers Cancel where there is one.
    script.Add(
        [](QWidget* modal)
        {
            if (qobject_cast<QMessageBox*>(modal) == nullptr)
                return false;
            QTest::keyClick(modal, Qt::Key_Escape);
            return true;
        });
    EXPECT_EQ(ShowMessage("Continue?", MessageButtons::ok_cancel, MessageIcon::warning),
              MessageAnswer::cancel);
    script.Press("&Yes");
    EXPECT_EQ(ShowMessage("Sure?", MessageButtons::yes_no), MessageAnswer::yes);
    // Each queued step must have been used, so a box that never appeared is noticed too.
    EXPECT_TRUE(script.Done());
}

} // namespace
