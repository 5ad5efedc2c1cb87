/*
 * Builds the frames of the four diagram kinds and carries out their toolbar commands. The shared
 * base constructor sets the icon and fills the toolbar for its kind; a button then arrives as a
 * command id in the virtual OnCommand, where the chart frame takes its own ids first and passes
 * the rest to the base. Commands reach the view through GetDiagramView and do nothing while there
 * is no such view. The chart's view fills the curve-type selector through SetToolbarComboItem, and
 * each selection goes back to the view, which redraws. CreateDiagramFrame picks the class for a
 * kind.
 */
#include "views/ui/CMDIChildDiagramFrames.h"

#include "app/COmnivelApp.h"
#include "app/ui/CUiResources.h"
#include "app/ui/UiText.h"
#include "datamodel/CDataModelToHMI.h"
#include "platform/Log.h"
#include "platform/StringIds.h"
#include "views/CListFrameRules.h"
#include "views/ui/CDeviceDataTree.h"
#include "views/ui/CDocumentView.h"

#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QToolBar>

namespace
{

// The list kind has no toolbar here and yields 0. There is no default label, so a compiler that
// warns about unhandled enumerators can point out a new kind.
std::uint32_t FrameToolbar(DocumentKind kind)
{
    switch (kind)
    {
    case DocumentKind::chart:
        return ListToolbar::CHART_FRAME;
    case DocumentKind::gauge:
        return ListToolbar::GAUGE_FRAME;
    case DocumentKind::vector:
        return ListToolbar::VECTOR_FRAME;
    case DocumentKind::histogram:
        return ListToolbar::HISTOGRAM_FRAME;
    case DocumentKind::list:
        break;
    }
    return 0;
}

constexpr int CURVE_TYPE_WIDTH = 250;

} // namespace

CMDIChildDiagramFrame::CMDIChildDiagramFrame(CDocumentTemplates& templates, DocumentKind kind)
    : CMDIChildFrame(templates, kind)
{
    setWindowIcon(CUiResources::Icon(CListFrameRules::GetFrameIcon(kind)));
    // The buttons are made here, in the base constructor, so that a derived constructor can
    // already look up its actions.
    SetToolBarButtons(CListFrameRules::GetToolbarButtons(FrameToolbar(kind)));
}

CDiagramView* CMDIChildDiagramFrame::GetDiagramView() const
{
    // Null both before SetView and for a view that is not a CDiagramView, so callers test the
    // result.
    return dynamic_cast<CDiagramView*>(GetView());
}

// A node whose type is not "diagram" is its own list node. For a diagram at item 7 whose next
// sibling is item 8, the result is 8 if that sibling's link target is the diagram's path,
// otherwise -1. The result is also -1 while tree, model or view is absent.
int CMDIChildDiagramFrame::GetParameterListItem() const
{
    CDeviceDataTree* tree = GetTemplates().GetTree();
    CDataModelToHMI* model = GetTemplates().GetApp().GetModel();
    if (tree == nullptr || model == nullptr || GetView() == nullptr)
        return -1;
    const int item = GetTreeItem();
    const CDeviceData* data = tree->GetItemData(item);
    const std::string path = data != nullptr ? data->GetPath() : std::string();
    if (model->GetType(path) != "diagram")
        return item;
    // A diagram's values are listed by the node after it, which links back to the diagram.
    const int target = tree->GetNextSibling(item);
    const CDeviceData* targetData = tree->GetItemData(target);
    const std::string link =
        targetData != nullptr ? model->GetLinkTarget(targetData->GetPath()) : std::string();
    // The sibling may be an unrelated node, so its position alone is not enough: the link has to
    // name this very diagram. An empty link counts as no link.
    return !link.empty() && link == path ? target : -1;
}

// Looks up the list node and leaves the opening of its window to the tree. Without a list node
// nothing opens, and only frames with m_bLogViewParameterList set write that to the log.
void CMDIChildDiagramFrame::OnViewParameterList()
{
    if (GetKind() == DocumentKind::histogram)
    {
        LOG_WARNING << "OnViewParameterList()";
    }
    CDeviceDataTree* tree = GetTemplates().GetTree();
    if (tree == nullptr)
        return;
    const int target = GetParameterListItem();
    if (target < 0)
    {
        if (m_bLogViewParameterList)
        {
            LOG_WARNING << "nullptr pView";
        }
        return;
    }
    if (m_bLogViewParameterList)
    {
        LOG_WARNING << "activate " << target;
    }
    tree->ShowDeviceDocumentWindow(target);
}

// The three copy ids share one branch because each toolbar's copy button means the same to the
// view. Ids not listed here are ignored.
void CMDIChildDiagramFrame::OnCommand(std::uint32_t id)
{
    CDiagramView* view = GetDiagramView();
    if (view == nullptr)
        return;
    switch (id)
    {
    case ID_VIEW_PARAMETER_LIST:
        OnViewParameterList();
        break;
    case ID_CHART_COPY:
    case ID_GAUGE_COPY:
    case ID_HISTOGRAM_COPY:
        view->CopyToClipboard();
        break;
    default:
        break;
    }
}

CMDIChildChartData::CMDIChildChartData(CDocumentTemplates& templates)
    : CMDIChildDiagramFrame(templates, DocumentKind::chart)
{
    setObjectName("ChartFrame");
    // The chart's button list has to contain ID_CURVE_TYPE, because the button serves below as
    // tooltip source and as insertion point.
    QAction* button = GetToolBarAction(ID_CURVE_TYPE);
    m_pCurveTypeCombo = new QComboBox(GetToolBar());
    m_pCurveTypeCombo->setObjectName("CurveTypeCombo");
    m_pCurveTypeCombo->setFixedWidth(CURVE_TYPE_WIDTH);
    m_pCurveTypeCombo->setToolTip(button->toolTip());
    // The selector stands in the plain button's place once the view names its first curve type.
    m_pCurveTypeAction = GetToolBar()->insertWidget(button, m_pCurveTypeCombo);
    m_pCurveTypeAction->setData(static_cast<uint>(ID_CURVE_TYPE));
    // A widget in a toolbar is shown and hidden through the action insertWidget returns, not
    // through the widget itself, hence the separate m_pCurveTypeAction.
    m_pCurveTypeAction->setVisible(false);
    connect(m_pCurveTypeCombo, &QComboBox::currentIndexChanged, this,
            &CMDIChildChartData::OnCurveTypeChanged);
}

// The first item swaps the plain button for the selector. Adding it also makes Qt select index 0
// and signal the change, so OnCurveTypeChanged calls back into the view, if one is set, before
// this method returns.
void CMDIChildChartData::SetToolbarComboItem(const std::string& text)
{
    if (m_pCurveTypeCombo->count() == 0)
    {
        GetToolBarAction(ID_CURVE_TYPE)->setVisible(false);
        m_pCurveTypeAction->setVisible(true);
    }
    m_pCurveTypeCombo->addItem(ToQString(text));
    // Adding a further item returns the selector to the first type; if another one was selected,
    // that too signals a change and redraws the chart.
    m_pCurveTypeCombo->setCurrentIndex(0);
    UpdateCommands();
}

void CMDIChildChartData::OnCurveTypeChanged(int index)
{
    CDiagramView* view = GetDiagramView();
    // Qt reports index -1 when the selector has no current item, which is no curve type to pass
    // on.
    if (view == nullptr || index < 0)
        return;
    view->SelectCurveType(index);
    view->RebuildChart();
}

void CMDIChildChartData::OnCommand(std::uint32_t id)
{
    CDiagramView* view = GetDiagramView();
    if (view == nullptr)
        return;
    switch (id)
    {
    case ID_VIEW_PARAMETER_LIST:
        // The chart's node is a list node itself.
        if (CDeviceDataTree* tree = GetTemplates().GetTree())
            tree->ShowDeviceDocumentWindow(GetTreeItem());
        break;
    case ID_ADD_REMOVE_CURVES:
        view->OnAddRemoveCurves();
        break;
    case ID_TEXT_LABELS:
        // The frame's flag is the state that counts, not the button's check mark; UpdateCommands
        // at the end sets the mark from it.
        m_bTextLabels = !m_bTextLabels;
        view->ShowTextLabels(m_bTextLabels);
        break;
    case ID_FILE_PRINT:
        view->Print();
        break;
    default:
        // Copying is handled by the base. The parameter list command never gets there, as the
        // chart takes it above without looking for a sibling.
        CMDIChildDiagramFrame::OnCommand(id);
        break;
    }
    UpdateCommands();
}

void CMDIChildChartData::UpdateCommands()
{
    CDiagramView* view = GetDiagramView();
    if (view == nullptr)
        return;
    // With a single curve type there is nothing to choose, so selector and button are enabled from
    // two items on.
    m_pCurveTypeCombo->setEnabled(m_pCurveTypeCombo->count() > 1);
    if (QAction* button = GetToolBarAction(ID_CURVE_TYPE))
        button->setEnabled(m_pCurveTypeCombo->count() > 1);
    if (QAction* labels = GetToolBarAction(ID_TEXT_LABELS))
    {
        const bool available = view->AreTextLabelsAvailable();
        labels->setCheckable(true);
        labels->setEnabled(available);
        // While labels are unavailable the button shows unchecked, but m_bTextLabels keeps the
        // choice for when they return. setChecked does not emit triggered, so this cannot run
        // OnCommand again.
        labels->setChecked(available && m_bTextLabels);
    }
}

CMDIChildVectorData::CMDIChildVectorData(CDocumentTemplates& templates)
    : CMDIChildDiagramFrame(templates, DocumentKind::vector)
{
    setObjectName("VectorFrame");
    m_bLogViewParameterList = true;
}

CMDIChildGaugeData::CMDIChildGaugeData(CDocumentTemplates& templates)
    : CMDIChildDiagramFrame(templates, DocumentKind::gauge)
{
    // The size is that of the whole subwindow with title bar and toolbar, so the view gets less
    // than 345 by 394.
    setObjectName("GaugeFrame");
    // The gauge is drawn for one size.
    setFixedSize(WIDTH, HEIGHT);
}

CMDIChildHistogramData::CMDIChildHistogramData(CDocumentTemplates& templates)
    : CMDIChildDiagramFrame(templates, DocumentKind::histogram)
{
    LOG_WARNING << "CMDIChildHistogramData()";
    setObjectName("HistogramFrame");
    m_bLogViewParameterList = true;
}

// The new frame has no view yet; SetView supplies it. Frames delete themselves on close, so the
// caller has to release the pointer before the window can be closed.
std::unique_ptr<CMDIChildFrame> CreateDiagramFrame(CDocumentTemplates& templates, DocumentKind kind)
{
    switch (kind)
    {
    case DocumentKind::chart:
        return std::make_unique<CMDIChildChartData>(templates);
    case DocumentKind::vector:
        return std::make_unique<CMDIChildVectorData>(templates);
    case DocumentKind::gauge:
        return std::make_unique<CMDIChildGaugeData>(templates);
    case DocumentKind::histogram:
        return std::make_unique<CMDIChildHistogramData>(templates);
    case DocumentKind::list:
        break;
    }
    return nullptr;
}
