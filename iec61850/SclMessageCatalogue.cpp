/*
 * Answers questions about message codes from a fixed table. The table is turned into an ordered
 * map on first use, and the public functions all go through that one map. The texts stay in the
 * table's string literals, so the views handed out remain valid for the whole run of the program.
 */
#include "iec61850/SclMessageCatalogue.h"

#include <map>

namespace
{

// One row of the table. The text may hold printf-style placeholders, which are filled in order
// from the arguments a caller passes with the code. Code 146 takes three, the reference, the
// constraint found and the constraint expected, so changing their number or order in a text means
// changing its callers as well.
struct dt_catalogue_entry
{
    // The code carries the level, not the text: 80, 180 and 303 share the same sentence, yet stand
    // for a warning, an error and a summary. Moving a text to another range therefore changes how
    // it is recorded.
    int code;
    // Has to point to a string that lives as long as the program, since the map and its users hold
    // views of it and no copy.
    const char* text;
};

// The 94 texts by code; the range of a code gives the level a result holder records it at.
constexpr dt_catalogue_entry CATALOGUE[] = {
    {0, ""},
    {80, "The validation finished with %d %s and %d %s."},
    {100, "  Couldn't find an IED entry for device key: %s"},
    {106, "  The IED name '%s' contains invalid characters"},
    {107, "  The IED name '%s' starts from non alpha character"},
    {108, "  Invalid DataSet:'%s' doesn't contain any FCDA nodes!"},
    {109, "  Too many FCDA Nodes in a goose block: '%s' !"},
    {110, "  Found not allowed whitespace in DataSet block name: '%s' !"},
    {111, "  Found not allowed whitespace in ReportControl name: '%s' !"},
    {112, "  Invalid dataset name:'%s' in Report Control Block '%s'"},
    {113, "  No DataSet.maxAttributes defined!"},
    {114, "  Element: %s exceedes max value: %d. Total number: %d."},
    {115, "  Found unresolved references:\r\n LogicalNodes: "},
    {116, "  Found unresolved references:\r\n DataObjects: "},
    {117, "  Found unresolved references:\r\n DataAttributes: "},
    {118, "  Couldn't find node: '%s'"},
    {119, "  Couldn't find xpath node: '%s' with attribute: '%s' and value: '%s'"},
    {120, "  Data is no valid XML!"},
    {121, "  AttributeError! Couldn't find attribute: %s in node: %s"},
    {122, "  Invalid integer value: %s"},
    {123, "  Invalid unsigned short value!"},
    {124, "  Couldn't find data in: %s"},
    {125, "  Expected a single IED node with name: %s"},
    {126, "  Expected a single ConnectedAP node with iedName: %s"},
    {127, "  Attribute '%s' shouldn't be empty!"},
    {128, "  ConnectedAP: Multiple existence of deviceKey: %s"},
    {129, "  Couldn't find an IP Address for iedName: %s"},
    {130, "  Couldn't find an AccessPoint name for IED %s"},
    {131, "  Couldn't find a GSE node with cbName: %s"},
    {132, "  Couldn't find metadata for iedName"},
    {133, "  Found not allowed whitespace in GSEControl name: '%s' !"},
    {134, "  Multiple use of the same intAddr in iedNode: %s"},
    {135, "  ExtRef: %s in %s must have an intAddr attribute!"},
    {136, "  ExtRef: %s in %s must refer to an intAddress of type GOSINGGIO or InGGIO!"},
    {137, "  ExtRef: %s doesn't match a specific FCDA node!"},
    {140, "  Invalid IntAddr/ExtRef combination: %s with different DATypes: '%s' != '%s'"},
    {141, "  SyntaxError in Selector "},
    {142, "  %s doesn't match IED name: %s"},
    {143, "  Couldn't extract lDeviceName from path: '%s'"},
    {144, "  %s: Expected at least 4 parts separated by $"},
    {145, "  Couldn't find lnName:'%s'!"},
    {146, "  %s: The fc value: %s doesn't match %s"},
    {147, "  %s: Couldn't follow up path at: %s"},
    {148, "  %s: Path is incomplete at: %s - %s"},
    {149, "  Couldn't find a Private node of type '%s' in %s!"},
    {150, "Comparing users CID with device ICD failed!\r\n"},
    {151, "  Couldn't find %s in device!\r\n"},
    {152, "  Couldn't find %s in users CID!\r\n"},
    {153, "Compare of LogicalDevices with name = '%s':\r\n %s\r\n %s\r\n%s"},
    {154, "Compare of LogicalNodeTypes:\r\n %s\r\n %s\r\n %s"},
    {155, "Compare of DataObjects:\r\n %s\r\n %s\r\n %s"},
    {156, "Compare of DoTypes:\r\n %s\r\n %s\r\n %s"},
    {157, "Compare of DataAttributes:\r\n %s\r\n %s\r\n %s"},
    {158, "Compare of DaTypes:\r\n %s\r\n %s\r\n %s"},
    {159, "  The parent of a GSE node has to be a ConnectedAP node!"},
    {160, "  Unexpected node name <'%s'> found as third parent for <ExtRef>. Expected <LDevice> instead!"},
    {161, "  Unknown error in:%s!"},
    {162, "  GSE node: %s is missing for the corresponding GSEControl node"},
    {163, "  Dataset: %s contains DO element: %s in the node: %s which is missing in the device mapping"},
    {164, "  Dataset: %s contains DA element: %s in the node: %s which is missing in the device mapping"},
    {170, "Comparing users CID with device IID failed!\r\n"},
    {180, "The validation finished with %d %s and %d %s."},
    {181, "RGoose feature is not supported in Kestrion devices!"},
    {182, " ExtRef: %s in %s must refer to an intAddress of type GOSINGGIO and stVal!"},
    {183, "  The GOOSE MinTime for '%s' is not allowed to be less than %i milliseconds! %i defined."},
    {184, "GSEControl node: SecurityEnable value is invalid. Only 'None' allowed not %s"},
    {200, "  Interface is not initialized!"},
    {201, "  Couldn't copy object from invalid source!"},
    {202, "  Function not implemented!"},
    {203, "Start checking of SCD schema"},
    {204, "Finish checking SCD schema"},
    {205, "Start checking of SCD for XML syntax"},
    {206, "Finish checking SCD for XML syntax"},
    {207, "Start internal validation"},
    {208, "Checking the device's attribute: %s"},
    {209, "Checking logical device: %s"},
    {210, "Checking Device Configuration for IED"},
    {212, "Checking specific CID block from the SCD content"},
    {213, "Checking Device's specific data from the SCD content"},
    {214, "Checking if the ICD structure matches the configured CID data"},
    {215, "Checking if the IID structure matches the configured CID data"},
    {216, "Checking IED name"},
    {217, "Checking ExtRef entries"},
    {218, "Checking references in datasets"},
    {219, "Checking FCDA references"},
    {220, "Checking GSE Control nodes"},
    {221, "Checking if the internal addresses match specific locations in the SCD tree"},
    {222, "Checking Report Control Block"},
    {223, "Checking Data Attribute Path: %s"},
    {301, "Error(s) detected - skipping remaining steps"},
    {302, "The validation finished at the last stage. No XML syntax nor SCL schema errors were detected."},
    {303, "The validation finished with %d %s and %d %s."},
    {304, "The validation was executed in %d areas in which following numbers of groups were checked:\r\n "},
    {305, "FCDA references: %d\r\n DataSets: %d\r\n ExtRef entries: %d\r\n Report Control: %d\r\n GSE "
          "Control: %d\r\n Logical Nodes: %d"},
};

// Returns the same map on every call, which lets a caller compare the iterator of one call with
// the end of another.
const std::map<int, std::string_view>& Catalogue()
{
    // A function-local static is built on the first call, and C++ guarantees that this happens
    // once even when several threads arrive together. The table is constexpr, so it is ready even
    // if that call comes from the initialisation of another static object.
    static const std::map<int, std::string_view> catalogue = []
    {
        std::map<int, std::string_view> map;
        // emplace keeps the first entry of a code. A second row with the same code would be
        // dropped without notice, so codes have to be unique in the table. The order of the rows
        // does not matter, as the map sorts them.
        for (const dt_catalogue_entry& entry : CATALOGUE)
            map.emplace(entry.code, entry.text);
        return map;
    }();
    return catalogue;
}

} // namespace

// An unknown code is no failure: 211, for which there is no row, returns the fallback sentence
// like any other text. A caller that has to tell the two apart asks SclCatalogueHas. Placeholders
// come back unfilled.
std::string_view SclCatalogueText(int code)
{
    const auto found = Catalogue().find(code);
    // The explicit string_view gives both branches of the conditional the same type.
    return found == Catalogue().end() ? std::string_view(SCL_NO_CATALOGUE_TEXT) : found->second;
}

// Tells whether the code has a row, whatever its text is.
bool SclCatalogueHas(int code)
{
    return Catalogue().count(code) != 0;
}

// Counts distinct codes in the map, which equals the number of table rows as long as no code
// occurs twice.
std::size_t SclCatalogueSize()
{
    return Catalogue().size();
}
