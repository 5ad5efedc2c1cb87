#pragma once

// What a conversion of the parameter data to another model version changed: how many values were
// carried over, and one row per added, deleted and reset parameter with its icon, its texts and
// a tooltip that says what happened to it. The list can be printed.

#include "parameterfiles/ConvertInfo.h"

#include <QtWidgets/QDialog>

class CCustomToolTipCtrl;
class CConvertParameter;
class CDefaultListCtrl;
class COmnivelApp;
class QLineEdit;
class QPushButton;
class QStandardItemModel;

class CDlgConvertInfo : public QDialog
{
public:
    // The icons of the row kinds, by their resource ids.
    static constexpr std::uint32_t IDI_ADDED = 295;
    static constexpr std::uint32_t IDI_DELETED = 296;
    static constexpr std::uint32_t IDI_RESET = 514;

    CDlgConvertInfo(CConvertParameter& converter, const COmnivelApp& app, QWidget* parent = nullptr);

    const dt_convert_info& GetInfo() const { return m_Info; }
    CDefaultListCtrl* GetList() const { return m_pList; }
    QPushButton* GetPrintButton() const { return m_pPrint; }
    // The number fields: converted, added, deleted values.
    QLineEdit* GetConvertedField() const { return m_pConverted; }
    QLineEdit* GetAddedField() const { return m_pAdded; }
    QLineEdit* GetDeletedField() const { return m_pDeleted; }
    // The tooltip of a row: what happened to it, and the service information when it is on.
    QString GetRowToolTip(int row) const;
    // The lines the print button hands to the print layer.
    std::vector<dt_print_data> GetPrintLines() const;

private:
    void OnPrint();

    CConvertParameter& m_Converter;
    const COmnivelApp& m_App;
    dt_convert_info m_Info;
    CCustomToolTipCtrl* m_pToolTip;
    QStandardItemModel* m_pRows;
    CDefaultListCtrl* m_pList;
    QLineEdit* m_pConverted;
    QLineEdit* m_pAdded;
    QLineEdit* m_pDeleted;
    QPushButton* m_pPrint;
    QPushButton* m_pClose;
    QPushButton* m_pHelp;
};
