// The resource table of a test OEM library: another maker's names, icons and bitmaps, and no
// product family (text IDS_PRODUCT_FAMILY).

#include "platform/ResourceTable.h"
#include "platform/StringIds.h"

#include <iterator>

namespace
{

const dt_resource_string STRINGS[] = {
    {IDS_APP_TITLE, "Brightline"},
    {IDS_MAKER_NAME, "Oxwell Relays"},
    {IDS_PRODUCT_FAMILY2, "Oxline"},
    {IDS_VIEWER_TITLE, "OxView"},
    {IDS_VIEWER_NAME, "oxview"},
    {IDS_PARAMETER_EXTENSION, "OxPara"},
    {IDS_DEFAULT_RAS_ENTRY, "Oxwell Direct"},
};

const unsigned char ICON[] = {0x89, 'P', 'N', 'G', 1};
const unsigned char SPLASH[] = {0x89, 'P', 'N', 'G', 2};
const unsigned char LOGO[] = {0x89, 'P', 'N', 'G', 3};
const unsigned char LOGO_RELEASED[] = {0x89, 'P', 'N', 'G', 4};

const dt_resource_image IMAGES[] = {
    {RESOURCE_ICON, IDI_MAINFRAME, ICON, sizeof(ICON)},
    {RESOURCE_BITMAP, IDB_SPLASH, SPLASH, sizeof(SPLASH)},
    {RESOURCE_BITMAP, IDB_LOGO, LOGO, sizeof(LOGO)},
    {RESOURCE_BITMAP, IDB_LOGO_RELEASED, LOGO_RELEASED, sizeof(LOGO_RELEASED)},
};

} // namespace

// Made apart from the program, so of any version.
KESTRION_RESOURCE_EXPORT const dt_resource_table KestrionResourceTable = {
    RESOURCE_TABLE_ABI,
    {9, 9, 9, 9},
    STRINGS,
    static_cast<std::uint32_t>(std::size(STRINGS)),
    IMAGES,
    static_cast<std::uint32_t>(std::size(IMAGES))};
