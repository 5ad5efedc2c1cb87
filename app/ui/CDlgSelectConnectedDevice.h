#pragma once

// "Select Connected Device": the local device or the one routed behind it (mode 1), or the
// devices a bus scan found (mode 0), each with the icon and tooltip of the last parameter transfer,
// and the selected entry's picture beside the list. OK hands the selection to the list; Cancel
// leaves it at -1.

#include <QtWidgets/QDialog>

namespace DeviceCommunicationUty
{
class CSelectConnectedDeviceList;
}

class CCustomToolTipCtrl;
class COmnivelApp;
class QLabel;
class QListWidget;
class QPushButton;

class CDlgSelectConnectedDevice : public QDialog
{
public:
    CDlgSelectConnectedDevice(COmnivelApp& app, DeviceCommunicationUty::CSelectConnectedDeviceList& list,
                              QWidget* parent = nullptr);

    void accept() override;

    QListWidget* GetList() const { return m_pList; }
    QLabel* GetPicture() const { return m_pPicture; }
    QPushButton* GetOkButton() const { return m_pOk; }
    // The resource id of the picture shown, 0 for none.
    std::uint32_t GetPictureId() const { return m_nPictureId; }

private:
    void OnSelectionChanged();

    COmnivelApp& m_App;
    DeviceCommunicationUty::CSelectConnectedDeviceList& m_Entries;
    CCustomToolTipCtrl* m_pToolTip;
    QListWidget* m_pList;
    QLabel* m_pPicture;
    QPushButton* m_pOk;
    QPushButton* m_pCancel;
    QPushButton* m_pHelp;
    std::uint32_t m_nPictureId = 0;
};
