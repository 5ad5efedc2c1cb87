/*
 * Draws the recorded start and the settings curves and lets the user choose what is visible.
 * m_Series is the shared state: the handlers for the curve list, the marker box and the parameter
 * set change it, then ask the chart to repaint. Choosing another parameter set replaces the
 * curves, so the curve list is rebuilt from m_Series afterwards. List rows and series rows use the
 * same index, which FillCurveList establishes and OnItemChanged relies on.
 */
#include "recorders/ui/CDlgMotorProtectionCurve.h"

#include "app/ui/CCustomToolTipCtrl.h"
#include "app/ui/CProgramHelp.h"
#include "app/ui/UiText.h"
#include "parameterfiles/MessageText.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "recorders/CRecorderListCtrl.h"
#include "recorders/ui/CMotorCurveChart.h"
#include "recorders/ui/RecorderDialogSupport.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

using namespace RecorderDialogSupport;

namespace
{
const char* const CAUTION =
    "Caution: Please make sure to save the setting files together with this record to "
    "guarantee the graph represents the conditions of when this event occurred.";
}

// Both host and app may be null. Without a host no refresh bracket is created, and without an app
// the Help button does nothing.
CDlgMotorProtectionCurve::CDlgMotorProtectionCurve(
    COmnivelApp* app, CRecorderHost* host, CMotorProtectionCurveUtilities* utilities,
    const dt_motor_curve& recorded, const std::vector<dt_motor_curve>& curves, const std::string& chartInfo,
    const std::string& yTitle, const std::string& xTitle, int parameterSets, QWidget* parent)
    : QDialog(parent), m_pApp(app),
      m_Refresh(host != nullptr ? std::make_unique<CRefreshBracket>(*host) : nullptr),
      m_Series(utilities, recorded, curves), m_pToolTip(new CCustomToolTipCtrl(this)),
      m_pChart(new CMotorCurveChart(this)), m_pCurveList(new QListWidget(this)),
      m_pParameterSetCombo(new QComboBox(this)), m_pMarkers(new QCheckBox("Display Data &Markers", this)),
      m_pChartInfo(new QPlainTextEdit(this)), m_pClose(NewButton(this, "Close", "Close")),
      m_pHelp(NewButton(this, "Help", "Help"))
{
    setObjectName("MotorProtectionCurve");
    setWindowTitle("Motor Protection Curve");
    setSizeGripEnabled(true);
    m_pCurveList->setObjectName("CurveList");
    m_pParameterSetCombo->setObjectName("ParameterSet");
    m_pMarkers->setObjectName("DataMarkers");
    m_pChartInfo->setObjectName("ChartInfo");

    m_pChart->SetAxisTitles(ToQString(yTitle), ToQString(xTitle));
    // The chart is given the address of m_Series; each later change to the series is followed by
    // m_pChart->update() to repaint it.
    m_pChart->SetSeries(&m_Series);

    m_pChartInfo->setReadOnly(true);
    // The chart information separates its lines with CR LF.
    QString info = ToQString(chartInfo);
    // Dropping the CR leaves LF as the only separator: "A", CR, LF, "B" becomes two lines.
    info.remove('\r');
    m_pChartInfo->setPlainText(info);
    // Room for four lines of the current font plus a margin; with a line spacing of 16 pixels this
    // is 74.
    m_pChartInfo->setFixedHeight(fontMetrics().lineSpacing() * 4 + 10);
    m_pCurveList->setFixedWidth(160 + 24);
    m_pCurveList->setFixedHeight(fontMetrics().lineSpacing() * 6 + 8);

    auto* left = new QGridLayout;
    left->addWidget(new QLabel("Select used Parameter Set:", this), 0, 0);
    left->addWidget(m_pParameterSetCombo, 1, 0);
    left->addWidget(new QLabel("Select visible Charts:", this), 2, 0);
    left->addWidget(m_pCurveList, 3, 0);
    left->addWidget(m_pMarkers, 4, 0);

    auto* group = new QGroupBox("Chart Info:", this);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(new QLabel("Start Recorder File:", group));
    groupLayout->addWidget(m_pChartInfo);
    auto* cautionRow = new QHBoxLayout;
    auto* icon = new QLabel(group);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    auto* caution = new QLabel(CAUTION, group);
    caution->setObjectName("Caution");
    caution->setWordWrap(true);
    cautionRow->addWidget(icon);
    cautionRow->addWidget(caution, 1);
    groupLayout->addLayout(cautionRow);
    groupLayout->addStretch();

    auto* bottom = new QHBoxLayout;
    bottom->addLayout(left);
    bottom->addWidget(group, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pClose);
    buttons->addWidget(m_pHelp);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pChart, 1);
    layout->addLayout(bottom);
    layout->addLayout(buttons);

    m_pToolTip->AddDialogButtons(nullptr, 0, m_pClose, m_pHelp);

    // The list and the combo box are filled before the signals are connected. Adding the first
    // item makes it current and emits currentIndexChanged, which would otherwise select set 0 and
    // rebuild the list while the dialog is still being set up. The curves passed in are therefore
    // the ones shown first.
    FillCurveList();
    // Sets are numbered from 1 for the user but indexed from 0: with three sets, number 3 is index
    // 2.
    for (int set = 1; set <= parameterSets; ++set)
        m_pParameterSetCombo->addItem(
            ToQString(MessageText::Format(LoadString(IDS_PARAMETER_SET_NUMBER), {std::to_string(set)})));
    if (parameterSets > 0)
        m_pParameterSetCombo->setCurrentIndex(0);

    connect(m_pCurveList, &QListWidget::itemChanged, this, [this] { OnItemChanged(); });
    connect(m_pParameterSetCombo, &QComboBox::currentIndexChanged, this,
            [this](int index) { OnSelchangeParameterSet(index); });
    connect(m_pMarkers, &QCheckBox::toggled, this, [this] { OnBnClickedDataMarkers(); });
    connect(m_pClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_pHelp, &QPushButton::clicked, this,
            [this]
            {
                if (m_pApp != nullptr)
                    CProgramHelp::Show(*m_pApp, HELP_CONTEXT);
            });
    resize(820, 680);
}

// Defined here because the header only forward-declares CRefreshBracket, and unique_ptr needs the
// complete type to delete it.
CDlgMotorProtectionCurve::~CDlgMotorProtectionCurve() = default;

// Rebuilds the list with one checked item per series row, so curves hidden under the previous
// parameter set become visible again.
void CDlgMotorProtectionCurve::FillCurveList()
{
    // Changing an item's flags or check state emits itemChanged. The flag keeps OnItemChanged from
    // copying the states of a half-filled list into m_Series.
    m_bFillingList = true;
    m_pCurveList->clear();
    for (int row = 0; row < m_Series.GetRowCount(); ++row)
    {
        auto* item = new QListWidgetItem(ToQString(m_Series.GetRowName(row)), m_pCurveList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
        // Set directly, because OnItemChanged is held off during the fill and would not pass the
        // check state on.
        m_Series.SetRowVisible(row, true);
    }
    m_bFillingList = false;
    m_pChart->update();
}

void CDlgMotorProtectionCurve::OnItemChanged()
{
    if (m_bFillingList)
        return;
    // The signal's item is not used; all rows are copied again. With the second of three rows
    // unchecked, the series gets true, false, true.
    for (int row = 0; row < m_pCurveList->count(); ++row)
        m_Series.SetRowVisible(row, m_pCurveList->item(row)->checkState() == Qt::Checked);
    // Called for its repaint; it also sets the marker state again, which changes nothing here.
    OnBnClickedDataMarkers();
}

void CDlgMotorProtectionCurve::OnSelchangeParameterSet(int index)
{
    // A combo box reports -1 when it has no current item, and there is no set to select then.
    if (index < 0)
        return;
    // The selection must come before the refill, which reads the row count and names from
    // m_Series.
    m_Series.SelectParameterSet(index);
    FillCurveList();
}

void CDlgMotorProtectionCurve::OnBnClickedDataMarkers()
{
    m_Series.SetShowMarkers(m_pMarkers->isChecked());
    m_pChart->update();
}
