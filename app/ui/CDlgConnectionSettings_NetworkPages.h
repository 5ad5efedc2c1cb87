#pragma once

// The two network pages of the connection settings sheet: the device's address on the Ethernet
// page, the Modbus TCP/IP gateway's address, slave id and port on the gateway page. Each address
// is an editable list of the recent addresses, newest first.

#include "app/ui/CDlgConnectionSettings_Page.h"

class CSpinEdit;
class QComboBox;

class CDlgConnectionSettings_Page_Ethernet : public CDlgConnectionSettings_Page
{
public:
    explicit CDlgConnectionSettings_Page_Ethernet(CDlgConnectionSettings_PropSheet& sheet);
    void OnSetActive() override;
    bool OnApply() override;
    QComboBox* GetAddress() const { return m_pAddress; }

private:
    QComboBox* m_pAddress;
};

class CDlgConnectionSettings_Page_ModbusGateway : public CDlgConnectionSettings_Page
{
public:
    explicit CDlgConnectionSettings_Page_ModbusGateway(CDlgConnectionSettings_PropSheet& sheet);
    void OnSetActive() override;
    bool OnApply() override;
    QComboBox* GetAddress() const { return m_pAddress; }
    CSpinEdit* GetSlaveId() const { return m_pSlaveId; }
    CSpinEdit* GetTcpPort() const { return m_pTcpPort; }

private:
    QComboBox* m_pAddress;
    CSpinEdit* m_pSlaveId;
    CSpinEdit* m_pTcpPort;
};
