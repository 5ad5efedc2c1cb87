/*
 * Helpers without state of their own, working on the widgets and models passed in. A table is made
 * by NewTable, filled through its model by SetRows and then measured by AutoSizeColumns, which
 * reads the filled model and so has to come last.
 */
#include "recorders/ui/RecorderDialogSupport.h"

#include "app/ui/CDefaultListCtrl.h"
#include "app/ui/CDlgPrintLines.h"
#include "app/ui/CUiResources.h"
#include "app/ui/UiText.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "views/CDeviceDataList.h"

#include <QtGui/QShortcut>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <utility>

namespace RecorderDialogSupport
{

// The parent owns the table, but setModel does not take over the model: the caller must keep it
// alive as long as the table uses it.
CDefaultListCtrl* NewTable(QWidget* parent, const char* name, QStandardItemModel* model)
{
    auto* table = new CDefaultListCtrl(parent);
    table->setObjectName(name);
    table->setModel(model);
    table->setShowGrid(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setStretchLastSection(true);
    table->setWordWrap(false);
    return table;
}

void SetRows(QStandardItemModel& model, const std::vector<std::string>& titles,
             const std::vector<std::vector<std::string>>& rows)
{
    // Clearing drops the columns and their titles together with the rows, so both are set up again
    // before any row is added.
    model.clear();
    model.setColumnCount(static_cast<int>(titles.size()));
    for (std::size_t column = 0; column < titles.size(); ++column)
        model.setHorizontalHeaderItem(static_cast<int>(column), new QStandardItem(ToQString(titles[column])));
    for (const std::vector<std::string>& row : rows)
    {
        QList<QStandardItem*> items;
        for (std::size_t column = 0; column < titles.size(); ++column)
        {
            // The titles decide the number of cells. With three titles a row of two texts gets an
            // empty third cell, and a row of four loses its last.
            auto* item = new QStandardItem(column < row.size() ? ToQString(row[column]) : QString());
            // Tool tips turn to rich text by themselves when a text looks like markup, hence the
            // escaping.
            item->setToolTip(item->text().toHtmlEscaped());
            items.append(item);
        }
        model.appendRow(items);
    }
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& text, std::uint32_t bitmap)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    if (bitmap != 0)
        button->setIcon(QIcon(CUiResources::Bitmap(bitmap)));
    return button;
}

// Tries three sources in turn: the tree's text for a valid item, the path of the node data, and
// last the path the owner keeps itself.
std::string GetTreePathText(const CDeviceDataList& owner)
{
    if (owner.GetTree() != nullptr && owner.GetTreeItem() >= 0)
        return owner.GetTree()->GetItemPathText(owner.GetTreeItem());
    return owner.GetNodeData() ? owner.GetNodeData()->GetPath() : owner.GetNodePath();
}

void AutoSizeColumns(CDefaultListCtrl& table)
{
    const QFontMetrics metrics(table.font());
    const int dots = metrics.horizontalAdvance("...");
    const QAbstractItemModel* model = table.model();
    for (int column = 0; column < model->columnCount(); ++column)
    {
        int width = metrics.horizontalAdvance(model->headerData(column, Qt::Horizontal).toString()) + dots;
        for (int row = 0; row < model->rowCount(); ++row)
            width = std::max(width,
                             metrics.horizontalAdvance(model->index(row, column).data().toString()) + dots);
        // With dots 9 pixels wide a widest text of 90 gives 99, while one of 20 gives 29 and is
        // raised to 40. In a table from NewTable the last column stretches to the remaining width
        // regardless.
        table.setColumnWidth(column, std::max(width, 40));
    }
}

void AddPageKeys(QWidget& dialog, QPushButton& next, QPushButton& previous)
{
    for (auto [key, button] : {std::pair{Qt::Key_PageUp, &next}, std::pair{Qt::Key_PageDown, &previous}})
    {
        auto* shortcut = new QShortcut(QKeySequence(key), &dialog);
        // Limits the key to the time when the focus is in this dialog or one of its children, so
        // other windows keep their own page keys.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        // The button is also the context of the connection, so Qt drops the connection when the
        // button is destroyed and the captured pointer is not used after that.
        QObject::connect(shortcut, &QShortcut::activated, button,
                         [button]
                         {
                             if (button->isEnabled())
                                 button->click();
                         });
    }
}

void ShowPrintLines(const std::string& programName, std::vector<dt_print_data> lines, QWidget* parent)
{
    CDlgPrintLines dialog(programName, std::move(lines), LoadString(IDS_PRINT_EXPORT_FILE), parent);
    dialog.exec();
}

} // namespace RecorderDialogSupport
