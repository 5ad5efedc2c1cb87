#pragma once

// "Create New Parameter File" / "Modify Device Configuration": the configuration parameters that
// the type code encodes, in a value list whose values are recorded when it is first filled, the
// resulting type code with its direct input, and Apply or Cancel as the mode asks (a new file:
// complete it or drop it; a loaded file: keep the change and rebuild, or put the recorded values
// back). Data received from a device are shown but cannot be edited.

#include "dialogs/CDeviceDataRecordedList.h"
#include "dialogs/CRecordedValuesEdit.h"

#include <QtWidgets/QDialog>

#include <memory>

class COmnivelApp;
class CCustomToolTipCtrl;
class CDeviceData;
class CDeviceDataListCtrl;
class CListTreeBinding;
class CValueEditDialogs;
class QLabel;
class QLineEdit;
class QPushButton;

class CDlgEditDeviceConfiguration : public QDialog
{
public:
    // newFile: the mode of a new file, else the modify mode.
    CDlgEditDeviceConfiguration(COmnivelApp& app, CNewFileHost& host, bool newFile,
                                CValueEditDialogs* editDialogs, QWidget* parent = nullptr);
    ~CDlgEditDeviceConfiguration() override;

    CDeviceDataListCtrl* GetListCtrl() const { return m_pList; }
    QLineEdit* GetTypeCodeField() const { return m_pTypeCode; }

    void OnEditEntry();
    void OnDirectTypeCode();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void UpdateTypeCode();
    void UpdateButtons();
    void OnApply();

    COmnivelApp& m_App;
    CDeviceDataListCtrl* m_pList;
    std::unique_ptr<CDeviceDataRecordedList> m_pRecorded;
    std::unique_ptr<CRecordedValuesEdit> m_pEdit;
    std::unique_ptr<CDeviceData> m_pNodeData;
    CCustomToolTipCtrl* m_pToolTip;
    QLineEdit* m_pDeviceType;
    QLineEdit* m_pModelFile;
    QLineEdit* m_pTypeCode;
    QPushButton* m_pTypeCodeButton;
    QLabel* m_pNoteIcon;
    QLabel* m_pNote;
    QPushButton* m_pApply;
    QPushButton* m_pEditButton;
    QPushButton* m_pCancel;
    QPushButton* m_pHelp;
    std::string m_TypeCodePath;
};
