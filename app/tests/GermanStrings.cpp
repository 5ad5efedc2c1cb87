// A few texts in German: the resource table of the test language libraries.

#include "KestrionVersion.h"
#include "platform/ResourceTable.h"
#include "platform/StringIds.h"

#include <iterator>

namespace
{

// The exported table takes its count from this array, so a new text needs only its row here.
const dt_resource_string STRINGS[] = {
    {IDS_LANGUAGE_CHANGED_AFTER_RESTART, "Die Sprache wird nach dem Neustart der Anwendung geändert."},
    {IDS_TOOLTIP_APPLY_AND_CLOSE, "Änderung übernehmen und Dialog schließen"},
    {IDS_TOOLTIP_CLOSE_DIALOG, "Diesen Dialog schließen"},
};

#ifdef TABLE_OF_ANOTHER_BUILD
// One build higher than the program's, for example 13 instead of 12, with the other version
// numbers unchanged.
constexpr std::uint16_t TABLE_BUILD = KESTRION_VERSION_BUILD + 1;
#else
constexpr std::uint16_t TABLE_BUILD = KESTRION_VERSION_BUILD;
#endif

} // namespace

// This table has texts only, hence the null image pointer with a count of 0.
KESTRION_RESOURCE_EXPORT const dt_resource_table KestrionResourceTable = {
    RESOURCE_TABLE_ABI,
    {KESTRION_VERSION_MAJOR, KESTRION_VERSION_MINOR, KESTRION_VERSION_PATCH, TABLE_BUILD},
    STRINGS,
    static_cast<std::uint32_t>(std::size(STRINGS)),
    nullptr,
    0};
