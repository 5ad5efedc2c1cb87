#pragma once

// The pages of a print job before it is printed: the displayed rows in order with the automatic
// and the manual page breaks between them. A manual break is inserted before the chosen row or
// removed, and the rows are paginated again on the printer's canvas. "Continue" prints; Escape or
// closing the window cancels the job.

#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

class CCanvas;
class CDatenVerwaltung;

class CDlgPrintPages : public QDialog
{
public:
    // The value of a list item: row + 1 for a row, -(row + 1) for the manual break before it, 0 for
    // an automatic break.
    static constexpr int ITEM_VALUE_ROLE = Qt::UserRole;

    CDlgPrintPages(CDatenVerwaltung& manager, CCanvas& printCanvas, QWidget* parent = nullptr);

    // Fills the list from the rows and the breaks of the last pagination.
    void RefillPageList();
    int GetPageCount() const { return m_PageCount; }

    QListWidget& GetList() { return m_List; }
    QPushButton& GetInsertButton() { return m_Insert; }
    QPushButton& GetRemoveButton() { return m_Remove; }
    QPushButton& GetContinueButton() { return m_Continue; }
    QLabel& GetCountText() { return m_Count; }

private:
    int SelectedValue() const;
    void OnSelection();
    void InsertBreak();
    void RemoveBreak();

    CDatenVerwaltung& m_Manager;
    CCanvas& m_Canvas;
    QListWidget m_List;
    QPushButton m_Insert;
    QPushButton m_Remove;
    QPushButton m_Continue;
    QLabel m_Count;
    int m_PageCount = 0;
};
