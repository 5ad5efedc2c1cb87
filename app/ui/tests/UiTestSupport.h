#pragma once

// What the window tests share: the application with its main frame in a folder of its own (the
// settings, the data and the log under a temporary XDG home), with the script that answers the
// modal dialogs and the pictures of windows (WindowTestSupport.h).

#include "CPeerProcess.h"
#include "CRecordingMessagePresenter.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "WindowTestSupport.h"
#include "app/COmnivelApp.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CQtMessagePresenter.h"
#include "app/ui/CStatusBarPane.h"
#include "parameterfiles/CDeviceModelRepository.h"
#include "platform/RegistryChanges.h"
#include "platform/RegistryHive.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The simulated relay on its loopback address with its options, on a port of its choice; the
// program's settings take that port and give a device call 20 s. Null when it did not start.
inline std::unique_ptr<CPeerProcess> StartRelaySimulator(const std::string& address,
                                                         std::vector<std::string> options = {})
{
    options.insert(options.begin(), {"--address", address, "--port", "0", "--lifetime", "110"});
    auto relay = std::make_unique<CPeerProcess>("relay_sim.py", options);
    const std::string port = relay->Started() ? relay->ReadLineStartingWith("port ") : std::string();
    if (port.empty())
        return nullptr;
    const std::string settings = "Software\\Vok\\Kestrion\\Omnivel\\Settings";
    CRegistryChanges changes;
    changes.SetDword(settings, "TcpIpPort", static_cast<std::uint32_t>(std::stoul(port)));
    changes.SetDword(settings, "DeviceServiceTimeout", 20000);
    if (!CRegistryHive::User().Commit(changes, nullptr))
        return nullptr;
    return relay;
}

// A port nobody listens on at 127.0.0.1, where the program's local gateways listen.
inline int FreeLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof local;
    ::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size);
    ::close(fd);
    return ntohs(local.sin_port);
}

// The sample parameter file of the repository.
inline std::filesystem::path SampleParameterFile()
{
    return std::filesystem::path(KESTRION_SOURCE_DIR) / "samples/parameterfiles/KSR-F400_V1.20.KsnPara";
}

// File New for the tests of the frame and the views, which live below the device family sheet:
// the model file is chosen in the open dialog and the new data made for it, as the sheet's direct
// pages make them. The other openers do nothing.
class CModelFileDialogs : public CApplicationDialogs
{
public:
    explicit CModelFileDialogs(COmnivelApp& app) : m_App(app) {}

    void RunNewFileSheet() override
    {
        dt_file_dialog dialog;
        dialog.filter = "Device Models (*.dm;*.dm_c;*.DeCon)|*.dm;*.dm_c;*.DeCon||";
        dialog.fileMustExist = true;
        dialog.initialPath = m_App.GetDeviceModelFolder().string();
        std::string path;
        if (m_App.GetWindows() == nullptr || !m_App.GetWindows()->ShowOpenFileDialog(dialog, path) ||
            path.empty())
            return;
        std::string type, version;
        CDeviceModelRepository::ParseModelFileName(path, type, version);
        m_App.ReleaseDocumentData();
        if (m_App.GetParameterfileUtilities().NewParameterData(version, type, false, path))
        {
            m_App.RebuildTree();
            m_App.UpdateTitle(m_App.GetParameterfileUtilities().GetTitle());
        }
    }
    void RunDeviceConfiguration() override {}
    void RunProjectEngineering() override {}
    // The set and file dialogs only note what they were opened with.
    void RunCompareParameterSets(int setNumber) override { compareSets.push_back(setNumber); }
    void RunCopyParameterSets(int setNumber) override { copySets.push_back(setNumber); }
    void RunCompareWithFile() override { ++compareWithFile; }

    std::vector<int> compareSets;
    std::vector<int> copySets;
    int compareWithFile = 0;

private:
    COmnivelApp& m_App;
};

// The application and its main frame, started with a command line, in a folder of their own.
class FrameTest : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        m_Environment.Set("XDG_CONFIG_HOME", (Folder() / "config").string());
        m_Environment.Set("XDG_DATA_HOME", (Folder() / "data").string());
        m_Environment.Set("XDG_STATE_HOME", (Folder() / "state").string());
        m_App = std::make_unique<COmnivelApp>();
        m_Frame = std::make_unique<CMainFrame>(*m_App);
        m_ModelFileDialogs = std::make_unique<CModelFileDialogs>(*m_App);
        m_App->SetDialogs(m_ModelFileDialogs.get());
        m_App->SetWindows(m_Frame.get());
        m_App->SetMainFrameHooks(m_Frame.get());
        m_App->SetEventSink(m_Frame.get());
    }

    void TearDown() override
    {
        if (m_App)
        {
            m_App->SetEventSink(nullptr);
            m_App->SetMainFrameHooks(nullptr);
            m_App->SetWindows(nullptr);
            m_App->SetDialogs(nullptr);
            m_Frame.reset();
            m_App->ExitInstance();
            m_App.reset();
        }
        TempFolderTest::TearDown();
    }

    // Starts with the arguments after the program's name; true when the windows were made.
    bool Start(std::vector<std::string> arguments = {})
    {
        arguments.insert(arguments.begin(), "Quarrow");
        std::vector<const char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(argument.c_str());
        return m_App->InitInstance(static_cast<int>(argv.size()), argv.data());
    }

    // The sample parameter file copied into the test's folder.
    std::filesystem::path CopyOfSample(const std::string& name = "feeder.KsnPara")
    {
        const std::filesystem::path copy = Path(name);
        std::filesystem::copy_file(SampleParameterFile(), copy,
                                   std::filesystem::copy_options::overwrite_existing);
        return copy;
    }

    // Runs the command and lets the windows settle.
    void Command(std::uint32_t id)
    {
        m_Frame->OnCommand(id);
        QApplication::processEvents();
    }

    // Chooses the command from its menu as a person would: the menu brings its items up to date as
    // it opens, and only an enabled item can be chosen. False when the item was disabled.
    bool ChooseFromMenu(std::uint32_t commandId)
    {
        QAction* action = m_Frame->GetAction(commandId);
        for (int index = 0; QMenu* menu = m_Frame->GetMenu(index); ++index)
        {
            if (!menu->actions().contains(action))
                continue;
            menu->popup(m_Frame->mapToGlobal(QPoint(10, 10)));
            QApplication::processEvents();
            const bool enabled = action->isEnabled() && action->isVisible();
            menu->hide();
            if (enabled)
                action->trigger();
            QApplication::processEvents();
            return enabled;
        }
        ADD_FAILURE() << "no menu holds the command " << commandId;
        return false;
    }

    CScopedEnvironment m_Environment;
    std::unique_ptr<COmnivelApp> m_App;
    std::unique_ptr<CMainFrame> m_Frame;
    std::unique_ptr<CModelFileDialogs> m_ModelFileDialogs;
};

// The main frame against a relay simulator on a pseudo-terminal of its own, bound to COM5 (the
// serial lines): the simulator's output is read while the test runs, so it never fills up.
// A peer on the far side of a pseudo-terminal that COM5 is bound to; what it prints is drained
// while the window runs, so that it never blocks on a full pipe.
class CLinePeer
{
public:
    void Start(CScopedEnvironment& environment, const std::string& script, std::vector<std::string> options)
    {
        m_Peer = std::make_unique<CPeerProcess>(script, std::move(options));
        ASSERT_TRUE(m_Peer->Started());
        const std::string pty = m_Peer->ReadLineStartingWith("PTY ");
        ASSERT_FALSE(pty.empty());
        environment.Set("QUARROW_COM_PORTS", "COM5=" + pty);
        QObject::connect(&m_Watch, &QTimer::timeout,
                         [this]
                         {
                             while (!m_Peer->ReadLine(std::chrono::milliseconds(0)).empty())
                             {
                             }
                         });
        m_Watch.start(5);
    }
    // The window is closed while the peer still runs: its output is no longer drained then.
    void StopWatching() { m_Watch.stop(); }
    void Stop()
    {
        m_Watch.stop();
        m_Peer.reset();
    }
    CPeerProcess& Peer() const { return *m_Peer; }

private:
    std::unique_ptr<CPeerProcess> m_Peer;
    QTimer m_Watch;
};

class SerialLineFrameTest : public FrameTest
{
protected:
    void TearDown() override
    {
        m_Line.StopWatching();
        FrameTest::TearDown();
        m_Line.Stop();
    }

    void StartLinePeer(const std::string& script, std::vector<std::string> options)
    {
        m_Line.Start(m_Environment, script, std::move(options));
    }

    std::string PaneText(CMainFrame::Pane pane) const
    {
        return m_Frame->GetPane(pane)->GetText().toStdString();
    }

    bool Enabled(std::uint32_t commandId)
    {
        m_Frame->UpdateCommandUI();
        return m_Frame->GetAction(commandId)->isEnabled();
    }

    CLinePeer m_Line;
    CRecordingMessagePresenter m_Messages;
};
