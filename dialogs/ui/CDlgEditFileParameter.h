#pragma once

// "Single-line Diagram": the current single-line with its switchgears, preview and error
// messages; another single-line page file can be chosen, is checked against the device model and
// the current page ("Switchgear Differences" when a switchgear changes its type), and Apply stores
// it and writes the parameter.

#include "dialogs/CEditFileParameterLogic.h"

#include <QtWidgets/QDialog>

#include <filesystem>
#include <memory>

class COmnivelApp;
class CCustomToolTipCtrl;
class CDefaultListCtrl;
class CEditedValueList;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;

class CDlgEditFileParameter : public QDialog
{
public:
    // Without the application (null) there is no open dialog and no help.
    CDlgEditFileParameter(COmnivelApp* app, CSingleLineHost& host, CEditedValueList& list, bool editable,
                          int fileKind, QWidget* parent = nullptr);
    ~CDlgEditFileParameter() override;

    // The file button: the open dialog, then the chosen page file.
    void OnSelectFile();
    // The chosen page file, as the open dialog would hand it.
    void SelectFile(const std::filesystem::path& path);

    const CEditFileParameterLogic& GetLogic() const { return *m_pLogic; }
    QPushButton* GetApplyButton() const { return m_pApply; }
    QPushButton* GetFileButton() const { return m_pFile; }
    QPushButton* GetPreviewButton() const { return m_pPreview; }
    QPlainTextEdit* GetErrorField() const { return m_pErrors; }
    const QStandardItemModel* GetSwitchgearRows() const { return m_pRows; }

private:
    void ShowDecode();
    void OnApply();

    COmnivelApp* m_pApp;
    CEditedValueList& m_List;
    std::unique_ptr<CEditFileParameterLogic> m_pLogic;
    int m_nFileKind;
    CCustomToolTipCtrl* m_pToolTip;
    QLineEdit* m_pName;
    QPushButton* m_pFile;
    CDefaultListCtrl* m_pSwitchgears;
    QStandardItemModel* m_pRows;
    QPushButton* m_pPreview;
    QLabel* m_pErrorLabel;
    QPlainTextEdit* m_pErrors;
    QLabel* m_pErrorIcon;
    QLabel* m_pErrorLine;
    QPushButton* m_pApply;
    QPushButton* m_pCancel;
    QPushButton* m_pHelp;
};
