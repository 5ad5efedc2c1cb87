#pragma once

// A page of the connection settings sheet: its fields in a form, with the read-only mark and its
// note at the bottom. The sheet calls OnSetActive when the page comes to the front and OnApply on
// OK, only for the page showing then.

#include "connection/CConnectionSettingsSheet.h"

#include <QtWidgets/QWidget>

class CCustomToolTipCtrl;
class CDlgConnectionSettings_PropSheet;
class QFormLayout;
class QLabel;

class CDlgConnectionSettings_Page : public QWidget
{
public:
    CDlgConnectionSettings_Page(CDlgConnectionSettings_PropSheet& sheet, CConnectionSettingsSheet::Page page);

    CConnectionSettingsSheet::Page GetPageKind() const { return m_Page; }
    virtual void OnSetActive() = 0;
    // False keeps the sheet open on this page; nothing has been changed then.
    virtual bool OnApply() = 0;

    QLabel* GetReadOnlyIcon() const { return m_pReadOnlyIcon; }
    QLabel* GetNote() const { return m_pNote; }
    bool IsReadOnly() const;

protected:
    // The mark and the note of the read-only state (or none), from the sheet's state.
    void ShowReadOnlyState();
    // Checks an integer field; false after the message, with the field focused.
    bool CheckIntegerField(QWidget* field, const QString& text, int low, int high, int& value);

    CDlgConnectionSettings_PropSheet& m_Sheet;
    CConnectionSettingsSheet::Page m_Page;
    CCustomToolTipCtrl* m_pToolTip;
    QFormLayout* m_pForm;
    QLabel* m_pReadOnlyIcon;
    QLabel* m_pNote;
};
