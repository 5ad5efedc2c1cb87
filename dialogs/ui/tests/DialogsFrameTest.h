#pragma once

// The program's main frame with the dialogs of its commands as Quarrow hands them out (the
// application's dialogs and the value lists' edit dialogs), and what the tests of those dialogs
// share: a repository copied from the samples, commands run as processes, buttons clicked once the
// step that found them returned.

#include "ViewsUiTestSupport.h"
#include "dialogs/ui/CApplicationDialogsUi.h"
#include "dialogs/ui/CValueEditDialogsUi.h"
#include "parameterfiles/CDeviceModelRepository.h"
#include "platform/StringIds.h"

#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QFileDialog>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

inline const std::filesystem::path SAMPLES =
    std::filesystem::path(KESTRION_SOURCE_DIR) / "samples/devicemodels";

// Runs a command and gives its standard output; the exit code in `code`.
inline std::string RunCommand(const std::string& command, int& code)
{
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
    std::string out;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get()))
        out.append(buffer, n);
    code = pclose(pipe.release());
    return out;
}

// Clicks a button once the step that found it has returned, so that a window it opens is the
// next step's.
inline void ClickLater(QAbstractButton* button)
{
    QTimer::singleShot(0, button, [button] { button->click(); });
}

class DialogsFrameTest : public ViewsFrameTest
{
protected:
    void SetUp() override
    {
        ViewsFrameTest::SetUp();
        m_EditDialogs = std::make_unique<CValueEditDialogsUi>(*m_App);
        m_Templates->SetEditDialogs(m_EditDialogs.get());
        m_Dialogs = std::make_unique<CApplicationDialogsUi>(*m_App, *m_Templates);
        m_App->SetDialogs(m_Dialogs.get());
    }

    void TearDown() override
    {
        m_App->SetDialogs(nullptr);
        ViewsFrameTest::TearDown();
    }

    // The loaded data saved under a new name through Save As.
    std::filesystem::path SaveAs(const std::string& name)
    {
        const std::filesystem::path file = Path(name);
        CModalScript save;
        save.OnDialog<QFileDialog>([&](QFileDialog& dialog)
                                   { ChooseFile(dialog, QString::fromStdString(file.string())); });
        m_Messages.QueueAnswer(MessageAnswer::yes);
        Command(ID_FILE_SAVE_AS);
        EXPECT_TRUE(save.Done());
        EXPECT_TRUE(std::filesystem::exists(file));
        return file;
    }

    // The sample models in the newer family's folder, the other families as empty files.
    void FillRepository()
    {
        const std::filesystem::path newer = m_App->GetDeviceModelFolder();
        std::filesystem::create_directories(newer);
        for (const char* name :
             {"KSR-F400_V1.20.dm", "KSR-F400_V1.21.dm", "KSR-F400_V1.20.dm_L_ENG", "KSR-F400_V1.21.dm_L_ENG"})
            std::filesystem::copy_file(SAMPLES / name, newer / name);
        CDeviceModelRepository repository;
        const std::string maker = m_App->GetOemResources().m_strMakerName;
        const std::filesystem::path older = repository.GetModelsFolder(maker, "TML3SL");
        const std::filesystem::path zu = repository.GetModelsFolder(maker, "Zu_Line_V2");
        std::filesystem::create_directories(older);
        std::filesystem::create_directories(zu);
        // The other families list device containers only.
        for (const char* name :
             {"M100_V1000.0001.0001.DeCon", "X200_V1000.0001.0001.DeCon", "W100_V1000.0001.0001.DeCon"})
            WriteFile(older / name, "");
        WriteFile(zu / "ZU20_V1.0.DeCon", "");
        m_ZuLineModel = zu / "ZU20_V1.0.DeCon";
    }

    std::unique_ptr<CValueEditDialogsUi> m_EditDialogs;
    std::unique_ptr<CApplicationDialogsUi> m_Dialogs;
    CModalScript m_Script;
    std::filesystem::path m_ZuLineModel;
};
