#pragma once

// The numeric edit of the value dialog: it takes only the characters its rules allow (a comma is
// typed as a point), and its spin arrows (CNumSpinCtrl) step its value within the range.

#include "dialogs/CNumEditRules.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

class QToolButton;

class CMyNumEdit : public QLineEdit
{
public:
    explicit CMyNumEdit(QWidget* parent = nullptr);

    CNumEditRules& GetRules() { return m_Rules; }
    void SetDecimals(int decimals) { m_Rules.SetDecimals(decimals); }
    void SetAllowNegative(bool allow) { m_Rules.SetAllowNegative(allow); }
    void Reset(bool verbose) { m_Rules.Reset(verbose); }
    // The arrows' step k times, within the range.
    void ChangeAmount(double k);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CNumEditRules m_Rules;
};

// The spin arrows beside the numeric edit.
class CNumSpinCtrl : public QWidget
{
public:
    explicit CNumSpinCtrl(QWidget* parent = nullptr);

    // Attaches the edit and sets it to 0.
    void SetBuddy(CMyNumEdit* edit);
    void SetRange(double min, double max);
    void SetStep(double step);
    QToolButton* GetUp() const { return m_pUp; }
    QToolButton* GetDown() const { return m_pDown; }

private:
    CMyNumEdit* m_pBuddy = nullptr;
    QToolButton* m_pUp;
    QToolButton* m_pDown;
};
