#pragma once

// The channels and the file of an export: a list of the channels with check boxes, "All channels
// on", and the file name with a button for the save dialog. OK needs a file name.

#include "viewer/CViewerDialogs.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

class CDlgExportAscii : public QDialog
{
public:
    CDlgExportAscii(dt_export_dialog& data, QWidget* parent = nullptr);

    QListWidget& GetList() { return m_List; }
    QLineEdit& GetFileEdit() { return m_FileEdit; }
    QCheckBox& GetAllOn() { return m_AllOn; }
    QPushButton& GetBrowse() { return m_Browse; }
    QPushButton* GetOk() const { return m_Ok; }

    void accept() override;

private:
    void Browse();

    dt_export_dialog& m_Data;
    QListWidget m_List;
    QLineEdit m_FileEdit;
    QCheckBox m_AllOn;
    QPushButton m_Browse;
    QPushButton* m_Ok = nullptr;
};
