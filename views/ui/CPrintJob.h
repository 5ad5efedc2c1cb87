#pragma once

// The print command: "Select Print Range" with the choices the open windows allow, then the print
// of the chosen range, the complete tree, the active list window, all list windows or the selected
// branch, in the preview and print window of the print layer.

#include "datamodel/dt_print_data.h"

#include <vector>

class CDocumentTemplates;
class CViewListCtrlData;

class CPrintJob
{
public:
    // The application's print command, from the menu or the tree: the selected branch preset.
    static void OnFilePrint(CDocumentTemplates& templates);
    // The print command of a list window: that window preset.
    static void OnListPrint(CDocumentTemplates& templates, CViewListCtrlData& view);
    // Carries out a range; false when it has nothing to print.
    static bool PrintRange(CDocumentTemplates& templates, int range, CViewListCtrlData* view);
    // The lines of the tree from an item: the whole tree from its root, a branch from any other.
    static std::vector<dt_print_data> GetTreeItemLines(CDocumentTemplates& templates, int item);
    // The preview and print window of the lines.
    static void ShowPrintLines(CDocumentTemplates& templates, std::vector<dt_print_data> lines);

private:
    static void AskAndPrint(CDocumentTemplates& templates, int preset, CViewListCtrlData* view);
};
