/*
 * Takes three numbers from text fields and stores them only when all three pass their checks.
 * SetValues fills both the members and the fields; accept reads the fields through Check and then
 * replaces the members, so the getters keep the values last set until OK succeeds.
 */
#include "viewer/ui/CDlgFaktor.h"

#include "platform/MessageBox.h"
#include "viewer/ValueText.h"
#include "viewer/ViewerStringIds.h"
#include "viewer/ui/ViewerUiText.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

using namespace Viewer;

namespace
{

// The range text is only a label, so it has to agree with the limits that accept passes to Check.
QGroupBox* Group(std::uint32_t title, std::uint32_t range, QLineEdit& edit)
{
    auto* group = new QGroupBox(Text(title));
    auto* layout = new QHBoxLayout(group);
    edit.setMinimumWidth(120);
    layout->addWidget(&edit);
    layout->addWidget(new QLabel(Text(range)));
    return group;
}

// The number of the edit within the range; otherwise the message of the range, the edit keeps the
// focus and the result is false.
bool Check(QLineEdit& edit, double minimum, double maximum, bool integer, double& value)
{
    bool ok = false;
    const double number = edit.text().trimmed().toDouble(&ok);
    if (ok && std::isfinite(number) && number >= minimum && number <= maximum &&
        (!integer || number == std::trunc(number)))
    {
        value = number;
        return true;
    }
    ShowMessage(ViewerText::Fill(LoadString(integer ? IDS_ENTER_INTEGER_BETWEEN : IDS_ENTER_NUMBER_BETWEEN),
                                 {ValueText::Trimmed(minimum), ValueText::Trimmed(maximum)}),
                MessageButtons::ok, MessageIcon::warning);
    edit.setFocus();
    edit.selectAll();
    return false;
}

} // namespace

CDlgFaktor::CDlgFaktor(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Text(IDS_FACTOR_TITLE));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Group(IDS_FACTOR_SCALE, IDS_FACTOR_SCALE_RANGE, m_FactorEdit));
    layout->addWidget(Group(IDS_FACTOR_SHIFT, IDS_FACTOR_SHIFT_RANGE, m_OffsetEdit));
    layout->addWidget(Group(IDS_FACTOR_DELAY, IDS_FACTOR_DELAY_RANGE, m_DelayEdit));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgFaktor::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    SetValues(0.0, 0.0, 0);
}

void CDlgFaktor::SetValues(double factor, double offset, int delay)
{
    m_Factor = factor;
    m_Offset = offset;
    m_Delay = delay;
    m_FactorEdit.setText(ToQString(ValueText::Trimmed(factor)));
    m_OffsetEdit.setText(ToQString(ValueText::Trimmed(offset)));
    m_DelayEdit.setText(QString::number(delay));
}

void CDlgFaktor::accept()
{
    // The locals hold the numbers until all checks pass: with a scale of 2, a shift of 5 and a
    // delay of 0.5 the members keep their old values. The || stops at the first bad field, so one
    // message is shown at a time.
    double factor = 0.0, offset = 0.0, delay = 0.0;
    if (!Check(m_FactorEdit, -100000.0, 100000.0, false, factor) ||
        !Check(m_OffsetEdit, -1000000.0, 1000000.0, false, offset) ||
        !Check(m_DelayEdit, -10000.0, 10000.0, true, delay))
        return;
    m_Factor = factor;
    m_Offset = offset;
    m_Delay = static_cast<int>(delay);
    QDialog::accept();
}
