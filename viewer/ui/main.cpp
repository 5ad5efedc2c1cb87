// Sablon: the recorder viewer. It needs a display; without one it says so and ends with 1
// (QT_QPA_PLATFORM=offscreen runs the windows without showing them).
#include "platform/Log.h"
#include "platform/ProgramPaths.h"
#include "ui_common/CQtMessagePresenter.h"
#include "viewer/CDatenVerwaltung.h"
#include "viewer/app/CFenwoldApp.h"
#include "viewer/ui/CMainFrame.h"
#include "viewer/ui/CQtViewerDialogs.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

const char* const NO_DISPLAY = "Sablon: no display is available for the windows (neither DISPLAY nor "
                               "WAYLAND_DISPLAY is set). Start it on a desktop "
                               "(QT_QPA_PLATFORM=offscreen runs the windows without showing them).\n";

bool DisplayNamed()
{
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
    {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return true;
    }
    return false;
}

// A display that is named but cannot be opened ends Qt's start with a fatal message: the program
// says why in its own words and ends with a failure instead of an abort.
void OnQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    if (type == QtFatalMsg)
    {
        std::fputs(NO_DISPLAY, stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (!DisplayNamed())
    {
        std::fputs(NO_DISPLAY, stderr);
        return 1;
    }
    qInstallMessageHandler(OnQtMessage);
    QApplication application(argc, argv);
    qInstallMessageHandler(nullptr);

    // The viewer's log lies beside Quarrow's.
    if (const std::filesystem::path log = Log::DefaultLogPath(); !log.empty())
        Log::Init(log.parent_path() / "tracent_.log");
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    CFenwoldApp app(ProgramFile());
    CDatenVerwaltung& manager = app.Manager();
    CQtMessagePresenter presenter([&app] { return app.GetBranding().GetApplicationName(); });
    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<CQtViewerDialogs> dialogs;
    const bool started = app.InitInstance(arguments,
                                          [&]() -> CViewerFrame*
                                          {
                                              frame = std::make_unique<CMainFrame>(app);
                                              dialogs = std::make_unique<CQtViewerDialogs>(frame.get(), &app);
                                              manager.SetViews(frame.get());
                                              manager.SetDialogs(dialogs.get());
                                              frame->show();
                                              return frame.get();
                                          });
    if (started)
    {
        // The file of the command line is opened once the window is up and the program idle.
        QTimer::singleShot(0,
                           [&app, &frame]
                           {
                               if (app.OnIdle())
                                   frame->UpdateCommandStates();
                           });
        application.exec();
    }
    const int code = app.ExitInstance();
    manager.SetDialogs(nullptr);
    manager.SetViews(nullptr);
    frame.reset();
    return started ? code : 1;
}
