#pragma once

// "Add or Remove Curves": the further functions and parameter sets a characteristic chart may show
// besides its own curves, each a row with a check box. "Apply" hands the checked rows back
// (GetSelection), "Cancel" and Escape change nothing. The application's refresh is held busy while
// the dialog lives.

#include "charts/CAddChartsSelection.h"

#include <QtWidgets/QDialog>

class CCustomToolTipCtrl;
class CKsn_Chart_Data;
class COmnivelApp;
class QListWidget;
class QPushButton;

class CDlgAddCharts : public QDialog
{
public:
    CDlgAddCharts(COmnivelApp& app, CKsn_Chart_Data& manager, QWidget* parent = nullptr);
    ~CDlgAddCharts() override;
    CDlgAddCharts(const CDlgAddCharts&) = delete;
    CDlgAddCharts& operator=(const CDlgAddCharts&) = delete;

    void GetSelection(std::vector<dt_module_info>& curves, std::vector<int>& sets) const;

    QListWidget* GetCurveList() const { return m_pCurves; }
    QListWidget* GetSetList() const { return m_pSets; }
    QPushButton* GetApplyButton() const { return m_pApply; }
    QPushButton* GetCancelButton() const { return m_pCancel; }

    // Runs the dialog; true with the selection in the lists when the user applied it.
    static bool Run(COmnivelApp& app, CKsn_Chart_Data& manager, QWidget* parent,
                    std::vector<dt_module_info>& curves, std::vector<int>& sets);

private:
    void OnApply();

    COmnivelApp& m_App;
    // The dialog set the refresh busy (and clears it again); false when it was busy before.
    bool m_bRefreshHeld;
    CAddChartsSelection m_Selection;
    CCustomToolTipCtrl* m_pToolTip;
    QListWidget* m_pCurves;
    QListWidget* m_pSets;
    QPushButton* m_pApply;
    QPushButton* m_pCancel;
    QPushButton* m_pHelp;
};
