#pragma once

// "Select Recorder File Viewer": a start recorder file is shown in the recorder viewer or with the
// motor protection curve of the current settings; the curve button is enabled only when the model
// names the start recorder's view objects. GetSelection: 0 Cancel, 1 viewer, 2 motor curve.

#include <QtWidgets/QDialog>

#include <string>

class QLabel;
class QPushButton;

class CDlgMotorStartRecordViewerSelection : public QDialog
{
public:
    CDlgMotorStartRecordViewerSelection(bool motorCurveAvailable, const std::string& viewerName,
                                        QWidget* parent = nullptr);

    int GetSelection() const { return m_nSelection; }
    QPushButton* GetViewerButton() const { return m_pViewer; }
    QPushButton* GetMotorCurveButton() const { return m_pMotorCurve; }
    QPushButton* GetCancelButton() const { return m_pCancel; }
    QLabel* GetMotorCurveText() const { return m_pMotorCurveText; }
    QLabel* GetViewerText() const { return m_pViewerText; }

private:
    QPushButton* m_pViewer;
    QPushButton* m_pMotorCurve;
    QPushButton* m_pCancel;
    QLabel* m_pViewerText;
    QLabel* m_pMotorCurveText;
    int m_nSelection = 0;
};
