#pragma once

// The four serial-line pages of the connection settings sheet, each a list of the workstation's
// COM ports of its kind, enumerated anew each time the list opens: USB and Serial (the relay over
// a dial-up link on the port, set up on OK), the newer serial line and the older serial line with
// its slave address, bus scan and Modbus choice.

#include "app/ui/CDlgConnectionSettings_Page.h"

class CPortComboBox;
class CSpinEdit;
class QCheckBox;
class QLabel;

// What the four pages share: the port list, which selects the stored port again when filled.
class CDlgConnectionSettings_PortPage : public CDlgConnectionSettings_Page
{
public:
    CDlgConnectionSettings_PortPage(CDlgConnectionSettings_PropSheet& sheet,
                                    CConnectionSettingsSheet::Page page, int portListKind);
    void OnSetActive() override;
    CPortComboBox* GetPorts() const { return m_pPorts; }
    // The selected entry's port number, -1 without a selection; OK follows.
    int GetSelectedComPort();
    void FillComPortList();

protected:
    // The port the older and newer serial line pages select; the dial-up pages take the entry's.
    virtual int StoredPort() const { return -1; }
    // The USB and Serial pages: the dial-up entry set up for the port, then the settings.
    bool ApplyDialup(bool usb);

    int m_nPortListKind;
    CPortComboBox* m_pPorts;
};

class CDlgConnectionSettings_Page_USB : public CDlgConnectionSettings_PortPage
{
public:
    explicit CDlgConnectionSettings_Page_USB(CDlgConnectionSettings_PropSheet& sheet);
    bool OnApply() override;
};

class CDlgConnectionSettings_Page_Serial : public CDlgConnectionSettings_PortPage
{
public:
    explicit CDlgConnectionSettings_Page_Serial(CDlgConnectionSettings_PropSheet& sheet);
    bool OnApply() override;
};

class CDlgConnectionSettings_Page_Zu_Line_V2 : public CDlgConnectionSettings_PortPage
{
public:
    explicit CDlgConnectionSettings_Page_Zu_Line_V2(CDlgConnectionSettings_PropSheet& sheet);
    bool OnApply() override;

protected:
    int StoredPort() const override;
};

class CDlgConnectionSettings_Page_TML3SL : public CDlgConnectionSettings_PortPage
{
public:
    explicit CDlgConnectionSettings_Page_TML3SL(CDlgConnectionSettings_PropSheet& sheet);
    bool OnApply() override;
    CSpinEdit* GetSlaveAddress() const { return m_pSlaveAddress; }
    QCheckBox* GetBusScan() const { return m_pBusScan; }
    QCheckBox* GetModbus() const { return m_pModbus; }

protected:
    int StoredPort() const override;

private:
    QLabel* m_pSlaveLabel;
    CSpinEdit* m_pSlaveAddress;
    QCheckBox* m_pBusScan;
    QCheckBox* m_pModbus;
};
