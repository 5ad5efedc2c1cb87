#pragma once

// The modeless progress window of a device operation: its caption and message, the animation of
// the transfer, and as the operation asks, a progress bar with its percentage and a Cancel button
// whose state the operation polls between its steps. Destroying the object closes the window.

#include "connection/CProgressDialog.h"

#include <QtWidgets/QDialog>

#include <string>

class CTransferAnimation;
class QLabel;
class QProgressBar;
class QPushButton;

class CDlgProgress : public QDialog, public CProgressDialog
{
public:
    // animation: the animation resource; 0 or less keeps the default one. The window has no
    // parent (its owner deletes it); it appears over the window given.
    CDlgProgress(const std::string& caption, const std::string& message, int animation,
                 const QWidget* over = nullptr);

    void SetParamFlag(bool showCancel) override { m_bShowCancel = showCancel; }
    void CreateDialog(bool showProgressBar) override;
    void SetPos(int percent) override;
    bool IsCancelled() const override { return m_bCancelled; }

    QProgressBar* GetProgressBar() const { return m_pProgress; }
    QPushButton* GetCancelButton() const { return m_pCancel; }
    CTransferAnimation* GetAnimation() const { return m_pAnimation; }

protected:
    void reject() override;

private:
    const QWidget* m_pOver;
    CTransferAnimation* m_pAnimation;
    QLabel* m_pMessage;
    QProgressBar* m_pProgress;
    QPushButton* m_pCancel;
    bool m_bShowCancel = true;
    bool m_bCancelled = false;
};
