#pragma once

// Shows, read-only, where the program and the current parameter data come from: the parameter
// file, the data's origin, device type, type code and version, the file's times, and the program,
// working and device-model folders. It changes nothing.

#include "app/CPropertiesInfo.h"

#include <QtWidgets/QDialog>

#include <vector>

class CCustomToolTipCtrl;
class COmnivelApp;
class QLineEdit;
class QPushButton;

class CDlgProperties : public QDialog
{
public:
    explicit CDlgProperties(const COmnivelApp& app, QWidget* parent = nullptr);

    // The field of a label ("Typecode:" and the like); null for an unknown label.
    QLineEdit* GetField(const QString& label) const;
    const dt_properties_info& GetInfo() const { return m_Info; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    dt_properties_info m_Info;
    CCustomToolTipCtrl* m_pToolTip;
    std::vector<std::pair<QString, QLineEdit*>> m_Fields;
    QPushButton* m_pOk;
    QPushButton* m_pHelp;
};
