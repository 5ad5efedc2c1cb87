#pragma once

// The frames of the chart, phasor, gauge and histogram windows. Each has its icon and its toolbar:
// "View Parameter List" shows the list window of the frame's node, the copy button puts the picture
// on the clipboard. The chart frame keeps the curve-type selector, which the chart view fills, and
// the switch of the text labels; the gauge window has one size. The views come with their own
// parts of the program and are reached through CDiagramView.

#include "views/ui/CMDIChildFrame.h"

#include <memory>
#include <string>

class CDiagramView;
class QAction;
class QComboBox;

// What the three diagram frames share: View Parameter List and the copy button.
class CMDIChildDiagramFrame : public CMDIChildFrame
{
public:
    CMDIChildDiagramFrame(CDocumentTemplates& templates, DocumentKind kind);

    CDiagramView* GetDiagramView() const;
    void OnCommand(std::uint32_t id) override;
    // The list node of the frame's node: a diagram node's next sibling when that links back to the
    // diagram, else the node itself; -1 for none.
    int GetParameterListItem() const;
    // Shows the list window of the frame's node.
    void OnViewParameterList();

protected:
    // The phasor and histogram frames log what View Parameter List does.
    bool m_bLogViewParameterList = false;
};

class CMDIChildChartData : public CMDIChildDiagramFrame
{
public:
    explicit CMDIChildChartData(CDocumentTemplates& templates);

    // A curve type of the chart, added as the last item of the selector; the first is selected.
    void SetToolbarComboItem(const std::string& text);
    QComboBox* GetCurveTypeCombo() const { return m_pCurveTypeCombo; }
    bool GetTextLabels() const { return m_bTextLabels; }

    void OnCommand(std::uint32_t id) override;
    void UpdateCommands() override;

private:
    void OnCurveTypeChanged(int index);

    QComboBox* m_pCurveTypeCombo = nullptr;
    QAction* m_pCurveTypeAction = nullptr;
    bool m_bTextLabels = true;
};

class CMDIChildVectorData : public CMDIChildDiagramFrame
{
public:
    explicit CMDIChildVectorData(CDocumentTemplates& templates);
};

class CMDIChildGaugeData : public CMDIChildDiagramFrame
{
public:
    static constexpr int WIDTH = 345;
    static constexpr int HEIGHT = 394;
    explicit CMDIChildGaugeData(CDocumentTemplates& templates);
};

class CMDIChildHistogramData : public CMDIChildDiagramFrame
{
public:
    explicit CMDIChildHistogramData(CDocumentTemplates& templates);
};

// The frame of a diagram kind; null for the list.
std::unique_ptr<CMDIChildFrame> CreateDiagramFrame(CDocumentTemplates& templates, DocumentKind kind);
