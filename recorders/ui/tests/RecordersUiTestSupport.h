#pragma once

// What the recorder window tests with Quarrow's main frame share: the frame and document templates
// with the recorder delegates and the start record windows as start-up hands them, the simulated
// relay they talk to, and stand-in programs (the recorder viewer, the desktop's opener) that write
// down the arguments they were started with.

#include "ViewsUiTestSupport.h"
#include "app/ui/CQtPasswordDialogs.h"
#include "platform/StringIds.h"
#include "recorders/CRecorderDelegates.h"
#include "recorders/ui/CAppRecorderHost.h"
#include "recorders/ui/CRecorderDialogsUi.h"
#include "recorders/ui/CStartRecordWindowsUi.h"

#include <QtWidgets/QToolBar>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// A stand-in program at path that writes its argument vector, one a line, to arguments; it
// writes a part file first and renames it, so a reader never sees half of them.
inline void WriteRecordingProgram(const std::filesystem::path& path, const std::filesystem::path& arguments)
{
    {
        std::ofstream program(path);
        program << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << arguments.string() << ".part'\nmv '"
                << arguments.string() << ".part' '" << arguments.string() << "'\n";
    }
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// The arguments a stand-in wrote. It runs on its own, so they are waited for at most wait; none
// when it was not started.
inline std::vector<std::string> RecordedArguments(const std::filesystem::path& arguments,
                                                  std::chrono::milliseconds wait = std::chrono::seconds(5))
{
    const auto step = std::chrono::milliseconds(25);
    for (auto waited = std::chrono::milliseconds(0); waited < wait && !std::filesystem::exists(arguments);
         waited += step)
        std::this_thread::sleep_for(step);
    std::ifstream written(arguments);
    std::vector<std::string> lines;
    for (std::string line; std::getline(written, line);)
        lines.push_back(line);
    return lines;
}

class RecorderFrameTest : public ViewsFrameTest
{
protected:
    void SetUp() override
    {
        ViewsFrameTest::SetUp();
        m_Host = std::make_unique<CAppRecorderHost>(*m_App);
        m_Dialogs = std::make_unique<CRecorderDialogsUi>(m_App.get(), *m_Host, m_Frame.get());
        m_Delegates = std::make_unique<CRecorderDelegates>(*m_Host, m_Dialogs.get());
        m_Templates->SetRecorderDelegates(m_Delegates.get());
        // The viewer choice of a start record and the motor curve.
        m_StartRecordWindows = std::make_unique<CStartRecordWindowsUi>(*m_App, m_Host.get(), m_Frame.get());
        m_App->SetStartRecordWindows(m_StartRecordWindows.get());
    }
    void TearDown() override
    {
        if (m_App)
        {
            m_App->SetStartRecordWindows(nullptr);
            m_App->SetPasswordDialogs(nullptr);
        }
        ViewsFrameTest::TearDown();
        m_StartRecordWindows.reset();
        m_Passwords.reset();
        m_Delegates.reset();
        m_Dialogs.reset();
        m_Host.reset();
        m_Relay.reset();
    }

    // The program started against the simulated relay on address (started with options), the model
    // received, no message. With a relay password the relay's access is asked in the program's
    // password dialog.
    void ConnectToRelay(const std::string& address, const std::string& password = {},
                        std::vector<std::string> options = {})
    {
        if (!password.empty())
            options.insert(options.end(), {"--password", password});
        m_Relay = StartRelaySimulator(address, std::move(options));
        ASSERT_NE(m_Relay, nullptr);
        ASSERT_TRUE(Start({"/TcpIp:" + address}));
        if (!password.empty())
        {
            m_Passwords = std::make_unique<CQtPasswordDialogs>(*m_App);
            m_App->SetPasswordDialogs(m_Passwords.get());
        }
        Command(ID_RECEIVE_PARAMETER);
        ASSERT_NE(m_App->GetModel(), nullptr);
        ASSERT_TRUE(m_App->IsConnected());
        m_Messages.Clear();
    }

    // The viewer in the program's name: a stand-in in the test's own folder that writes its
    // arguments to arguments. Gives the folder.
    std::filesystem::path UseViewerStandIn(const std::filesystem::path& arguments)
    {
        const std::filesystem::path programs = Folder() / "programs";
        std::filesystem::create_directories(programs);
        WriteRecordingProgram(programs / CSiblingPrograms::VIEWER_PROGRAM, arguments);
        m_App->GetSiblingPrograms().SetPaths(programs, CSiblingPrograms::VIEWER_PROGRAM);
        return programs;
    }

    // The list frame's toolbar button of the command; null when there is none.
    QAction* ToolbarButton(std::uint32_t command) const
    {
        for (QAction* action : m_Templates->GetActiveFrame()->GetToolBar()->actions())
            if (!action->isSeparator() && action->data().toUInt() == command)
                return action;
        return nullptr;
    }

    std::unique_ptr<CPeerProcess> m_Relay;
    std::unique_ptr<CAppRecorderHost> m_Host;
    std::unique_ptr<CRecorderDialogsUi> m_Dialogs;
    std::unique_ptr<CRecorderDelegates> m_Delegates;
    std::unique_ptr<CStartRecordWindowsUi> m_StartRecordWindows;
    std::unique_ptr<CQtPasswordDialogs> m_Passwords;
};
