/*
 * Turns the model into an example SCD by editing a new parse of its text, so the model itself
 * stays unchanged. It inserts a substation, sets the addresses and gives the access point and the
 * IED one common name. Each edit selects its element and pops it again, and the text is returned
 * only if the document holds no error at the end.
 */
#include "iec61850/IcdModel.h"

namespace
{

// The new child is returned so that calls can be nested, each result being the parent of the next.
pug::xml_node AppendNamed(pug::xml_node parent, const char* element, const char* name)
{
    pug::xml_node child = SclXmlDocument::AppendElement(parent, element);
    if (child)
        child.append_attribute("name").set_value(name);
    return child;
}

// Sets the text of the element of the given type, when the element has a text.
void SetAddress(SclXmlDocument& document, const char* type, const std::string& value)
{
    if (!document.SelectWhere("/SCL/Communication/SubNetwork/ConnectedAP/Address/P", "type", type, true))
        return;
    // An element without children yields an empty handle, whose type matches neither test, so no
    // text is created.
    pug::xml_node text = document.Current().first_child();
    if (text.type() == pug::node_pcdata || text.type() == pug::node_cdata)
        text.set_value(value.c_str());
    document.Pop();
}

} // namespace

std::string IcdModel::CreateScdExample(const std::string& ipAddress, const std::string& subnetMask,
                                       const std::string& serialNumber) const
{
    if (m_status.HasError())
        return {};
    SclXmlDocument document;
    document.ParseTree(m_document.DocumentText());
    if (document.Select("/SCL", true))
    {
        pug::xml_node scl = document.Current();
        pug::xml_node first;
        // Finds the first child that is an element, past comments and text. SCL expects Substation
        // after Header and before Communication, so it goes right behind that element, or to the
        // end if there is none.
        for (pug::xml_node child = scl.first_child(); child && !first; child = child.next_sibling())
            if (pug::is_element(child))
                first = child;
        pug::xml_node substation =
            first ? scl.insert_child_after(pug::node_element, first) : scl.append_child(pug::node_element);
        substation.set_name("Substation");
        substation.append_attribute("name").set_value("Example Substation");
        AppendNamed(AppendNamed(substation, "VoltageLevel", "Voltage Level 1"), "Bay", "Bay 1");
        document.Pop();
    }
    SetAddress(document, "IP", ipAddress);
    SetAddress(document, "IP-SUBNET", subnetMask);
    // Serial number "123" gives "SN123_". ConnectedAP refers to the IED by this name, so both
    // places must receive the same value.
    const std::string iedName = "SN" + serialNumber + "_";
    if (document.Select("/SCL/Communication/SubNetwork/ConnectedAP", true))
    {
        for (pug::xml_attribute attribute = document.Current().first_attribute(); attribute;
             attribute = attribute.next_attribute())
            if (std::string_view(attribute.name()) == "iedName")
                attribute.set_value(iedName.c_str());
        document.Pop();
    }
    if (document.Select("/SCL/IED", true))
    {
        document.Current().attribute("name").set_value(iedName.c_str());
        document.Pop();
    }
    return document.HasError() ? std::string() : document.DocumentText();
}
