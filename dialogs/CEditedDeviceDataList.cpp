/*
 * Forwards each call of the edit dialogs to the window's list and keeps no state of its own, so
 * every answer reflects the list at the moment of the call.
 */
#include "dialogs/CEditedDeviceDataList.h"

#include "views/CDeviceDataList.h"

CDataModelToHMI* CEditedDeviceDataList::GetModel() const
{
    return m_List.GetModel();
}

int CEditedDeviceDataList::GetSelectedRow() const
{
    return m_List.GetSelectedRow();
}

int CEditedDeviceDataList::GetRowCount() const
{
    return m_List.GetRowCount();
}

dt_parameter_info* CEditedDeviceDataList::GetRowDescriptor(int row)
{
    CStandardListCtrlData* record = m_List.GetRowRecord(row);
    // Points into the list's own record: a write through it changes the row itself, and the caller
    // must not delete it.
    return record != nullptr ? &record->descriptor : nullptr;
}

std::string CEditedDeviceDataList::GetCellText(int row, int column) const
{
    // GetSelectedRow gives -1 without a selection; that row, or row 5 of 5, yields an empty text
    // here and never reaches GetCell.
    if (row < 0 || row >= m_List.GetRowCount() || column < 0 || column >= m_List.GetColumnCount())
        return {};
    return m_List.GetCell(row, column).text;
}

int CEditedDeviceDataList::GetValueColumn(int /*row*/) const
{
    return m_List.GetValueColumn();
}

int CEditedDeviceDataList::GetEditColumn() const
{
    // Depends on the current selection, so selecting another row first can change the answer.
    return m_List.GetEditColumn(m_List.GetSelectedRow());
}

void CEditedDeviceDataList::SelectItem(int row)
{
    m_List.SelectItem(row);
}

void CEditedDeviceDataList::UpdateRow(int row, const dt_parameter_info& descriptor)
{
    m_List.UpdateRow(row, descriptor, nullptr);
}

void CEditedDeviceDataList::UpdateChangedRows(
    const std::map<std::string, std::vector<std::string>>& dependents)
{
    m_List.UpdateChangedRows(dependents);
}

void CEditedDeviceDataList::UpdateOtherWindows()
{
    m_List.UpdateOtherWindows();
}

void CEditedDeviceDataList::RefreshValues()
{
    m_List.RefreshValues(false);
}

std::string CEditedDeviceDataList::GetSelectionText(int row, const std::string& raw) const
{
    return m_List.GetSelectionText(row, raw);
}

void CEditedDeviceDataList::SetNodeMark(bool modified, bool marked)
{
    // Without a tree or with a negative item the call does nothing; item 0 still counts as a node.
    if (CListTreeBinding* tree = m_List.GetTree(); tree != nullptr && m_List.GetTreeItem() >= 0)
        tree->SetItemMark(m_List.GetTreeItem(), modified, marked);
}
