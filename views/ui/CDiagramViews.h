#pragma once

// The views of the phasor, gauge and histogram windows, registered with the document templates.

class CDocumentTemplates;

namespace CDiagramViews
{

void Register(CDocumentTemplates& templates);

} // namespace CDiagramViews
