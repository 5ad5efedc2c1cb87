// Loading the device model, its language variant and a parameter document.
#include "datamodel/CDataModelToHMI.h"

#include "datamodel/CParserUtilities.h"
#include "datamodel/ChecksummedXml.h"
#include "platform/Log.h"

#include <sstream>

namespace
{

const char* const INVALID_DEVICE_MODEL = "Invalid device model!\n";
// Both limits are inclusive and ParseDeviceModel compares them as numbers: a versionSyntax of 2 or
// 17 passes, while 1 or 18 ends in unsupported_syntax.
const char* const SYNTAX_MINIMUM = "2";
const char* const SYNTAX_MAXIMUM = "17";

// Whether no element of the document lies deeper than the limit. Later evaluations walk the
// trees, so a hostile nesting is refused at the door.
bool DepthWithin(const pug::xml_document& document, int limit)
{
    // The walk is a loop without recursion, so deep nesting costs no call stack here. The top
    // element has depth 0 and every step down to a first child adds one, also when that child is
    // text. With a limit of 2, three nested elements reach depth 2 and pass; a fourth makes 3 and
    // is refused.
    int depth = 0;
    pug::xml_node node = document.first_child();
    while (node)
    {
        if (node.first_child())
        {
            if (++depth > limit)
                return false;
            node = node.first_child();
            continue;
        }
        // Climbs until a node has a sibling still to visit, taking back one level per step.
        // Reaching the document node means the whole tree has been seen.
        while (node && !node.next_sibling())
        {
            node = node.parent();
            --depth;
            if (!node || node == document)
                return true;
        }
        node = node.next_sibling();
    }
    return true;
}

// Parses and checks a checksummed text into a new document; the document is handed out only when
// it parsed.
ChecksummedXml::Result ParseChecked(std::string_view text, std::unique_ptr<pug::xml_document>& document)
{
    // The caller's old document is destroyed before the text is parsed, so nodes remembered from
    // it are dead from here on. After a mismatch or a parse error the pointer still holds the new
    // tree, and the callers reset it.
    document = std::make_unique<pug::xml_document>();
    ChecksummedXml::Result result = ChecksummedXml::ParseAndCheck(text, *document);
    // The depth is checked after a checksum mismatch too; too deep a nesting then replaces that
    // result with parse_error.
    if (result != ChecksummedXml::Result::parse_error &&
        !DepthWithin(*document, CDataModelToHMI::MAX_DOCUMENT_DEPTH))
    {
        LOG_ERROR << "The document nests deeper than " << CDataModelToHMI::MAX_DOCUMENT_DEPTH << " elements";
        result = ChecksummedXml::Result::parse_error;
    }
    return result;
}

} // namespace

void CDataModelToHMI::ResetModelMembers()
{
    // What was derived from the device model returns to its empty state here, so that no node or
    // path of a destroyed tree is used later. A new member filled from the model has to be reset
    // here as well.
    m_MappingDocument = nullptr;
    m_FirstMapping = pug::xml_node();
    m_ModelPathIndex.Clear();
    m_UnitElements.clear();
    m_EntryListLookup = EntryListLookup();
    ForgetMenuSet();
    m_DdiListLookup = DdiListLookup();
    ForgetEntryModules();
    m_MenuTreeRoot.clear();
    m_ModelRootPath.clear();
    m_ModelRootName.clear();
    m_RootPathLength = 0;
    m_MultiSets = 0;
    m_TemperatureUnits = dt_temperature_units{};
    m_AnsiDeviceNumbers = false;
    m_GridFaultCounterHidden = false;
    // The descriptors of the model that goes free their room as well.
    m_ParameterCache.Release();
    m_ChangeRecords.ClearKeyIndex();
    m_SelectionCache.clear();
    // Collected from the model that goes: a refresh must not hand out another model's inputs.
    m_AppStateEntries.clear();
    m_ModuleSelectionValues.clear();
}

// However the load fails, the object ends up without a model, not with the previous one. Callers
// must go by the return value: result is written only when a check in ParseDeviceModel fails, and
// keeps the caller's content after success or an exception.
bool CDataModelToHMI::LoadDeviceModel(std::string_view text, dt_load_result& result)
{
    // The previous model goes first, whatever the new one turns out to be.
    m_pDeviceModel.reset();
    m_Cursor.Set(pug::xml_node());
    ResetModelMembers();
    try
    {
        if (!ParseDeviceModel(text, result))
        {
            // A model that failed a check is never left in use.
            m_pDeviceModel.reset();
            ResetModelMembers();
            return false;
        }
        ClearParameterCache();
        ApplyDependencies(true);
        return true;
    }
    catch (const std::exception& e)
    {
        LOG_ERROR << "Exception thrown! " << e.what();
    }
    // An exception can come after some members were filled, so the cleanup is the same as for a
    // failed check.
    m_pDeviceModel.reset();
    ResetModelMembers();
    return false;
}

// Fills m_pDeviceModel and runs the checks as one chain, where the first failure sets the code and
// skips the rest. Later checks build on earlier ones: the menu root is sought inside the menu tree
// just found. Cleaning up after a failure is left to LoadDeviceModel.
bool CDataModelToHMI::ParseDeviceModel(std::string_view text, dt_load_result& result)
{
    LoadCode failure = LoadCode::ok;
    const ChecksummedXml::Result checked = ParseChecked(text, m_pDeviceModel);
    dt_main_attributes attributes;
    pug::xml_node menuTree;
    pug::xml_node menuRoot;
    if (checked == ChecksummedXml::Result::parse_error)
        failure = LoadCode::parse_error;
    else if (checked == ChecksummedXml::Result::checksum_mismatch)
        failure = LoadCode::invalid_checksum;
    else if (!GetMainAttributes(attributes))
        failure = LoadCode::missing_main_attributes;
    else if (const int syntax = ReadLeadingInt(attributes.versionSyntax);
             syntax < ReadLeadingInt(SYNTAX_MINIMUM) || syntax > ReadLeadingInt(SYNTAX_MAXIMUM))
        failure = LoadCode::unsupported_syntax;
    else if (!(menuTree = FindElementByAttribute(*m_pDeviceModel, "mode", "menuTree")))
        failure = LoadCode::no_menu_tree;
    else if (!(menuRoot = FindElementByAttribute(menuTree, "type", "root")))
        failure = LoadCode::no_menu_root;

    if (failure != LoadCode::ok)
    {
        result.code = failure;
        result.text = INVALID_DEVICE_MODEL + LoadCodeMessage(failure, attributes.versionSyntax);
        return false;
    }

    m_MenuTreeRoot = pug::node_path(menuRoot);
    m_Cursor.Set(menuRoot);
    const std::string multiSets = GetModelRoot().attribute("multiSets").value();
    if (!multiSets.empty())
    {
        std::istringstream stream(multiSets);
        int sets = 0;
        // Text without a leading number, or a number too large for int, counts as 0 sets; "4" and
        // "4x" both give 4. A missing attribute skips this block and leaves the 0 from
        // ResetModelMembers.
        if (!(stream >> sets))
            sets = 0;
        m_MultiSets = sets;
    }
    FindModelRoot();
    ReadTemperatureUnits();
    m_AnsiDeviceNumbers = !GetMappedPath("pathAnsiDeviceNumbers").empty();
    EvaluateGridFaultCounter();
    return true;
}

// The path, its length and the name describe the same element and must change together. A model
// without a sectionMDM element still loads, with two empty strings and a length of 0.
void CDataModelToHMI::FindModelRoot()
{
    const pug::xml_node root =
        m_pDeviceModel ? FindElementByAttribute(*m_pDeviceModel, "type", "sectionMDM") : pug::xml_node();
    m_ModelRootPath = root ? pug::node_path(root) : std::string();
    m_RootPathLength = static_cast<std::uint32_t>(m_ModelRootPath.size());
    m_ModelRootName = root ? root.name() : "";
}

// The select parameter alone decides whether the units are active; the two reference paths may be
// empty even then.
bool CDataModelToHMI::ReadTemperatureUnits()
{
    const std::string select = GetMappedPath("temperatureUnitSelectParameter");
    if (select.empty())
    {
        m_TemperatureUnits.active = false;
        return false;
    }
    m_TemperatureUnits.selectParameter = select;
    m_TemperatureUnits.referenceC = GetMappedPath("temperatureUnitReferenceC");
    m_TemperatureUnits.referenceF = GetMappedPath("temperatureUnitReferenceF");
    m_TemperatureUnits.active = true;
    return true;
}

// Without a mapping the counter does not count as hidden. Once it is mapped, an empty view hides
// it just as "hidden" does, and another view value shows it.
void CDataModelToHMI::EvaluateGridFaultCounter()
{
    m_GridFaultCounterHidden = false;
    const std::string path = GetMappedPath("gridFaultCounter");
    if (path.empty())
        return;
    const std::string view = GetAttribute(FindModelElement(path), "view");
    m_GridFaultCounterHidden = view.empty() || view == "hidden";
}

// The code document_of_device says only that the root has a device attribute. Its value goes back
// through device, and no comparison with the loaded model is made here. A text that does not parse
// returns the same code as a document without a device.
dt_load_result CDataModelToHMI::LoadParameterFile(std::string_view text, std::string& device)
{
    dt_load_result result{LoadCode::document_without_device, {}};
    device.clear();
    try
    {
        // Cleared before ParseChecked destroys the old document that the index belongs to.
        m_ParameterPathIndex.Clear();
        const ChecksummedXml::Result checked = ParseChecked(text, m_pParameterDocument);
        if (checked == ChecksummedXml::Result::parse_error)
        {
            m_pParameterDocument.reset();
            return result;
        }
        if (checked == ChecksummedXml::Result::checksum_mismatch)
        {
            // A damaged document is not kept for use.
            m_pParameterDocument.reset();
            return {LoadCode::document_invalid_checksum,
                    LoadCodeMessage(LoadCode::document_invalid_checksum)};
        }

        const pug::xml_node root = GetParameterRoot();
        if (GetAttribute(root, "device", device))
        {
            m_ParameterOrigin = 1;
            result.code = LoadCode::document_of_device;
            m_ProductLine = GetAttribute(root, "productLine");
        }

        const pug::xml_node implausible = m_pParameterDocument->find_node(
            [](pug::xml_node node) { return std::string_view(node.name()) == "ImplausibleValues"; });
        // Reads back the list that SaveParameterFile writes. The entries' element names do not
        // matter; two entries with the same viewRef end up as two paths under one key. Without a
        // list the node is null and the loop does not run.
        for (pug::xml_node entry = implausible.first_child(); entry; entry = entry.next_sibling())
            m_ImplausibleValues[entry.attribute("viewRef").value()].push_back(
                entry.attribute("valueRef").value());
    }
    catch (const std::exception& e)
    {
        LOG_ERROR << "Exception thrown! " << e.what();
    }
    return result;
}

dt_load_result CDataModelToHMI::LoadLanguageModel(std::string_view text)
{
    // Starting from parse_error lets an exception report a failure without further code. Only a
    // checksum mismatch changes it.
    LoadCode code = LoadCode::parse_error;
    m_LanguagePathIndex.Clear();
    try
    {
        const ChecksummedXml::Result checked = ParseChecked(text, m_pLanguageModel);
        if (checked == ChecksummedXml::Result::ok)
            return {};
        if (checked == ChecksummedXml::Result::checksum_mismatch)
            code = LoadCode::invalid_checksum;
    }
    catch (const std::exception& e)
    {
        LOG_ERROR << "Exception thrown! " << e.what();
    }
    // ParseChecked has already replaced the previous language document, so after a failure no
    // language model is left at all.
    m_pLanguageModel.reset();
    return {code, LoadCodeMessage(code)};
}
