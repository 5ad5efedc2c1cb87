#pragma once

// "Program Information": the application's name (the OEM library's where there is one), the
// release and build of this program, its copyright text, and the OEM's icon and logo in place of
// the program's own.

#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <filesystem>

class COemBranding;

class CAboutDlg : public QDialog
{
public:
    // Fixed when the program is built.
    static constexpr const char* RELEASE = "5.40";
    static constexpr const char* BUILD = "59291";

    // programFile: the program whose version record gives the copyright text.
    CAboutDlg(const COemBranding& branding, bool releasedInstallation,
              const std::filesystem::path& programFile, QWidget* parent = nullptr);

    QLabel& GetNameText() { return m_Name; }
    QLineEdit& GetReleaseEdit() { return m_Release; }
    QLabel& GetCopyrightText() { return m_Copyright; }
    QLabel& GetIcon() { return m_Icon; }
    QLabel& GetLogo() { return m_Logo; }

private:
    QLabel m_Name;
    QLineEdit m_Release;
    QLabel m_Copyright;
    QLabel m_Icon;
    QLabel m_Logo;
};
