// Quarrow: the setting and evaluation program. With "quit" on its command line it runs its start-up
// and the batch actions without any window and ends with the batch's exit code; otherwise it is the
// windowed program, which needs a display.
#include "app/CCmdLineParser.h"
#include "app/CCommandLineOptions.h"
#include "app/COmnivelApp.h"
#include "app/ui/CConfigurationDialogsUi.h"
#include "app/ui/CCustomToolTipCtrl.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CQtMessagePresenter.h"
#include "app/ui/CQtPasswordDialogs.h"
#include "dialogs/ui/CApplicationDialogsUi.h"
#include "dialogs/ui/CValueEditDialogsUi.h"
#include "recorders/CRecorderDelegates.h"
#include "recorders/ui/CAppRecorderHost.h"
#include "recorders/ui/CRecorderDialogsUi.h"
#include "recorders/ui/CStartRecordWindowsUi.h"
#include "views/ui/CDiagramViews.h"
#include "views/ui/CDocumentTemplates.h"

#include <QtCore/QtGlobal>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace
{

const char* const NO_DISPLAY =
    "Quarrow: no display is available for the windows (neither DISPLAY nor WAYLAND_DISPLAY is set). Give "
    "/quit to run the command line's actions without windows, or start it on a desktop "
    "(QT_QPA_PLATFORM=offscreen runs the windows without showing them).\n";

// Only the option is looked at here: the application's own reading of the command line takes the
// passwords out of the environment, and it must find them there.
bool HasQuit(int argc, char** argv)
{
    CCmdLineParser parser;
    parser.Parse(CCommandLineOptions::JoinArguments(argc, argv));
    return parser.HasKey("quit");
}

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

int RunUnattended(COmnivelApp& app, int argc, char** argv)
{
    const bool windowed = app.InitInstance(argc, argv);
    if (windowed)
        std::cerr << NO_DISPLAY;
    const int code = app.ExitInstance();
    // A run that wanted the windows and could not have them is never a success.
    return windowed && code == 0 ? 1 : code;
}

} // namespace

int main(int argc, char** argv)
{
    COmnivelApp app;
    if (HasQuit(argc, argv) || !DisplayNamed())
        return RunUnattended(app, argc, argv);

    qInstallMessageHandler(OnQtMessage);
    QApplication application(argc, argv);
    qInstallMessageHandler(nullptr);
    CCustomToolTipCtrl::ApplyToApplication(application);
    int code = 0;
    {
        CMainFrame frame(app);
        // The document windows: the value lists and the diagram windows with the device tree.
        CDocumentTemplates templates(app, frame);
        frame.SetDocumentWindows(&templates);
        CDiagramViews::Register(templates);
        // The dialogs in which the value lists edit their rows.
        CValueEditDialogsUi editDialogs(app);
        templates.SetEditDialogs(&editDialogs);
        // The IEC 61850 and SCADA configuration commands of the value lists.
        CConfigurationDialogsUi configurationDialogs(app);
        templates.SetConfigurationDialogs(&configurationDialogs);
        // The dialogs of File New, the device configuration and project engineering.
        CApplicationDialogsUi applicationDialogs(app, templates);
        app.SetDialogs(&applicationDialogs);
        // The recorder lists: the records of a relay's recorders, with their dialogs.
        CAppRecorderHost recorderHost(app);
        CRecorderDialogsUi recorderDialogs(&app, recorderHost, &frame);
        CRecorderDelegates recorderDelegates(recorderHost, &recorderDialogs);
        templates.SetRecorderDelegates(&recorderDelegates);
        // The viewer choice and the motor protection curve of a start recorder file.
        CStartRecordWindowsUi startRecordWindows(app, &recorderHost, &frame);
        app.SetStartRecordWindows(&startRecordWindows);
        CQtMessagePresenter presenter([&app] { return app.GetOemResources().GetApplicationName(); });
        CQtPasswordDialogs passwordDialogs(app);
        app.SetPasswordDialogs(&passwordDialogs);
        app.SetWindows(&frame);
        app.SetMainFrameHooks(&frame);
        app.SetEventSink(&frame);
        if (app.InitInstance(argc, argv))
            application.exec();
        // The threads end with the connection; their last events go nowhere once the frame is gone.
        app.SetEventSink(nullptr);
        app.SetMainFrameHooks(nullptr);
        app.SetWindows(nullptr);
        code = app.ExitInstance();
        app.SetDialogs(nullptr);
        app.SetStartRecordWindows(nullptr);
        app.SetPasswordDialogs(nullptr);
    }
    return code;
}
