#pragma once

// What the window tests share: the application with its main frame in a folder of its own (the
// settings, the data and the log under a temporary XDG home), a script that answers the modal
// dialogs as a person would, and pictures of windows saved under the build folder.

#include "CPeerProcess.h"
#include "CRecordingMessagePresenter.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "app/COmnivelApp.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CQtMessagePresenter.h"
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

// The sample parameter file of the repository.
inline std::filesystem::path SampleParameterFile()
{
    return std::filesystem::path(KESTRION_SOURCE_DIR) / "samples/parameterfiles/KSR-F400_V1.20.KsnPara";
}

// The texts in byte order: the message box lays its buttons out by the platform's rules.
inline std::vector<std::string> Sorted(std::vector<std::string> texts)
{
    std::sort(texts.begin(), texts.end());
    return texts;
}

// Types the path into a file dialog's name field and accepts it, as a person would.
inline void ChooseFile(QFileDialog& dialog, const QString& path)
{
    if (auto* name = dialog.findChild<QLineEdit*>("fileNameEdit"))
        name->setText(path);
    else
        dialog.selectFile(path);
    static_cast<QDialog&>(dialog).accept();
}

// Saves a picture of the widget under the build folder and returns its path. The offscreen
// platform draws no window frame, so a strip with the window's title is put above the picture.
inline std::filesystem::path SaveShot(QWidget& widget, const std::string& name)
{
    QDir().mkpath(KESTRION_UI_SHOTS);
    const std::filesystem::path path = std::filesystem::path(KESTRION_UI_SHOTS) / (name + ".png");
    // Layouts that a change has asked for are done first, as a shown window would have them.
    QApplication::processEvents();
    const QPixmap content = widget.grab();
    const int strip = 26;
    QImage picture(content.width(), content.height() + strip, QImage::Format_RGB32);
    picture.fill(QColor(13, 61, 117));
    {
        QPainter painter(&picture);
        painter.setPen(Qt::white);
        QFont font = painter.font();
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRect(8, 0, content.width() - 16, strip), Qt::AlignVCenter | Qt::AlignLeft,
                         widget.window()->windowTitle());
        painter.drawPixmap(0, strip, content);
    }
    EXPECT_TRUE(picture.save(QString::fromStdString(path.string()))) << path;
    return path;
}

// Answers modal windows one after the other: each step gets the active modal window and says
// whether it handled it. The steps run from a timer, so they also reach windows opened inside
// other modal windows. Message boxes are recorded with their texts and buttons.
class CModalScript : public QObject
{
public:
    using Step = std::function<bool(QWidget*)>;

    CModalScript()
    {
        connect(&m_Timer, &QTimer::timeout, this, [this] { Tick(); });
        m_Timer.start(5);
    }

    void Add(Step step) { m_Steps.push_back(std::move(step)); }
    // Presses the button of the next message box whose text it is ("&Save", "Cancel", ...).
    void Press(const QString& buttonText)
    {
        Add(
            [this, buttonText](QWidget* modal)
            {
                auto* box = qobject_cast<QMessageBox*>(modal);
                if (box == nullptr)
                    return false;
                Record(*box);
                for (QAbstractButton* button : box->buttons())
                {
                    if (button->text() == buttonText)
                    {
                        button->click();
                        return true;
                    }
                }
                ADD_FAILURE() << "no button " << buttonText.toStdString() << " in "
                              << box->text().toStdString();
                box->reject();
                return true;
            });
    }
    // Accepts the next dialog of the type after the action ran on it.
    template <typename T> void OnDialog(std::function<void(T&)> action)
    {
        Add(
            [action](QWidget* modal)
            {
                auto* dialog = dynamic_cast<T*>(modal);
                if (dialog == nullptr)
                    return false;
                action(*dialog);
                return true;
            });
    }

    bool Done() const { return m_Steps.empty(); }
    std::size_t Left() const { return m_Steps.size(); }
    const std::vector<std::string>& BoxTexts() const { return m_BoxTexts; }
    const std::vector<std::vector<std::string>>& BoxButtons() const { return m_BoxButtons; }

private:
    void Record(const QMessageBox& box)
    {
        m_BoxTexts.push_back(box.text().toStdString());
        std::vector<std::string> buttons;
        for (QAbstractButton* button : box.buttons())
            buttons.push_back(button->text().toStdString());
        m_BoxButtons.push_back(buttons);
    }

    void Tick()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == m_Handled)
        {
            m_Waiting = nullptr;
            return;
        }
        // A window no step answers fails the test instead of hanging it.
        if (modal != m_Waiting)
        {
            m_Waiting = modal;
            m_Since.start();
        }
        else if (m_Since.elapsed() > 5000)
        {
            const auto* box = qobject_cast<QMessageBox*>(modal);
            ADD_FAILURE() << "unanswered window: "
                          << (box != nullptr ? box->text() : modal->windowTitle()).toStdString();
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            m_Waiting = nullptr;
            return;
        }
        if (m_Steps.empty())
            return;
        if (m_Steps.front()(modal))
        {
            m_Handled = modal;
            m_Steps.pop_front();
            // The same window may come again (a question asked a second time) once it closed.
            QTimer::singleShot(0, this, [this] { m_Handled = nullptr; });
        }
    }

    QTimer m_Timer;
    std::deque<Step> m_Steps;
    QWidget* m_Handled = nullptr;
    QWidget* m_Waiting = nullptr;
    QElapsedTimer m_Since;
    std::vector<std::string> m_BoxTexts;
    std::vector<std::vector<std::string>> m_BoxButtons;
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
};
