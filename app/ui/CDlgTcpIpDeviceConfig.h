#pragma once

// "TCP/IP Device Configuration": the device's own Ethernet settings, read once when the dialog
// opens and written once on OK after question 362 and the access check of "hmiTcpIpConfig". A read
// that failed is said so and leaves OK disabled, so nothing is sent that was not read; a write that
// fails or that the device refuses is said so and the dialog stays open. The address fields take
// dotted IPv4 only. The automatic refresh pauses while the dialog exists.

#include "connection/CTcpIpConfigRules.h"

#include <QtWidgets/QDialog>

class CCustomToolTipCtrl;
class COmnivelApp;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CDlgTcpIpDeviceConfig : public QDialog
{
public:
    explicit CDlgTcpIpDeviceConfig(COmnivelApp& app, QWidget* parent = nullptr);
    ~CDlgTcpIpDeviceConfig() override;

    void accept() override;
    void EnableAddressControls(bool enable);
    void EnableEthernetControls(bool enable);

    bool IsReadOk() const { return m_bReadOk; }
    QCheckBox* GetEnableTcpIp() const { return m_pEnableTcpIp; }
    QCheckBox* GetDhcp() const { return m_pDhcp; }
    QLineEdit* GetAddress() const { return m_pAddress; }
    QLineEdit* GetNetMask() const { return m_pNetMask; }
    QLineEdit* GetGateway() const { return m_pGateway; }
    QGroupBox* GetPropertiesGroup() const { return m_pProperties; }
    QGroupBox* GetEthernetGroup() const { return m_pEthernet; }
    QLabel* GetSpeed() const { return m_pSpeed; }
    QLabel* GetDuplexMode() const { return m_pDuplexMode; }
    QLabel* GetLink() const { return m_pLink; }
    QLabel* GetMacAddress() const { return m_pMacAddress; }
    QLabel* GetReadFailure() const { return m_pReadFailure; }
    QPushButton* GetOkButton() const { return m_pOk; }

private:
    void UpdateControls();

    COmnivelApp& m_App;
    bool m_bWasRefreshBusy;
    bool m_bReadOk = false;
    bool m_bSupportDhcp = false;
    bool m_bShowLinkDetails;
    bool m_bAddressesEnabled = false;
    CCustomToolTipCtrl* m_pToolTip;
    QCheckBox* m_pEnableTcpIp;
    QGroupBox* m_pProperties;
    QCheckBox* m_pDhcp;
    QLabel* m_pAddressLabel;
    QLabel* m_pNetMaskLabel;
    QLabel* m_pGatewayLabel;
    QLineEdit* m_pAddress;
    QLineEdit* m_pNetMask;
    QLineEdit* m_pGateway;
    QGroupBox* m_pEthernet;
    QLabel* m_pSpeedLabel;
    QLabel* m_pDuplexLabel;
    QLabel* m_pLinkLabel;
    QLabel* m_pMacLabel;
    QLabel* m_pSpeed;
    QLabel* m_pDuplexMode;
    QLabel* m_pLink;
    QLabel* m_pMacAddress;
    QLabel* m_pAccessIcon;
    QLabel* m_pAccessLabel;
    QLabel* m_pAccessLevel;
    QLabel* m_pReadFailure;
    QPushButton* m_pOk;
    QPushButton* m_pCancel;
};
