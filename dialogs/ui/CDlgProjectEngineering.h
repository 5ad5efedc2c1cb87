#pragma once

// The project engineering values of the tree's selected entry in a value list sized to its rows.
// Edits go into the model at once; Apply keeps them (after question 165, or at once when a
// single-line page edit was confirmed) and rebuilds the tree, No and Cancel put the values the
// list was filled with back. While it is open the application routes its commands 32922 and 32933
// (also Ctrl+C) to it; Print shows the list in the print window.

#include "app/CApplicationDialogs.h"
#include "dialogs/CDeviceDataRecordedList.h"
#include "dialogs/CRecordedValuesEdit.h"

#include <QtWidgets/QDialog>

#include <cstdint>
#include <memory>

class COmnivelApp;
class QMenu;
class CCustomToolTipCtrl;
class CDeviceDataListCtrl;
class CListTreeBinding;
class CValueEditDialogs;
class QPushButton;

class CDlgProjectEngineering : public QDialog, public CProjectEngineeringCommands
{
public:
    CDlgProjectEngineering(COmnivelApp& app, CNewFileHost& host, CListTreeBinding* tree,
                           CValueEditDialogs* editDialogs, QWidget* parent = nullptr);
    ~CDlgProjectEngineering() override;

    CDeviceDataListCtrl* GetListCtrl() const { return m_pList; }
    QPushButton* GetApplyButton() const { return m_pApply; }

    void OnEditValue() override;
    void CopyServiceInfo() override;
    // The list as the value windows print it, titled by the tree path, in the print window.
    void OnPrint();
    // The context menu of the selected row; its commands go to OnMenuCommand: Print to OnPrint,
    // the others through the application's routing.
    void FillContextMenu(QMenu& menu) const;
    void OnMenuCommand(std::uint32_t id);
    // The list's size on a screen of this height: the dialog and its buttons follow. Resized, the
    // list keeps its corner and grows in both directions; the buttons keep their distance to the
    // right edge and their size.
    void FitToList(int screenHeight);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;

private:
    void AfterEdit();
    void ShowContextMenu(QObject* watched, QEvent* event);
    void OnApply();
    // The list and the buttons at the dialog's size, by the layout of FitToList.
    void PlaceControls();

    COmnivelApp& m_App;
    CDeviceDataListCtrl* m_pList;
    std::unique_ptr<CDeviceDataRecordedList> m_pRecorded;
    std::unique_ptr<CRecordedValuesEdit> m_pEdit;
    CCustomToolTipCtrl* m_pToolTip;
    QPushButton* m_pApply;
    QPushButton* m_pEditButton;
    QPushButton* m_pCancel;
    QPushButton* m_pHelp;
    dt_fit_layout m_Fit;
};
