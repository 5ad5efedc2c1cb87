#pragma once

// What the recorder dialogs share: their plain-text tables, buttons with pictures, the path text
// of the owner's node that heads a print, and the print window.

#include "datamodel/dt_print_data.h"

#include <QtGui/QStandardItemModel>

#include <cstdint>
#include <string>
#include <vector>

class CDefaultListCtrl;
class CDeviceDataList;
class QPushButton;
class QWidget;

namespace RecorderDialogSupport
{

// A table of the dialog: grid lines, whole rows selected, not editable.
CDefaultListCtrl* NewTable(QWidget* parent, const char* name, QStandardItemModel* model);
// Rows of texts as plain items (device and model texts are never rich text).
void SetRows(QStandardItemModel& model, const std::vector<std::string>& titles,
             const std::vector<std::vector<std::string>>& rows);
QPushButton* NewButton(QWidget* parent, const char* name, const QString& text, std::uint32_t bitmap = 0);
// The owner's node as the tree names it, with the texts of its ancestors.
std::string GetTreePathText(const CDeviceDataList& owner);
// Columns as wide as their widest text and "...", at least 40 pixels.
void AutoSizeColumns(CDefaultListCtrl& table);
// PageUp presses Next and PageDown Previous, wherever the focus is in the dialog, while the
// buttons are enabled.
void AddPageKeys(QWidget& dialog, QPushButton& next, QPushButton& previous);
// The print and export window of the lines.
void ShowPrintLines(const std::string& programName, std::vector<dt_print_data> lines, QWidget* parent);

} // namespace RecorderDialogSupport
