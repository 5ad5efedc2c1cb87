/*
 * Connects the phasor, gauge and histogram window kinds to their view classes, so that the
 * document templates can create them without knowing the types.
 */
#include "views/ui/CDiagramViews.h"

#include "views/ui/CDocumentTemplates.h"
#include "views/ui/CViewGaugeData.h"
#include "views/ui/CViewHistogramData.h"
#include "views/ui/CViewVectorData.h"

namespace
{

// View needs a constructor from the frame and a static HasDiagramData, which answers before any
// window exists.
template <typename View> dt_view_factory FactoryOf()
{
    return {
        [](CMDIChildFrame& frame) -> std::unique_ptr<CDocumentView> { return std::make_unique<View>(frame); },
        [](CDataModelToHMI& model, const std::string& path) { return View::HasDiagramData(model, path); }};
}

} // namespace

namespace CDiagramViews
{

void Register(CDocumentTemplates& templates)
{
    templates.SetViewFactory(DocumentKind::vector, FactoryOf<CViewVectorData>());
    templates.SetViewFactory(DocumentKind::gauge, FactoryOf<CViewGaugeData>());
    templates.SetViewFactory(DocumentKind::histogram, FactoryOf<CViewHistogramData>());
}

} // namespace CDiagramViews
