/*
 * Asks how a start recorder file should be displayed and remembers the answer in m_nSelection.
 * Each of the two display buttons stores its own number and closes the dialog, while Cancel closes
 * it with the initial 0 untouched. The dialog opens nothing itself; its caller acts on
 * GetSelection.
 */
#include "recorders/ui/CDlgMotorStartRecordViewerSelection.h"

#include "app/ui/UiText.h"
#include "parameterfiles/MessageText.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

// viewerName is inserted into a text from the resources, so the first choice names the viewer
// application.
CDlgMotorStartRecordViewerSelection::CDlgMotorStartRecordViewerSelection(bool motorCurveAvailable,
                                                                         const std::string& viewerName,
                                                                         QWidget* parent)
    : QDialog(parent), m_pViewer(new QPushButton(this)), m_pMotorCurve(new QPushButton(this)),
      m_pCancel(new QPushButton("Cancel", this)),
      m_pViewerText(new QLabel(
          ToQString(MessageText::Format(LoadString(IDS_DISPLAY_WITH_APPLICATION), {viewerName})), this)),
      m_pMotorCurveText(new QLabel(
          "Display with an additional Motor Protection Curve from current parameter settings", this))
{
    setObjectName("SelectRecorderFileViewer");
    setWindowTitle("Select Recorder File Viewer");
    m_pViewer->setObjectName("Viewer");
    m_pMotorCurve->setObjectName("MotorCurve");
    m_pCancel->setObjectName("Cancel");
    m_pViewer->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    m_pMotorCurve->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    for (QPushButton* button : {m_pViewer, m_pMotorCurve})
    {
        button->setIconSize({32, 32});
        // A 32 pixel icon in a 48 pixel button leaves 8 pixels on each side, and the fixed size
        // keeps both buttons equal.
        button->setFixedSize(48, 48);
    }
    m_pMotorCurveText->setWordWrap(true);
    // The text is disabled along with its button, so the whole choice appears greyed out but stays
    // visible.
    m_pMotorCurve->setEnabled(motorCurveAvailable);
    m_pMotorCurveText->setEnabled(motorCurveAvailable);

    auto* group = new QGroupBox("Select Viewer for this Recorder File", this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(m_pViewer, 0, 0);
    grid->addWidget(m_pViewerText, 0, 1);
    grid->addWidget(m_pMotorCurve, 1, 0);
    grid->addWidget(m_pMotorCurveText, 1, 1);
    // Extra width goes to the text column, where the wrapped label can use it.
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    setMinimumWidth(420);

    connect(m_pViewer, &QPushButton::clicked, this,
            [this]
            {
                // Stored before done closes the dialog. The result code 0 equals
                // QDialog::Rejected, so exec returns the same value for each way out and only
                // GetSelection tells them apart.
                m_nSelection = 1;
                done(0);
            });
    connect(m_pMotorCurve, &QPushButton::clicked, this,
            [this]
            {
                m_nSelection = 2;
                done(0);
            });
    // Escape also ends in reject, so it leaves the selection at 0 just as Cancel does.
    connect(m_pCancel, &QPushButton::clicked, this, &QDialog::reject);
}
