/*
 * Gives each window test a complete viewer of its own and takes it apart again in a fixed order.
 * SetUp prepares the folders and the data manager, but the application and its window exist only
 * after the test calls Start. Start initialises the application, which calls back for the frame,
 * and the idle step then opens the recording. The manager is shared by all of them and holds plain
 * pointers to the frame and the dialogs, so TearDown has to clear these before it frees what they
 * point to.
 */
#pragma once

// The viewer's main window started as Quarrow starts it on a recording, in folders of the test's
// own, with the program's plug-ins beside a link to the test program; shared by the window tests.
#include "WindowTestSupport.h"

#include "app/CSiblingPrograms.h"
#include "platform/ProgramPaths.h"
#include "platform/Resources.h"
#include "tests/support/CRecordingMessagePresenter.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"
#include "viewer/CDatenVerwaltung.h"
#include "viewer/app/CFenwoldApp.h"
#include "viewer/ui/CMainFrame.h"
#include "viewer/ui/CQtCanvas.h"
#include "viewer/ui/CQtViewerDialogs.h"

#include <QtGui/QImage>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

inline const char* const SAMPLE = "KSR-F400_SN0001234_2024_03_05__14_04_59.KsnDr";

inline std::filesystem::path SampleRecording()
{
    return std::filesystem::path(KESTRION_SOURCE_DIR) / "samples/recordings" / SAMPLE;
}

class MainFrameTest : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        // Set before the application exists, so preferences and state are looked for in the test's
        // folder and not in the user's.
        m_Environment.Set("XDG_CONFIG_HOME", Path("config").string());
        m_Environment.Set("XDG_STATE_HOME", Path("state").string());
        const std::filesystem::path bin = Path("bin");
        std::filesystem::create_directories(bin);
        m_Program = bin / "Sablon";
        // The link gives the program a path in this bin folder, so plug-ins linked next to it are
        // found beside the program.
        std::filesystem::create_symlink(ProgramFile(), m_Program);
        for (const char* plugin : {VIEWER_PLUGIN_TREVALIN, VIEWER_PLUGIN_MARDUSK})
            std::filesystem::create_symlink(plugin, bin / std::filesystem::path(plugin).filename());
        m_Manager = std::make_unique<CDatenVerwaltung>();
    }
    void TearDown() override
    {
        // A test that never called Start has no application or frame to close.
        if (m_App)
        {
            m_Frame.reset();
            m_App->ExitInstance();
        }
        m_Manager->SetDialogs(nullptr);
        m_Manager->SetViews(nullptr);
        // The application was given the manager as a plain pointer, so it goes first and the
        // manager after it.
        m_App.reset();
        m_Dialogs.reset();
        m_Manager.reset();
        SetResourceModule(nullptr);
        TempFolderTest::TearDown();
    }
    // As Quarrow starts the viewer on a recording, up to the open at idle. With an analog filter
    // the automatic display puts the matching channels in rows, a row per group.
    void Start(const std::string& file, const std::string& analogFilter = {})
    {
        m_App = std::make_unique<CFenwoldApp>(m_Program, m_Manager.get());
        ASSERT_TRUE(m_App->InitInstance(CSiblingPrograms::ViewerArguments(file, {}),
                                        [this]() -> CViewerFrame*
                                        {
                                            // Runs inside InitInstance, when m_App is already set.
                                            // The fixture keeps ownership of the frame and returns
                                            // only a pointer to it.
                                            m_Frame = std::make_unique<CMainFrame>(*m_App);
                                            m_Dialogs = std::make_unique<CQtViewerDialogs>(m_Frame.get(),
                                                                                           m_App.get());
                                            m_Manager->SetViews(m_Frame.get());
                                            m_Manager->SetDialogs(m_Dialogs.get());
                                            m_Frame->resize(1200, 760);
                                            m_Frame->show();
                                            return m_Frame.get();
                                        }));
        if (!analogFilter.empty())
        {
            // Set after the start but before OnIdle opens the recording, because the automatic
            // display reads the filter when the channels arrive.
            m_App->GetPreferences().SetAutomaticDisplay(true);
            m_App->GetPreferences().SetDefaultAnalogFilter(analogFilter);
        }
        QApplication::processEvents();
        m_App->OnIdle();
        m_Frame->UpdateCommandStates();
        QApplication::processEvents();
    }
    bool Enabled(std::uint32_t id) const { return m_Frame->Action(id)->isEnabled(); }
    // The number of pixels of the curve view in a colour.
    int PixelsOf(const QColor& colour)
    {
        // Grabbed afresh on each call. Only the exact colour counts, so blended pixels at the edge
        // of a line do not.
        const QImage image = m_Frame->GetCurveView().viewport()->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == colour)
                    ++count;
        return count;
    }

    CScopedEnvironment m_Environment;
    CRecordingMessagePresenter m_Messages;
    std::filesystem::path m_Program;
    std::unique_ptr<CDatenVerwaltung> m_Manager;
    std::unique_ptr<CFenwoldApp> m_App;
    std::unique_ptr<CMainFrame> m_Frame;
    std::unique_ptr<CQtViewerDialogs> m_Dialogs;
};
