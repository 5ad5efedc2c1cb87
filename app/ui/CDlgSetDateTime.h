#pragma once

// "Set Date and Time on the Device": the workstation's and the device's time side by side, read
// once a second, the UTC box when the device reports a UTC time, the access level of the clock,
// and Synchronize, which sets the device clock to the workstation's. A device that counts runtime
// shows its runtime and start-up number instead, without Synchronize. The automatic refresh
// pauses while the dialog exists.

#include "connection/CDeviceTimeDialogState.h"

#include <QtCore/QTimer>
#include <QtWidgets/QDialog>

#include <memory>

class CCustomToolTipCtrl;
class COmnivelApp;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CDlgSetDateTime : public QDialog
{
public:
    explicit CDlgSetDateTime(COmnivelApp& app, QWidget* parent = nullptr);
    ~CDlgSetDateTime() override;

    void OnTimer();
    void OnSynchronize();

    const CDeviceTimeDialogState& GetState() const { return *m_pState; }
    QCheckBox* GetUtcBox() const { return m_pUtc; }
    QLineEdit* GetWorkstationTime() const { return m_pWorkstationTime; }
    QLineEdit* GetDeviceTime() const { return m_pDeviceTime; }
    QLabel* GetDeviceLabel() const { return m_pDeviceLabel; }
    QLabel* GetWarning() const { return m_pWarning; }
    QLabel* GetAccessLevel() const { return m_pAccessLevel; }
    QPushButton* GetSynchronizeButton() const { return m_pSynchronize; }

private:
    void RefreshWorkstationTime();
    void ShowDeviceTime();

    COmnivelApp& m_App;
    bool m_bWasRefreshBusy;
    std::unique_ptr<CDeviceTimeDialogState> m_pState;
    CCustomToolTipCtrl* m_pToolTip;
    QCheckBox* m_pUtc;
    QLineEdit* m_pWorkstationTime;
    QLabel* m_pDeviceLabel;
    QLineEdit* m_pDeviceTime;
    QLabel* m_pAccessIcon;
    QLabel* m_pAccessLabel;
    QLabel* m_pAccessLevel;
    QLabel* m_pWarningIcon;
    QLabel* m_pWarning;
    QPushButton* m_pSynchronize;
    QPushButton* m_pClose;
    QPushButton* m_pHelp;
    QTimer m_Timer;
};
