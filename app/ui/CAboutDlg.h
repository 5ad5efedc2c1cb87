#pragma once

// The program information: the application's name, its release and build, the legal notice of its
// version record, and the icon and picture of the OEM resources, so that a branded build shows its
// own name and images.

#include <QtWidgets/QDialog>

class CCustomToolTipCtrl;
class COmnivelApp;
class QLabel;
class QLineEdit;
class QPushButton;

class CAboutDlg : public QDialog
{
public:
    // The release and the build of this program; the file version stands in while either is empty.
    static constexpr const char* RELEASE_TEXT = "5.70";
    static constexpr const char* BUILD_TEXT = "64017";

    explicit CAboutDlg(COmnivelApp& app, QWidget* parent = nullptr);

    QLabel* GetNameLabel() const { return m_pName; }
    QLineEdit* GetReleaseEdit() const { return m_pRelease; }
    QLabel* GetLegalLabel() const { return m_pLegal; }
    QLabel* GetIconLabel() const { return m_pIcon; }
    QLabel* GetPictureLabel() const { return m_pPicture; }
    QPushButton* GetOkButton() const { return m_pOk; }
    QPushButton* GetHelpButton() const { return m_pHelp; }
    CCustomToolTipCtrl* GetToolTip() const { return m_pToolTip; }

private:
    CCustomToolTipCtrl* m_pToolTip;
    QLabel* m_pIcon;
    QLabel* m_pPicture;
    QLabel* m_pName;
    QLineEdit* m_pRelease;
    QLabel* m_pLegal;
    QPushButton* m_pOk;
    QPushButton* m_pHelp;
};
