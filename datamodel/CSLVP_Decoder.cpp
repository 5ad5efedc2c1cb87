/*
 * Checks a single-line page text against the device model and can then write what the page implies
 * into that model. Load parses the text, compares its checksum, reads the switchgears into
 * m_Elements, matches them with the model's modules and checks the page elements, while m_Result
 * gathers the outcome. Basic faults end the load at once, whereas mismatches with the model are
 * collected so that one load reports them together. GetPreviewData reads from the parsed document,
 * and ResolveSwitchgears works from the switchgears and modules in m_Result, so both need a Load
 * first.
 */
#include "datamodel/CSLVP_Decoder.h"

#include "datamodel/CDataModelToHMI.h"
#include "datamodel/ChecksummedXml.h"
#include "platform/Log.h"

#include <algorithm>
#include <exception>

namespace
{

// The parameter set in which this decoder checks references and writes switchgear types.
const char* const SET_ZERO = "0";

std::string Quoted(std::string_view text)
{
    return "'" + std::string(text) + "'";
}

} // namespace

CSLVP_Decoder::~CSLVP_Decoder() = default;

bool CSLVP_Decoder::GetAttributeValue(pug::xml_node element, const char* name, std::string& value,
                                      bool allowEmpty)
{
    // Cleared before the lookup, so a missing attribute cannot leave the caller with the text of
    // an earlier call.
    value.clear();
    try
    {
        const pug::xml_attribute attribute = element.attribute(name);
        if (!attribute)
            return false;
        value = attribute.value();
        // An attribute that is present but empty counts as found only with allowEmpty.
        return allowEmpty || !value.empty();
    }
    catch (const std::exception& e)
    {
        LOG_ERROR << "Internal SLVP_Decoder Exception! " << e.what();
    }
    value.clear();
    return false;
}

// Appends to the error text instead of replacing it, so earlier messages survive. The constant
// false result lets Load report and leave in a single return statement.
bool CSLVP_Decoder::Fail(std::string message)
{
    m_Result.errorText += message;
    m_Result.valid = false;
    return false;
}

bool CSLVP_Decoder::Load(std::string_view text)
{
    // State of an earlier load is dropped first. m_Root is a handle into m_pDocument and has to be
    // reset before that document is replaced below.
    m_Result = dt_slvp_data{};
    m_Elements.clear();
    m_Modules.clear();
    m_Root = pug::xml_node();
    m_Text = text;
    // A text shorter than the checksum line has no digest to compare: it can never be intact.
    const std::string digest = ChecksummedXml::ExpectedChecksum(m_Text);

    m_pDocument = std::make_unique<pug::xml_document>();
    std::string parseError;
    if (!pug::parse(*m_pDocument, m_Text, &parseError))
        return Fail("Invalid Single-line data format: " + parseError);

    // The root element is taken as the second top-level node, after one leading node such as the
    // XML declaration, and the checksum is looked for in the node right behind the root. Null
    // nodes pass through these calls harmlessly and fail at the attribute test.
    m_Root = m_pDocument->first_child().next_sibling();
    std::string value;
    if (!GetAttributeValue(m_Root, "type", value, false) || value != "slvp")
        return Fail("Single-line data without a root element of type 'slvp'!");

    const std::string checksum = ChecksummedXml::ExtractChecksum(m_Root.next_sibling());
    // The empty digest is tested separately: without that, a text too short for a digest and
    // without a checksum would compare equal, empty against empty.
    if (digest.empty() || checksum != digest)
        return Fail("Missing or invalid checksum!");

    std::string syntax;
    if (!GetAttributeValue(m_Root, "versionSyntax", syntax, false))
        return Fail("Missing syntax format of the Single-line data (versionSyntax)!");
    // Both bounds are 1 at present, so a syntax that reads as 0 or 2 is refused.
    if (const int number = ReadLeadingInt(syntax); number < SYNTAX_MINIMUM || number > SYNTAX_MAXIMUM)
        return Fail("Syntax format '" + syntax +
                    "' not supported.\r\nPlease update the application which supports this syntax format.");

    ReadSwitchgears();
    // Entries with missing attributes were skipped while reading, so a page that holds nothing but
    // incomplete switchgears ends here too.
    if (m_Elements.empty())
        return Fail("No Switchgear available.\r\nAt least one Switchgear is necessary.");
    // The steps below use the model without testing it again, so this return must stay ahead of
    // them.
    if (m_pModel == nullptr)
        return Fail("No device model loaded to check the Single-line data against!");

    bool matched = false;
    if (m_pModel->GetSwitchgearModules(m_Modules))
        matched = MatchSwitchgears();
    else
        Fail("No Switchgear module available in DeviceModel!\r\n");
    // Runs even when the switchgears did not match, so that the error text lists the page element
    // problems as well. The verdict is formed from both results afterwards, which is why the
    // result of Fail above can be ignored.
    const bool pages = CheckPageElements();
    m_Result.valid = matched && pages;
    return m_Result.valid;
}

// Looks at direct children of the root only and passes over nodes that are not elements. A null
// root or no match gives a null node, whose child loop in the callers then simply runs zero times.
pug::xml_node CSLVP_Decoder::FindSection(std::string_view type) const
{
    for (pug::xml_node child = m_Root.first_child(); child; child = child.next_sibling())
    {
        if (child.type() == pug::node_element && std::string_view(child.attribute("type").value()) == type)
            return child;
    }
    return {};
}

void CSLVP_Decoder::ReadSwitchgears()
{
    const pug::xml_node section = FindSection("sectionControlModule");
    for (pug::xml_node child = section.first_child(); child; child = child.next_sibling())
    {
        if (child.type() != pug::node_element)
            continue;
        dt_element_ref element;
        // The name may be empty but must be present; ref, type and sgType need a text. An entry
        // that misses one of them is left out without a message.
        if (!GetAttributeValue(child, "name", element.name, true) ||
            !GetAttributeValue(child, "ref", element.ref, false) ||
            !GetAttributeValue(child, "type", element.type, false) ||
            !GetAttributeValue(child, "sgType", element.sgType, false))
            continue;
        // Text overrides are recognised only in the first child of the switchgear.
        const pug::xml_node overload = child.first_child();
        if (std::string type; GetAttributeValue(overload, "type", type, true) && type == "sectionOverload")
        {
            for (pug::xml_node item = overload.first_child(); item; item = item.next_sibling())
            {
                if (std::string itemType;
                    !GetAttributeValue(item, "type", itemType, true) || itemType != "overload")
                    continue;
                std::string from;
                std::string to;
                // The results are ignored on purpose of the format: a missing "from" or "to"
                // becomes an empty text and the pair is still kept.
                GetAttributeValue(item, "from", from, true);
                GetAttributeValue(item, "to", to, true);
                element.overloads.emplace_back(std::move(from), std::move(to));
            }
        }
        m_Elements.push_back(std::move(element));
    }
}

bool CSLVP_Decoder::MatchSwitchgears()
{
    bool matched = true;
    for (const dt_element_ref& element : m_Elements)
    {
        dt_page_element page;
        page.element = element;
        // One leading slash is dropped because module names are compared without it: "/A" and "A"
        // both look for module "A".
        const std::string_view key =
            std::string_view(element.ref).substr(!element.ref.empty() && element.ref.front() == '/' ? 1 : 0);
        bool typeFound = false;
        for (const dt_switchgear_data& module : m_Modules)
        {
            if (module.moduleName != key)
                continue;
            // When several modules bear the name, the last one decides.
            page.instanceFound = true;
            typeFound = false;
            // Until the type is found in the module's list, the raw sgType serves as the display
            // text and the parameter path stays empty. A later module of the same name therefore
            // starts afresh and inherits nothing from the earlier one.
            page.typeText = element.sgType;
            page.typeParameterPath.clear();
            for (const dt_selection_item& item : module.typeList.items)
            {
                if (item.value == element.sgType)
                {
                    typeFound = true;
                    page.typeText = item.shortText;
                    page.typeParameterPath = module.typeParameterPath;
                    break;
                }
            }
        }
        if (!page.instanceFound)
            page.message = "Instance not found in DeviceModel";
        else if (!typeFound)
            page.message = "Type not found for this switchgear";
        if (!page.message.empty())
        {
            matched = false;
            // The record keeps its message for the single-line dialogs; the error text names it too, so
            // that a failed load never comes without a reason.
            m_Result.errorText += "Switchgear " + Quoted(element.name) + " (" + Quoted(element.ref) +
                                  "): " + page.message + "\r\n";
        }
        // Unmatched switchgears are stored too, with their message, so the result holds one record
        // per element in page order.
        m_Result.switchgears.push_back(std::move(page));
    }
    // The full module list is kept because ResolveSwitchgears also has to reach modules that the
    // page does not mention.
    m_Result.modules = m_Modules;
    return matched;
}

bool CSLVP_Decoder::CheckPageElements()
{
    bool checked = true;
    const pug::xml_node section = FindSection("sectionPageElements");
    for (pug::xml_node child = section.first_child(); child; child = child.next_sibling())
    {
        if (child.type() != pug::node_element)
            continue;
        std::string type;
        GetAttributeValue(child, "type", type, true);
        // Two kinds are checked: "peState" must refer to an application state input or output,
        // "peValue" to a parameter of mode "value" or "directCtrl". Other types are passed over.
        const bool state = type == "peState";
        if (!state && type != "peValue")
            continue;
        const std::string name = child.name();
        std::string ref;
        GetAttributeValue(child, "ref", ref, true);

        const std::string prefix = "Page element " + Quoted(name);
        std::string message;
        dt_parameter_info descriptor;
        if (!m_pModel->GetParameter(ref, false, descriptor, SET_ZERO, ""))
            message = prefix + " has an invalid Reference: " + Quoted(ref);
        else
        {
            if (!descriptor.moduleInstalled)
                message = prefix + " does not reference to an installed module: " + Quoted(ref);
            if (state && descriptor.type != "appStateIn" && descriptor.type != "appStateOut")
                message = prefix + " does not reference to a state: " + Quoted(ref);
            else if (!state && descriptor.mode != "value" && descriptor.mode != "directCtrl")
                message = prefix + " does not reference to a value: " + Quoted(ref);
        }
        if (!message.empty())
        {
            m_Result.errorText += message + "\r\n";
            checked = false;
        }
    }
    return checked;
}

// The result tells whether the section exists, not whether it holds a picture: a section without
// "data" gives true and an empty text.
bool CSLVP_Decoder::GetPreviewData(std::string& data) const
{
    data.clear();
    const pug::xml_node preview = m_Root ? FindSection("sectionPreview") : pug::xml_node();
    if (!preview)
        return false;
    GetAttributeValue(preview, "data", data, true);
    return true;
}

// A failing step is recorded and the remaining ones still run, so the model may be partly updated
// when complete is false. failedSteps then names what did not work.
dt_slvp_resolve_result CSLVP_Decoder::ResolveSwitchgears(bool applyModuleSelections)
{
    dt_slvp_resolve_result result;
    const auto step = [&result](bool applied, std::string what)
    {
        if (!applied)
        {
            result.complete = false;
            result.failedSteps.push_back(std::move(what));
        }
    };
    if (m_pModel == nullptr)
    {
        step(false, "no device model");
        return result;
    }
    // Comes before the writes below, which set new short texts that a later restore could undo.
    m_pModel->RestoreShortTexts();
    std::vector<std::string> resolved;
    for (const dt_page_element& page : m_Result.switchgears)
    {
        const dt_element_ref& element = page.element;
        step(m_pModel->SetShortText(element.ref, false, element.name, ""),
             "name " + Quoted(element.name) + " of " + Quoted(element.ref));
        const bool typed = m_pModel->SetParameter(element.sgType, page.typeParameterPath, SET_ZERO, "", "");
        step(typed, "switchgear type " + Quoted(element.sgType) + " of " + Quoted(element.ref));
        if (applyModuleSelections)
        {
            // The selections give the module's hidden parameters their first item, the switchgear type
            // among them; the type the page names is the one that stays.
            m_pModel->SetModuleSelections(element.ref);
            if (typed)
                m_pModel->SetParameter(element.sgType, page.typeParameterPath, SET_ZERO, "", "");
        }
        for (const auto& [from, to] : element.overloads)
        {
            std::string text;
            // The text is read from "to" and written to "from". Both calls count as one step,
            // which succeeds only if both do.
            const bool named = m_pModel->GetShortTextPath(to, false, text);
            const bool set = m_pModel->SetShortText(from, false, text, "");
            step(named && set, "text of " + Quoted(from) + " from " + Quoted(to));
        }
        // Remembers which type parameters the page has covered, so that the loop below does not
        // overwrite them with a default.
        resolved.push_back(page.typeParameterPath);
    }
    for (const dt_switchgear_data& module : m_Result.modules)
    {
        // An empty type list has no first item, so the test also protects the front() calls below.
        if (module.typeList.items.empty() ||
            std::find(resolved.begin(), resolved.end(), module.typeParameterPath) != resolved.end())
            continue;
        step(m_pModel->SetParameter(module.typeList.items.front().value, module.typeParameterPath, SET_ZERO,
                                    "", ""),
             "switchgear type " + Quoted(module.typeList.items.front().value) + " of " +
                 Quoted(module.moduleName));
        // The type needs no second write here, unlike above: it already is the first item of the
        // list, which is what the selections give.
        if (applyModuleSelections)
            m_pModel->SetModuleSelections(module.moduleName);
    }
    return result;
}
