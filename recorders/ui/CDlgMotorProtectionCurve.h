#pragma once

// "Motor Protection Curve": the recorded start (red, series 0) with the motor protection curves of
// the settings on a log-log chart; the list below hides and shows the settings curves, "Display
// Data &Markers" marks the points, the parameter set combo box computes the curves of another set.
// The chart information names the file, the device and the speed signal. Resizable; the views'
// refresh pauses while it exists.

#include "recorders/CMotorCurveSeries.h"

#include <QtWidgets/QDialog>

#include <memory>

class CCustomToolTipCtrl;
class CMotorCurveChart;
class COmnivelApp;
class CRecorderHost;
class CRefreshBracket;
class QCheckBox;
class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class CDlgMotorProtectionCurve : public QDialog
{
public:
    static constexpr std::uint32_t HELP_CONTEXT = 98738;

    // parameterSets: the model's multiSets count (0 leaves the combo box empty).
    CDlgMotorProtectionCurve(COmnivelApp* app, CRecorderHost* host, CMotorProtectionCurveUtilities* utilities,
                             const dt_motor_curve& recorded, const std::vector<dt_motor_curve>& curves,
                             const std::string& chartInfo, const std::string& yTitle,
                             const std::string& xTitle, int parameterSets, QWidget* parent = nullptr);
    ~CDlgMotorProtectionCurve() override;

    const CMotorCurveSeries& GetSeries() const { return m_Series; }
    QListWidget* GetCurveList() const { return m_pCurveList; }
    QComboBox* GetParameterSetCombo() const { return m_pParameterSetCombo; }
    QCheckBox* GetMarkersCheck() const { return m_pMarkers; }
    CMotorCurveChart* GetChart() const { return m_pChart; }

private:
    void FillCurveList();
    void OnItemChanged();
    void OnSelchangeParameterSet(int index);
    void OnBnClickedDataMarkers();

    COmnivelApp* m_pApp;
    std::unique_ptr<CRefreshBracket> m_Refresh;
    CMotorCurveSeries m_Series;
    bool m_bFillingList = false;
    CCustomToolTipCtrl* m_pToolTip;
    CMotorCurveChart* m_pChart;
    QListWidget* m_pCurveList;
    QComboBox* m_pParameterSetCombo;
    QCheckBox* m_pMarkers;
    QPlainTextEdit* m_pChartInfo;
    QPushButton* m_pClose;
    QPushButton* m_pHelp;
};
