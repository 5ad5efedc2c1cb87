// What the main frame's device tree and shortcuts bar show, as JSON for the python peer
// (tests/peers/device_tree.py): the frame opens a parameter file as the command line names it
// (--file) or new data of a device model (--model), on the offscreen platform.
#include "CJsonReport.h"
#include "CRecordingMessagePresenter.h"
#include "app/COmnivelApp.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CTreeCtrlBar.h"
#include "app/ui/CWndShortcutsBar.h"
#include "app/ui/UiText.h"
#include "datamodel/CDataModelToHMI.h"
#include "parameterfiles/CDeviceModelRepository.h"
#include "views/CDeviceDataTreeRules.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeView>

#include <cstring>
#include <iostream>

namespace
{

// Opens one document through the application object, flattens the frame's tree and prints one JSON
// object on standard output. Walk appends a node before its children, so the depths alone give
// back the nesting: a first node with one child and then a sibling comes out as 0, 1, 0. A failed
// opening still prints the JSON, with the recorded messages, and shows in the exit code as 1;
// wrong arguments give 2 and no JSON.
void Walk(const CDeviceTreeModel& model, const QModelIndex& parent, int depth, std::vector<std::string>& out)
{
    for (int row = 0; row < model.rowCount(parent); ++row)
    {
        const QModelIndex index = model.index(row, 0, parent);
        const dt_tree_node* node = model.GetNode(index);
        const std::uint32_t icon = node != nullptr ? CDeviceDataTreeRules::GetImageIcon(node->image) : 0;
        out.push_back("{\"depth\": " + std::to_string(depth) +
                      ", \"text\": " + Json(ToUtf8(model.data(index).toString())) +
                      ", \"icon\": " + std::to_string(icon) + "}");
        Walk(model, index, depth + 1, out);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The count is tested first, so argv[1] is compared only when it exists.
    if (argc != 3 || (std::strcmp(argv[1], "--file") != 0 && std::strcmp(argv[1], "--model") != 0))
    {
        std::cerr << "usage: device_tree_cli --file PARAMETER_FILE | --model DEVICE_MODEL\n";
        return 2;
    }
    // Qt picks its platform plugin while QApplication is constructed, so the variable has to be
    // set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    CRecordingMessagePresenter messages;
    COmnivelApp app;
    int code = 0;
    {
        CMainFrame frame(app);
        app.SetWindows(&frame);
        app.SetMainFrameHooks(&frame);
        // A named string, because withFile keeps only its c_str() pointer, which must stay valid
        // through InitInstance.
        const std::string file = std::string("/file:") + argv[2];
        const char* withFile[] = {"Quarrow", file.c_str()};
        const char* withoutFile[] = {"Quarrow"};
        const bool model = std::strcmp(argv[1], "--model") == 0;
        // The count must match the array chosen: "--file a.x" passes two arguments, "Quarrow" and
        // "/file:a.x", while "--model" passes the program name alone.
        if (!app.InitInstance(model ? 1 : 2, model ? withoutFile : withFile))
            code = 1;
        if (model)
        {
            std::string type, version;
            CDeviceModelRepository::ParseModelFileName(argv[2], type, version);
            if (!app.GetParameterfileUtilities().NewParameterData(version, type, false, argv[2]))
                code = 1;
            // The new data was made by a direct call after start-up, so the tree is rebuilt before
            // Walk reads it.
            frame.RebuildTree();
        }
        std::vector<std::string> nodes, shortcuts;
        Walk(frame.GetTreeBar()->GetModel(), {}, 0, nodes);
        for (QToolButton* button : frame.GetShortcutsBar()->GetButtons())
            shortcuts.push_back("{\"label\": " + Json(ToUtf8(button->toolTip())) +
                                ", \"id\": " + std::to_string(CWndShortcutsBar::CommandOf(button)) + "}");
        std::vector<std::string> texts;
        for (const std::string& text : messages.Texts())
            texts.push_back(Json(text));
        // With no model loaded the pointer is null and "ansi" is reported as false.
        const CDataModelToHMI* loaded = app.GetModel();
        const bool ansi = loaded != nullptr && loaded->IsShowingAnsiDeviceNumbers();
        std::cout << "{\"ansi\": " << (ansi ? "true" : "false") << ", \"nodes\": " << JsonArray(nodes)
                  << ", \"shortcuts\": " << JsonArray(shortcuts)
                  << ", \"title\": " << Json(ToUtf8(frame.windowTitle()))
                  << ", \"messages\": " << JsonArray(texts) << "}\n";
        // The app outlives the frame, which ends with this block, so both pointers to it are
        // cleared while it still exists.
        app.SetMainFrameHooks(nullptr);
        app.SetWindows(nullptr);
        app.ExitInstance();
    }
    return code;
}
