#pragma once

// "Compare current Parameter Data with a Parameter File": the values of another file of the same
// device type and version that differ from the open data; single values of the file are taken
// over (a click on the arrow column or Alt+Left) and written into the open data when the dialog
// closes and the user agrees. The caller then closes the windows, applies the dependencies,
// rebuilds the tree, marks the data modified and searches implausible values.

#include "dialogs/CParameterCompareLogic.h"

#include <QtWidgets/QDialog>

#include <string>

class CDefaultListCtrl;
class CDeviceModelSource;
class CParameterFileHost;
class CParameterfileUtilities;
class QLineEdit;
class QPushButton;
class QStandardItemModel;

class CDlgCompareParameterWithFile : public QDialog
{
public:
    // The application's service offers the open dialog; the host and device source serve the
    // temporary service of the chosen file.
    CDlgCompareParameterWithFile(CDataModelToHMI& current, CParameterfileUtilities& service,
                                 CParameterFileHost& host, CDeviceModelSource& device, bool serviceInfo,
                                 std::string programName, QWidget* parent = nullptr);

    void LoadAndCompare(const std::string& path);
    void TakeOverSelectedValue();
    void OnPrint();
    // Whether closing wrote the values taken over into the open data.
    bool IsApplied() const { return m_bApplied; }

    QLineEdit* GetPathField() const { return m_pPath; }
    QLineEdit* GetCountField() const { return m_pCount; }
    QPushButton* GetBrowseButton() const { return m_pBrowse; }
    QPushButton* GetPrintButton() const { return m_pPrint; }
    CDefaultListCtrl* GetList() const { return m_pList; }
    const QStandardItemModel* GetRows() const { return m_pRows; }
    const CCompareParameterWithFileLogic& GetLogic() const { return m_Logic; }

    void reject() override;

private:
    void OnBrowse();
    void ShowRow(int row);

    CCompareParameterWithFileLogic m_Logic;
    CParameterfileUtilities& m_Service;
    CParameterFileHost& m_Host;
    CDeviceModelSource& m_Device;
    bool m_bServiceInfo;
    bool m_bApplied = false;
    std::string m_ProgramName;
    QLineEdit* m_pPath;
    QPushButton* m_pBrowse;
    CDefaultListCtrl* m_pList;
    QStandardItemModel* m_pRows;
    QLineEdit* m_pCount;
    QPushButton* m_pPrint;
};
