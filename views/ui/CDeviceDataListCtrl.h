#pragma once

// The list control of a value-list window: the table of a node's list (views/CDeviceDataList),
// with grid lines, alternating row colours, the selection of whole rows, columns fitted to their
// texts, the row images and the tips of the rows. It tells the list where the user double-clicked
// or pressed Enter, which rows are on screen and which row is selected.

#include "app/ui/CDefaultListCtrl.h"
#include "views/CDeviceDataList.h"

#include <QtCore/QAbstractTableModel>

#include <cstdint>
#include <functional>
#include <vector>

class QMenu;

class CViewHost;

class CDeviceDataListCtrl : public CDefaultListCtrl, public CDeviceDataListWindow
{
public:
    // The buffer of a row's tip, in characters.
    static constexpr std::size_t INFO_TIP_SIZE = 1024;
    static constexpr int TIP_SHOWN_MS = 10'000;

    CDeviceDataListCtrl(CViewHost& host, QWidget* parent = nullptr);
    ~CDeviceDataListCtrl() override;

    CDeviceDataList& GetList() { return m_List; }
    const CDeviceDataList& GetList() const { return m_List; }
    // The width and height all rows and columns would take.
    QSize GetApproximateViewSize() const;

    // Where the commands of the row's context menu go (the window's frame), and whether the node
    // has what a view command of the menu shows.
    void SetCommandHandler(std::function<void(std::uint32_t)> handler)
    {
        m_CommandHandler = std::move(handler);
    }
    void SetDiagramDataSource(std::function<bool(std::uint32_t)> source)
    {
        m_DiagramData = std::move(source);
    }
    // Where the texts of the window's toolbar buttons go (the recorder lists' device time).
    void SetToolbarTextHandler(std::function<void(std::uint32_t, const std::string&)> handler)
    {
        m_ToolbarText = std::move(handler);
    }
    // The row's context menu (-1 for none); false when the row has none.
    bool FillContextMenu(QMenu& menu, int row) const;

    // ---- CDeviceDataListWindow ----
    void OnColumnsChanged() override;
    void OnRowsReset() override;
    void OnRowsChanged(int first, int last) override;
    int GetTopIndex() const override;
    int GetCountPerPage() const override;
    int GetTextWidth(std::string_view text) const override;
    void SelectRow(int row) override;
    int GetSelectedRow() const override;
    void SetHighlightColumn(int column) override;
    void OnImagesChanged() override;
    void SetToolbarButtonText(std::uint32_t id, const std::string& text) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    class CRowsModel;

    void ApplyColumnWidths();

    CDeviceDataList m_List;
    CRowsModel* m_pRows;
    std::vector<QIcon> m_Images;
    std::function<void(std::uint32_t)> m_CommandHandler;
    std::function<bool(std::uint32_t)> m_DiagramData;
    std::function<void(std::uint32_t, const std::string&)> m_ToolbarText;
};
