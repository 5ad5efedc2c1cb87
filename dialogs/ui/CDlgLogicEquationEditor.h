#pragma once

// "Visual Logic Editor": one logic equation drawn left to right (inputs with inverters, the gate,
// the timer, the latch and the outputs), with the controls placed on the drawing where their
// signals enter it. The drawing follows every change of the gate, the inputs, the inverters, the
// delays and the reset; OK writes the changed values into the model.

#include "dialogs/CLogicEquationLogic.h"

#include <QtWidgets/QDialog>

#include <array>
#include <memory>

class CCustomToolTipCtrl;
class CEditedValueList;
class CMyNumEdit;
class CNumSpinCtrl;
class CValueEditHost;
class QCheckBox;
class QComboBox;
class QPushButton;

class CDlgLogicEquationEditor : public QDialog
{
public:
    CDlgLogicEquationEditor(CEditedValueList& list, CValueEditHost& host, const std::string& nodePath,
                            const std::string& nodeText, QWidget* parent = nullptr);
    ~CDlgLogicEquationEditor() override;

    // False when the model lacks a parameter of the equation (the message was shown).
    bool IsReady() const { return m_bReady; }
    int exec() override;

    QComboBox* GetCombo(int field) const;
    QCheckBox* GetCheckBox(int field) const;
    CMyNumEdit* GetDelayEdit(int field) const;
    QPushButton* GetOkButton() const { return m_pOk; }
    const CLogicEquationLogic& GetLogic() const { return *m_pLogic; }
    dt_equation_drawing GetDrawing() const { return m_Drawing; }

private:
    class CCanvas;

    void BuildControls();
    // The controls' state into the logic, then the drawing and OK anew.
    void UpdateDrawing();
    void OnOk();

    std::unique_ptr<CLogicEquationLogic> m_pLogic;
    bool m_bReady = false;
    CCustomToolTipCtrl* m_pToolTip;
    CCanvas* m_pCanvas;
    std::array<QComboBox*, EQ_FIELD_COUNT> m_Combos{};
    std::array<QCheckBox*, EQ_FIELD_COUNT> m_CheckBoxes{};
    std::array<CMyNumEdit*, EQ_FIELD_COUNT> m_Delays{};
    std::array<CNumSpinCtrl*, EQ_FIELD_COUNT> m_Spins{};
    QPushButton* m_pOk;
    QPushButton* m_pCancel;
    QPushButton* m_pHelp;
    dt_equation_drawing m_Drawing;
};
