/*
 * Drives CRecordedValuesEdit through fakes and compares what it returns, what it asked of the host
 * and how many questions it showed. The first test is a table over the three modes, with scripted
 * message and plausibility answers queued before the dialog opens and the host's call log compared
 * afterwards. The others check when Apply and editing are enabled, the layout arithmetic of
 * FitToList and the entries of the project popup menu. The expected call lists are
 * order-sensitive, so a reordering inside the dialog shows up as a failure.
 */
#include "dialogs/CRecordedValuesEdit.h"

#include "CFakeNewFileHost.h"
#include "CRecordingMessagePresenter.h"
#include "DialogsFixture.h"
#include "platform/StringIds.h"

#include <gtest/gtest.h>

namespace
{

using Mode = CRecordedValuesEdit::Mode;
using Result = CRecordedValuesEdit::Result;

// One row of the table. The rows are filled by position, so a new or moved field means touching
// every row.
struct Case
{
    const char* name;
    Mode mode;
    bool apply; // else Cancel
    // Queued in this order before the dialog opens. The number of questions shown is checked
    // separately through the questions field.
    std::vector<MessageAnswer> answers;
    // Handed to the host as its scripted plausibility answers. {true, false} stands for values
    // that are implausible at first and plausible after completing, so that row expects the
    // completing calls but no question.
    std::vector<bool> implausible;
    bool fileConfirmed;
    Result result;
    std::vector<std::string> calls;
    std::size_t questions;
};

} // namespace

TEST(RecordedValuesEdit, ApplyAndRestorePerMode)
{
    // The calls expected when missing values are completed. The project rows that close the lists
    // expect "search 10" in place of "search 11", so they spell their list out.
    const std::vector<std::string> complete = {"close all", "tree", "search 11"};
    // Takes the first list by value so that it can append to its own copy: {"restore"} with
    // complete gives "restore", "close all", "tree", "search 11".
    auto with = [](std::vector<std::string> first, const std::vector<std::string>& more)
    {
        first.insert(first.end(), more.begin(), more.end());
        return first;
    };
    // In the new file rows the answers yes, no and cancel stand for Abort, Retry and Ignore: the
    // first two expect the dialog to stay, the last lets it close with ok. Cancelling a new file
    // expects "release", while the other modes expect "restore".
    const Case cases[] = {
        {"new file, plausible", Mode::newFile, true, {}, {false}, false, Result::ok, {}, 0},
        {"new file, mended by completing",
         Mode::newFile,
         true,
         {},
         {true, false},
         false,
         Result::ok,
         complete,
         0},
        {"new file, Ignore",
         Mode::newFile,
         true,
         {MessageAnswer::cancel},
         {true, true},
         false,
         Result::ok,
         complete,
         1},
        {"new file, Retry",
         Mode::newFile,
         true,
         {MessageAnswer::no},
         {true, true},
         false,
         Result::stay,
         complete,
         1},
        {"new file, Abort",
         Mode::newFile,
         true,
         {MessageAnswer::yes},
         {true, true},
         false,
         Result::stay,
         complete,
         1},
        {"new file, Cancel", Mode::newFile, false, {}, {}, false, Result::cancel, {"release"}, 0},
        {"modify, Yes",
         Mode::modify,
         true,
         {MessageAnswer::yes},
         {},
         false,
         Result::ok,
         with({"transfer all"}, complete),
         1},
        {"modify, No", Mode::modify, true, {MessageAnswer::no}, {false}, false, Result::ok, {"restore"}, 1},
        {"modify, No with implausible",
         Mode::modify,
         true,
         {MessageAnswer::no},
         {true},
         false,
         Result::ok,
         with({"restore"}, complete),
         1},
        {"modify, Cancel", Mode::modify, false, {}, {false}, false, Result::cancel, {"restore"}, 0},
        {"modify, Cancel with implausible",
         Mode::modify,
         false,
         {},
         {true},
         false,
         Result::cancel,
         with({"restore"}, complete),
         0},
        {"project, Yes",
         Mode::projectEngineering,
         true,
         {MessageAnswer::yes},
         {},
         false,
         Result::ok,
         {"close all", "tree", "search 10"},
         1},
        {"project, No",
         Mode::projectEngineering,
         true,
         {MessageAnswer::no},
         {},
         false,
         Result::ok,
         {"restore"},
         1},
        {"project, confirmed page",
         Mode::projectEngineering,
         true,
         {},
         {},
         true,
         Result::ok,
         {"close all", "tree", "search 10"},
         0},
        {"project, Cancel", Mode::projectEngineering, false, {}, {}, false, Result::cancel, {"restore"}, 0},
    };
    // Loaded once and shared by the rows, so whatever a row changes in the model is still there
    // for the next one.
    CDataModelToHMI model;
    ASSERT_TRUE(DialogsFixture::Load(model));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Host, list and messages are new in each round, so calls and message counts start from
        // nothing.
        CFakeNewFileHost host;
        host.model = &model;
        host.implausibleAnswers = c.implausible;
        CFakeRecordedList list;
        list.host = &host;
        list.fileConfirmed = c.fileConfirmed;
        CRecordingMessagePresenter messages;
        for (MessageAnswer answer : c.answers)
            messages.QueueAnswer(answer);
        // Undoes what an earlier row left in the shared model. Without it the expected 1 below
        // could come from a previous round.
        model.SetDependencyMode(0);
        CRecordedValuesEdit edit(c.mode, host, list);
        edit.Open();
        EXPECT_EQ(c.apply ? edit.Apply() : edit.Cancel(), c.result);
        EXPECT_EQ(host.calls, c.calls);
        EXPECT_EQ(messages.Messages().size(), c.questions);
        // The order of the conditions matters: the modify rows that cancel have an empty answers
        // list, and testing apply first keeps answers[0] from being read there.
        if (c.mode == Mode::modify && c.apply && c.answers[0] == MessageAnswer::yes)
        {
            EXPECT_EQ(model.GetDependencyMode(), 1);
        }
    }
}

TEST(RecordedValuesEdit, ApplyEnabledAndEditable)
{
    CDataModelToHMI model;
    ASSERT_TRUE(DialogsFixture::Load(model));
    CFakeNewFileHost host;
    host.model = &model;
    CFakeRecordedList list;
    CRecordedValuesEdit created(Mode::newFile, host, list);
    created.Open();
    EXPECT_FALSE(created.IsApplyEnabled(""));
    EXPECT_TRUE(created.IsApplyEnabled("KSR-V100A"));

    CRecordedValuesEdit modified(Mode::modify, host, list);
    modified.Open();
    // Read from the model instead of written as a literal, so the test holds for whatever code the
    // fixture generates.
    const std::string initial = model.GetTypeCode();
    EXPECT_FALSE(modified.IsApplyEnabled(initial));
    EXPECT_TRUE(modified.IsApplyEnabled(initial + "X"));
    EXPECT_TRUE(modified.IsEditable());
    // Changed after Open, so IsEditable has to ask for the origin when called and not remember it
    // from opening.
    host.dataOrigin = 1;
    EXPECT_FALSE(modified.IsEditable());

    // The host still has data origin 1 here, which made the modify dialog read-only; the project
    // dialog is expected to stay editable.
    CRecordedValuesEdit project(Mode::projectEngineering, host, list);
    EXPECT_TRUE(project.IsEditable());
    EXPECT_FALSE(project.IsProjectApplyEnabled());
    list.changed = true;
    EXPECT_TRUE(project.IsProjectApplyEnabled());
}

TEST(RecordedValuesEdit, FitToList)
{
    // The expected sizes build on each other. For 300 x 200 the list is 300 + 30 = 330 wide and
    // 200 + 34 = 234 high, the dialog 330 + 117 = 447 by 234 + 34 = 268, and the button starts at
    // 330 + 5 = 335. Height 564 just reaches the limit of 598, and 600 would give 634 and is cut
    // back to it.
    struct FitCase
    {
        long long w, h;
        int listW, listH, dialogW, dialogH, buttonX;
    };
    // A 1000-pixel screen with 17-pixel scroll bars: the list at most trunc(700 - 68 - 34) = 598.
    const FitCase cases[] = {
        {300, 200, 330, 234, 447, 268, 335},
        {300, 564, 330, 598, 447, 632, 335},
        {300, 600, 330, 598, 447, 632, 335},
        // Beyond 16 bits the height does not wrap to a small one.
        {300, 70000, 330, 598, 447, 632, 335},
        {300, 65536 + 100, 330, 598, 447, 632, 335},
        {0, 0, 30, 34, 147, 68, 35},
    };
    for (const FitCase& c : cases)
    {
        // The height differs in every row, so it is enough to name the failing one.
        SCOPED_TRACE(c.h);
        const dt_fit_layout layout = CRecordedValuesEdit::FitToList(c.w, c.h, 1000, 17, 17);
        EXPECT_EQ(layout.listWidth, c.listW);
        EXPECT_EQ(layout.listHeight, c.listH);
        EXPECT_EQ(layout.dialogWidth, c.dialogW);
        EXPECT_EQ(layout.dialogHeight, c.dialogH);
        EXPECT_EQ(layout.buttonX, c.buttonX);
    }
}

TEST(RecordedValuesEdit, ProjectPopupMenu)
{
    // Hides the Case of the unnamed namespace inside this test.
    struct Case
    {
        const char* name;
        bool editable, serviceInfo;
        const char* first;
        std::size_t count;
    };
    // An editable value is offered for editing by name, a read-only one for display, and an empty
    // name gives the general text. Service info adds the fourth entry.
    const Case cases[] = {
        {"I> time multiplier", true, false, "&Edit Value \"I> time multiplier\"...", 3},
        {"Type code", false, true, "&Display Details for \"Type code\"...", 4},
        {"", true, true, "&Modify Parameters...", 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<dt_menu_item> items =
            CRecordedValuesEdit::ProjectPopupMenu(c.name, c.editable, c.serviceInfo);
        // Has to be an ASSERT: the lines below index up to items[3], which a shorter menu would
        // not have.
        ASSERT_EQ(items.size(), c.count);
        EXPECT_EQ(items[0].id, ID_PROJECT_MODIFY_PARAMETERS);
        EXPECT_EQ(items[0].text, c.first);
        EXPECT_TRUE(items[0].isDefault);
        EXPECT_EQ(items[1].id, 0u);
        EXPECT_EQ(items[2].id, ID_FILE_PRINT);
        EXPECT_EQ(items[2].text, "&Print...");
        EXPECT_FALSE(items[2].isDefault);
        if (c.serviceInfo)
        {
            EXPECT_EQ(items[3].id, ID_PROJECT_COPY_SERVICE_INFO);
            EXPECT_EQ(items[3].text, "&Copy Service Info into Clipboard\tCtrl+C");
        }
    }
}
