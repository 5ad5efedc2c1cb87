#pragma once

// "SCADA Data Point Mapping Configuration": receives the relay's data-point mapping and saves it
// as a file (offering the SCADA mapping tool on it), or sends a mapping file from disk after
// checking its protocol and protocol version. CScadaConfiguration does the work.

#include "app/CScadaConfiguration.h"

#include <QtWidgets/QDialog>

#include <string>

class CCustomToolTipCtrl;
class COmnivelApp;
class QLineEdit;
class QPushButton;

class CDlgScadaConfiguration : public QDialog
{
public:
    CDlgScadaConfiguration(COmnivelApp& app, const std::string& parameterPath, QWidget* parent = nullptr);

    void OnReceive();
    void OnSelectAndSend();

    QLineEdit* GetRecentFileEdit() const { return m_pRecentFile; }
    QPushButton* GetSendButton() const { return m_pSend; }
    QPushButton* GetReceiveButton() const { return m_pReceive; }
    CScadaConfiguration& GetConfiguration() { return m_Configuration; }

private:
    bool EnsureConnected();
    void SetRecentFile(const std::string& path);

    COmnivelApp& m_App;
    CScadaConfiguration m_Configuration;
    CCustomToolTipCtrl* m_pToolTip;
    QLineEdit* m_pRecentFile;
    QPushButton* m_pSend;
    QPushButton* m_pReceive;
    QPushButton* m_pClose;
    QPushButton* m_pHelp;
};
