// A few of the viewer's texts in German: the resource table of the viewer's test language library.

#include "KestrionVersion.h"
#include "platform/ResourceTable.h"
#include "viewer/ViewerStringIds.h"

#include <iterator>

namespace
{

using namespace Viewer;

const dt_resource_string STRINGS[] = {
    {IDS_ANALOG_GROUP, "Analoge Kanäle"},
    {IDS_DIGITAL_CHANGED_GROUP, "Digitale Kanäle (geändert)"},
    {IDS_DISPLAYED_GROUP, "Angezeigte Kanäle"},
    {IDS_MENU_FILE, "&Datei"},
    {IDS_MENU_VIEW, "&Ansicht"},
    {IDS_COMMAND_GRID, "&Gitter"},
    {IDS_COMMAND_ZOOM_IN, "&Vergrößern"},
    {IDS_PREFERENCES, "Einstellungen"},
};

} // namespace

KESTRION_RESOURCE_EXPORT const dt_resource_table KestrionResourceTable = {
    RESOURCE_TABLE_ABI,
    {KESTRION_VERSION_MAJOR, KESTRION_VERSION_MINOR, KESTRION_VERSION_PATCH, KESTRION_VERSION_BUILD},
    STRINGS,
    static_cast<std::uint32_t>(std::size(STRINGS)),
    nullptr,
    0};
