#pragma once

// "Compare Parameter Sets" and "Copy Parameter Sets": the values of two sets of the loaded data
// that differ, with their print, and the copy of one set into others. The copy dialog's caller
// closes the windows, rebuilds the tree and marks the data modified after a copy.

#include "dialogs/CParameterCompareLogic.h"

#include <QtWidgets/QDialog>

#include <string>

class CDefaultListCtrl;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStandardItemModel;

class CDlgCompareParameterSets : public QDialog
{
public:
    CDlgCompareParameterSets(CDataModelToHMI& model, int setNumber, bool serviceInfo, std::string programName,
                             QWidget* parent = nullptr);

    QComboBox* GetFirstCombo() const { return m_pFirst; }
    QComboBox* GetSecondCombo() const { return m_pSecond; }
    QPushButton* GetCompareButton() const { return m_pCompare; }
    QPushButton* GetPrintButton() const { return m_pPrint; }
    const QStandardItemModel* GetRows() const { return m_pRows; }
    QLineEdit* GetCountField() const { return m_pCount; }
    const CCompareParameterSetsLogic& GetLogic() const { return m_Logic; }

    void OnCompare();
    void OnPrint();

private:
    void OnSelChangeSet();

    CCompareParameterSetsLogic m_Logic;
    bool m_bServiceInfo;
    std::string m_ProgramName;
    QComboBox* m_pFirst;
    QComboBox* m_pSecond;
    CDefaultListCtrl* m_pList;
    QStandardItemModel* m_pRows;
    QLineEdit* m_pCount;
    QPushButton* m_pCompare;
    QPushButton* m_pPrint;
};

class CDlgCopyParameterSets : public QDialog
{
public:
    CDlgCopyParameterSets(CDataModelToHMI& model, int setNumber, QWidget* parent = nullptr);

    QComboBox* GetSourceCombo() const { return m_pSource; }
    QListWidget* GetTargets() const { return m_pTargets; }
    QPushButton* GetOkButton() const { return m_pOk; }
    // The values the copy changed (0 when none or no copy ran).
    int GetCopiedCount() const { return m_nCopied; }

private:
    void OnSelChangeSource();
    void OnItemChangedTargets();
    void OnCopy();

    CCopyParameterSetsLogic m_Logic;
    QComboBox* m_pSource;
    QListWidget* m_pTargets;
    QPushButton* m_pOk;
    int m_nCopied = 0;
};
