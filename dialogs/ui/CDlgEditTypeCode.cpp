/*
 * Lets the user type a device's type code as one line of text. The constructor reads the current
 * code from the model, builds a mask from the device, that code and the family, and fills the
 * field through it. OnOk sends the field's text back through the same mask and closes the dialog
 * only when the model accepts the result.
 */
#include "dialogs/ui/CDlgEditTypeCode.h"

#include "app/ui/CCustomToolTipCtrl.h"
#include "app/ui/UiText.h"
#include "datamodel/CDataModelToHMI.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtGui/QFontDatabase>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

CDlgEditTypeCode::CDlgEditTypeCode(CDataModelToHMI& model, int family, QWidget* parent)
    : QDialog(parent), m_Model(model), m_pToolTip(new CCustomToolTipCtrl(this)),
      m_pTypeCode(new QLineEdit(this)), m_pOk(new QPushButton("OK", this)),
      m_pCancel(new QPushButton("Cancel", this))
{
    setObjectName("EditTypeCodeDialog");
    setWindowTitle("Direct Typecode Input");
    m_pTypeCode->setObjectName("TypeCodeField");
    m_pOk->setObjectName("OkButton");
    m_pCancel->setObjectName("CancelButton");
    m_pTypeCode->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_pTypeCode->setMinimumWidth(320);
    m_pTypeCode->setToolTip(ToQString(LoadString(IDS_TIP_DIRECT_TYPECODE)));
    m_pToolTip->AddDialogButtons(m_pOk, IDS_TOOLTIP_APPLY_AND_CLOSE, m_pCancel, nullptr);

    const std::string typeCode = m_Model.GetTypeCode();
    m_pMask = std::make_unique<CTypeCodeMask>(m_Model.GetDevice(), typeCode, family);
    if (m_pMask->IsMasked())
        m_pTypeCode->setInputMask(ToQString(m_pMask->GetInputMask()));
    else
        m_pTypeCode->setValidator(nullptr);
    // Set after the input mask, so that QLineEdit spreads the code over the mask's positions.
    m_pTypeCode->setText(ToQString(typeCode));

    auto* field = new QHBoxLayout;
    field->addWidget(new QLabel("Typecode:", this));
    field->addWidget(m_pTypeCode, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pOk);
    buttons->addWidget(m_pCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(field);
    layout->addLayout(buttons);
    m_pOk->setDefault(true);
    // textEdited fires for the user's input and not for setText, so OK waits for the first edit;
    // it then stays enabled even if the old code is typed again.
    m_pOk->setEnabled(false);

    connect(m_pTypeCode, &QLineEdit::textEdited, this, [this] { m_pOk->setEnabled(true); });
    connect(m_pOk, &QPushButton::clicked, this, &CDlgEditTypeCode::OnOk);
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
}

CDlgEditTypeCode::~CDlgEditTypeCode() = default;

// With a mask, displayText is read because text() drops the blanks of empty positions, which would
// move later characters to the left.
std::string CDlgEditTypeCode::GetEnteredTypeCode() const
{
    if (!m_pMask->IsMasked())
        return m_pMask->Compose(ToUtf8(m_pTypeCode->text()));
    // The shown text holds the device name, the fixed characters and blanks at empty positions.
    return m_pMask->Compose(m_pMask->GetTypedCharacters(ToUtf8(m_pTypeCode->displayText())));
}

void CDlgEditTypeCode::OnOk()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool applied = m_Model.ApplyTypeCode(GetEnteredTypeCode());
    // The wait cursor is removed before the message box opens, so the user answers it with the
    // normal pointer.
    QApplication::restoreOverrideCursor();
    if (applied)
        accept();
    else
        ShowMessage(LoadString(IDS_INVALID_TYPECODE), MessageButtons::ok, MessageIcon::error);
}
