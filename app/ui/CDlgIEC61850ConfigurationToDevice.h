#pragma once

// "Send IEC 61850 Configuration to Device": the SCD file and its SCL edition, the configuration the
// SCD holds for the connected relay, every message of the check with its level, the access level
// sending needs and why sending is blocked. OK means the configuration may be sent. The check
// itself is CIEC61850ConfigurationCheck's.

#include <QtWidgets/QDialog>

class CCustomToolTipCtrl;
class CDefaultListCtrl;
class CIEC61850ConfigurationCheck;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;

class CDlgIEC61850ConfigurationToDevice : public QDialog
{
public:
    explicit CDlgIEC61850ConfigurationToDevice(CIEC61850ConfigurationCheck& check, QWidget* parent = nullptr);

    // Checks the file as the browse button does after a choice.
    void OpenScdFile(const QString& path);
    // The report of the last check saved through a save dialog.
    void OnSaveLogging();
    void OnShowDetails();

    QLineEdit* GetPathEdit() const { return m_pPath; }
    QComboBox* GetEditionCombo() const { return m_pEdition; }
    CDefaultListCtrl* GetConfigurationList() const { return m_pConfigurationList; }
    CDefaultListCtrl* GetLogList() const { return m_pLogList; }
    QCheckBox* GetSendAnywayCheck() const { return m_pSendAnyway; }
    QPushButton* GetSendButton() const { return m_pSend; }
    QPushButton* GetSaveLoggingButton() const { return m_pSaveLogging; }
    QPushButton* GetDetailsButton() const { return m_pDetails; }
    QLabel* GetFailureNote() const { return m_pFailureNote; }
    QLabel* GetAccessLevel() const { return m_pAccessLevel; }

private:
    void Validate(const std::string& version);
    void FillLists();
    void UpdateControls();
    void OnBrowse();
    void OnEditionChanged(int index);
    void OnSend();

    CIEC61850ConfigurationCheck& m_Check;
    CCustomToolTipCtrl* m_pToolTip;
    QLineEdit* m_pPath;
    QPushButton* m_pBrowse;
    QComboBox* m_pEdition;
    QStandardItemModel* m_pConfigurationRows;
    CDefaultListCtrl* m_pConfigurationList;
    QStandardItemModel* m_pLogRows;
    CDefaultListCtrl* m_pLogList;
    QPushButton* m_pDetails;
    QLabel* m_pAccessIcon;
    QLabel* m_pAccessCaption;
    QLabel* m_pAccessLevel;
    QLabel* m_pFailureIcon;
    QLabel* m_pFailureNote;
    QCheckBox* m_pSendAnyway;
    QPushButton* m_pSend;
    QPushButton* m_pSaveLogging;
    QPushButton* m_pCancel;
    QPushButton* m_pHelp;
    bool m_bFilling = false;
};
