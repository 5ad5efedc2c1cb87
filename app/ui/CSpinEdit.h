#pragma once

// A numeric edit with its up-down buttons: the field takes digits only, up to a number of
// characters, so that a value outside the range can be typed and is refused with a message when
// the dialog checks it; the buttons step within the range.

#include <QtWidgets/QWidget>

class QLineEdit;
class QToolButton;

class CSpinEdit : public QWidget
{
public:
    CSpinEdit(int low, int high, int maxLength, QWidget* parent = nullptr);

    void SetValue(int value);
    QString GetText() const;
    QLineEdit* GetEdit() const { return m_pEdit; }
    QToolButton* GetUpButton() const { return m_pUp; }
    QToolButton* GetDownButton() const { return m_pDown; }
    void StepBy(int steps);

private:
    int m_Low;
    int m_High;
    QLineEdit* m_pEdit;
    QToolButton* m_pUp;
    QToolButton* m_pDown;
};
