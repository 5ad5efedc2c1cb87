// Display texts, units and temperature.
#include "datamodel/CDataModelToHMI.h"

#include "platform/Log.h"

#include <cstdlib>
#include <locale>
#include <sstream>

// Follows a single reference: a textRef on the element found is not followed further. An element
// without one stands for itself.
pug::xml_node CDataModelToHMI::ResolveTextRef(pug::xml_node node) const
{
    // For a missing attribute pugixml returns an empty string, not null, so the first character
    // can be read without a check.
    const char* ref = node.attribute("textRef").value();
    if (*ref == '\0')
        return node;
    return FindModelElement(ResolveModelPath(ref));
}

std::string CDataModelToHMI::GetText(std::string_view path) const
{
    return GetText(FindModelElement(path));
}

std::string CDataModelToHMI::GetText(pug::xml_node element) const
{
    if (!element)
        return {};
    const pug::xml_node textElement = ResolveTextRef(element);
    std::string text;
    GetLanguageText(textElement, text, "shortText");
    // The style belongs to the element asked for, while the texts and the mdm mark come from the
    // element its textRef leads to.
    const std::string_view style = element.attribute("textStyle").value();
    if (m_ShowAnsiDeviceNumbers || style == "moduleOverview")
    {
        // A missing long text is its bracketed fallback, so that the gap stays visible.
        std::string longText;
        GetLanguageText(textElement, longText, "longText");
        if (!longText.empty())
        {
            const bool ansi =
                m_ShowAnsiDeviceNumbers && (textElement.attribute("mdm") || style == "ANSIDeviceNumber");
            // With short text "A" and long text "B", a module overview or a device number gives "A
            // - B". The test for these comes first, so an element with style "long" and an mdm
            // mark also gives "A - B" while device numbers are shown.
            if (style == "moduleOverview" || ansi)
                text += " - " + longText;
            else if (style == "long")
                text = longText;
        }
    }
    return text;
}

// Without an element the text becomes the last path segment in brackets and the result is false:
// "a/b/c" gives "[c]", and a path without a slash is bracketed whole.
bool CDataModelToHMI::GetShortTextPath(std::string_view path, bool absolute, std::string& text) const
{
    const std::string fullPath = absolute ? std::string(path) : MakeModelPath(path);
    if (const pug::xml_node element = FindModelElement(fullPath))
        return GetLanguageText(element, text, "shortText");
    const std::size_t slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    text = "[" + std::string(last) + "]";
    return false;
}

std::string CDataModelToHMI::GetUnitText(const dt_parameter_info& descriptor) const
{
    if (descriptor.valuePath.empty())
        return {};
    return GetUnitText(FindModelElement(descriptor.valuePath));
}

std::string CDataModelToHMI::GetUnitText(pug::xml_node element) const
{
    return GetUnitText(element, element.attribute("unitRef").value());
}

std::string CDataModelToHMI::GetUnitText(pug::xml_node element, const char* unitRef) const
{
    if (unitRef == nullptr || *unitRef == '\0')
        return {};
    const dt_unit_element& named = UnitElementOf(unitRef);
    pug::xml_node unit = named.element;
    // The setting test comes first, so that the selected unit is looked up only for elements whose
    // unit can change at all.
    if (IsTemperatureSetting(element, named.path) && IsFahrenheitSelected())
        unit = FindModelElement(m_TemperatureUnits.referenceF);
    std::string text;
    GetLanguageText(unit, text, "shortText");
    return text;
}

// Keeps path and element for each unitRef, including one that led to no element, which is then not
// searched again. The nodes are handles into the model document and do not own it, so entries must
// not be used once that document is gone.
const CDataModelToHMI::dt_unit_element& CDataModelToHMI::UnitElementOf(std::string_view unitRef) const
{
    auto known = m_UnitElements.find(unitRef);
    if (known == m_UnitElements.end())
    {
        std::string path = ResolveModelPath(unitRef);
        const pug::xml_node element = FindModelElement(path);
        // The path is moved into the entry, so the element has to be looked up before this.
        known = m_UnitElements.emplace(std::string(unitRef), dt_unit_element{std::move(path), element}).first;
    }
    return known->second;
}

bool CDataModelToHMI::IsTemperatureValue(const dt_parameter_info& descriptor) const
{
    if (!m_TemperatureUnits.active)
        return false;
    const pug::xml_node element = FindModelElement(descriptor.valuePath);
    // pugixml answers attribute queries on an empty node too, so an element that was not found
    // gives an empty unitRef and the result false.
    const char* unitRef = element.attribute("unitRef").value();
    return *unitRef != '\0' && IsTemperatureSetting(element, UnitElementOf(unitRef).path);
}

bool CDataModelToHMI::IsTemperatureSetting(pug::xml_node element, std::string_view unitPath) const
{
    if (!m_TemperatureUnits.active || unitPath != m_TemperatureUnits.referenceC)
        return false;
    // Measured values are shown as the device sends them; settings carry a mode of their own.
    const std::string_view mode = element.attribute("mode").value();
    // An element without a mode is not taken for a setting either.
    return !mode.empty() && mode != "value";
}

// Asks for the selection on every call and keeps no result. The raw value starts empty, so a
// lookup that fills in nothing counts as not Fahrenheit.
bool CDataModelToHMI::IsFahrenheitSelected() const
{
    if (!m_TemperatureUnits.active)
        return false;
    const std::string& select = m_TemperatureUnits.selectParameter;
    std::string valuePath;
    std::string rawValue;
    LookupValue(FindModelElement(select), select, "0", valuePath, rawValue);
    return rawValue == "fahrenheit";
}

// Looks only at the selected unit, not at what the value means, so the caller has to know that it
// is a temperature. With Fahrenheit selected, "100" becomes "212" one way and "212" becomes "100"
// the other; otherwise the text comes back unchanged.
std::string CDataModelToHMI::ConvertTemperature(std::string_view value, bool toFahrenheit) const
{
    if (!m_TemperatureUnits.active || !IsFahrenheitSelected())
        return std::string(value);
    const double x = std::strtod(std::string(value).c_str(), nullptr);
    const double y = toFahrenheit ? x * 1.8 + 32 : (x - 32) * 5 / 9;
    std::ostringstream stream;
    // The classic locale writes a point as decimal separator whatever the global locale is. The
    // stream's default precision leaves six significant digits, so 98.76543 is written as 98.7654.
    stream.imbue(std::locale::classic());
    stream << y;
    return stream.str();
}

bool CDataModelToHMI::SetShortText(std::string_view path, bool absolute, std::string_view text,
                                   std::string_view attribute)
{
    if (!m_pLanguageModel)
        return false;
    const std::string fullPath = absolute ? std::string(path) : MakeModelPath(path);
    const pug::xml_node element = FindLanguageElement(fullPath);
    if (!element)
        return false;
    const std::string name = attribute.empty() ? std::string("shortText") : std::string(attribute);
    const bool shortText = name == "shortText";
    // The old text has to be read before the write below replaces it. Other attributes are written
    // without such a record, so RestoreShortTexts does not touch them.
    if (std::string old; shortText && GetAttribute(element, "shortText", old))
        m_PendingTexts.push_back({fullPath, old, std::string(text)});
    const bool result = SetAttribute(element, name.c_str(), text);
    // The cached descriptor follows only after a successful write, so that it does not show a text
    // the language model refused.
    if (dt_parameter_info cached; result && shortText && GetCachedParameter(fullPath, "0", cached))
    {
        cached.shortText = text;
        SetCachedParameter(fullPath, "0", cached);
    }
    return result;
}

void CDataModelToHMI::RestoreShortTexts()
{
    for (const dt_value_entry& pending : m_PendingTexts)
    {
        if (const pug::xml_node element = FindLanguageElement(pending.path))
            SetAttribute(element, "shortText", pending.value);
        if (dt_parameter_info cached; GetCachedParameter(pending.path, "0", cached))
        {
            cached.shortText = pending.value;
            SetCachedParameter(pending.path, "0", cached);
        }
    }
}

bool CDataModelToHMI::SetAttribute(pug::xml_node node, const char* name, std::string_view value)
{
    // An empty node counts as success although nothing is written; a caller that needs to know
    // must check the node first, as SetShortText does.
    if (!node)
        return true;
    try
    {
        pug::xml_attribute attribute = node.attribute(name);
        if (!attribute)
            attribute = node.append_attribute(name);
        return attribute.set_value(std::string(value).c_str());
    }
    catch (const std::exception& e)
    {
        LOG_ERROR << "Exception thrown! " << e.what();
        return false;
    }
}
