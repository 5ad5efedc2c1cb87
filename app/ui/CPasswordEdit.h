#pragma once

// The masked edit of the password dialogs, with a preview: the eye at its end shows the typed text
// while it is checked. The text leaves the edit only as a CSecretText, and Take empties the edit.

#include "platform/CSecretText.h"

#include <QtWidgets/QLineEdit>

class QAction;

class CPasswordEdit : public QLineEdit
{
public:
    explicit CPasswordEdit(QWidget* parent = nullptr);

    // The typed text, the edit keeps it.
    CSecretText GetSecret() const;
    // The typed text; the edit is empty afterwards.
    CSecretText Take();
    QAction* GetPreviewAction() const { return m_pPreview; }

private:
    QAction* m_pPreview;
};
