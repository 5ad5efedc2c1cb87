#pragma once

// "Direct Typecode Input": the whole type code typed at once into a masked field that shows the
// device name and the fixed characters; OK applies it to the model (string 433 when the model
// refuses it, and the dialog stays open).

#include "dialogs/CTypeCodeMask.h"

#include <QtWidgets/QDialog>

#include <memory>

class CDataModelToHMI;
class CCustomToolTipCtrl;
class QLineEdit;
class QPushButton;

class CDlgEditTypeCode : public QDialog
{
public:
    CDlgEditTypeCode(CDataModelToHMI& model, int family, QWidget* parent = nullptr);
    ~CDlgEditTypeCode() override;

    QLineEdit* GetField() const { return m_pTypeCode; }
    // The type code OK would apply.
    std::string GetEnteredTypeCode() const;

private:
    void OnOk();

    CDataModelToHMI& m_Model;
    std::unique_ptr<CTypeCodeMask> m_pMask;
    CCustomToolTipCtrl* m_pToolTip;
    QLineEdit* m_pTypeCode;
    QPushButton* m_pOk;
    QPushButton* m_pCancel;
};
