#pragma once

// The display factor of an analog channel: its scale, its shift and its delay in samples, each
// checked against its range when the dialog is closed with OK.

#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>

class CDlgFaktor : public QDialog
{
public:
    explicit CDlgFaktor(QWidget* parent = nullptr);

    void SetValues(double factor, double offset, int delay);
    double GetFactor() const { return m_Factor; }
    double GetOffset() const { return m_Offset; }
    int GetDelay() const { return m_Delay; }
    QLineEdit& GetFactorEdit() { return m_FactorEdit; }
    QLineEdit& GetOffsetEdit() { return m_OffsetEdit; }
    QLineEdit& GetDelayEdit() { return m_DelayEdit; }

    void accept() override;

private:
    QLineEdit m_FactorEdit;
    QLineEdit m_OffsetEdit;
    QLineEdit m_DelayEdit;
    double m_Factor = 0.0;
    double m_Offset = 0.0;
    int m_Delay = 0;
};
