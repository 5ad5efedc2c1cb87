#pragma once

// The automatic display's filters: the default set (read-only, as the machine's settings give it)
// or the user's set, whose two texts, analog channels and changed digital channels, are edited
// here. The edits of the user set survive a look at the default set; Cancel discards them.

#include "viewer/ui/CPropPrefs.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QRadioButton>

class CDlgEditFilters : public QDialog
{
public:
    explicit CDlgEditFilters(const dt_filter_sets& sets, QWidget* parent = nullptr);

    // The sets as OK left them.
    const dt_filter_sets& GetSets() const { return m_Sets; }

    QRadioButton& GetDefaultRadio() { return m_Default; }
    QRadioButton& GetUserRadio() { return m_User; }
    QPlainTextEdit& GetAnalogEdit() { return m_Analog; }
    QPlainTextEdit& GetDigitalEdit() { return m_Digital; }

    void accept() override;

private:
    void ShowDefaultSet();
    void ShowUserSet();
    void KeepUserEdits();

    dt_filter_sets m_Sets;
    QRadioButton m_Default;
    QRadioButton m_User;
    QPlainTextEdit m_Analog;
    QPlainTextEdit m_Digital;
};
