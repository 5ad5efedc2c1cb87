// The resource table of the test resource libraries. Loading a library runs its constructor,
// which leaves a mark in the environment, so a test can tell whether a library was run at all.

#include "KestrionVersion.h"
#include "platform/ResourceTable.h"
#include "platform/StringIds.h"

#include <cstdlib>
#include <iterator>

namespace
{

[[gnu::constructor]] void MarkLoaded()
{
    ::setenv("RESOURCE_FIXTURE_RAN", "1", 1);
}

const dt_resource_string STRINGS[] = {
    {IDS_APP_TITLE, "Fixture"},
    {9000, "only here"},
    {9001, nullptr},
};

const unsigned char ICON[] = {0x89, 'P', 'N', 'G'};

const dt_resource_image IMAGES[] = {
    {RESOURCE_ICON, IDI_MAINFRAME, ICON, sizeof(ICON)},
};

} // namespace

#ifndef WITHOUT_TABLE
KESTRION_RESOURCE_EXPORT const dt_resource_table KestrionResourceTable = {
    RESOURCE_TABLE_ABI,
    {KESTRION_VERSION_MAJOR, KESTRION_VERSION_MINOR, KESTRION_VERSION_PATCH, KESTRION_VERSION_BUILD},
    STRINGS,
    static_cast<std::uint32_t>(std::size(STRINGS)),
    IMAGES,
    static_cast<std::uint32_t>(std::size(IMAGES))};
#endif
