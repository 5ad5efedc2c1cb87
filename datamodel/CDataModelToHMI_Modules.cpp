// Availability of model elements and the module record.
#include "datamodel/CDataModelToHMI.h"

bool CDataModelToHMI::IsAvailable(std::string_view path) const
{
    if (path.empty())
        return false;
    const pug::xml_node element = FindModelElement(path);
    if (!element)
        return false;
    if (!IsStateSet(element, "installed") || !IsStateSet(element, "licenced") ||
        !IsStateSet(element, "projected"))
        return false;
    std::string ref;
    if (!GetAttribute(element, "ref", ref))
        return true;
    const pug::xml_node target = FindModelElement(ResolvePath(GetModelRoot(), ref));
    if (HasAttributeValue(target, "view", "hidden"))
        return false;
    pug::xml_node module;
    if (!target || !FindEnclosingModule(target, module))
        return false;
    return IsStateSet(module, "installed") && IsStateSet(module, "licenced") &&
           IsStateSet(module, "projected");
}

bool CDataModelToHMI::FillModuleInfo(pug::xml_node node, dt_module_info& info, std::string_view suffix,
                                     bool parentOption, bool parentPathOption) const
{
    info.path.clear();
    info.text.clear();
    info.mdm.clear();
    info.active = false;
    const pug::xml_node root = GetModelRoot();
    if (std::string ref; IsViewExtensionWithModuleNode(node) && GetAttribute(node, "ref", ref))
        node = FindModelElement(ResolvePath(root, ref + "/" + std::string(suffix)));
    node = ResolveTextRef(node);

    pug::xml_node module;
    if (!FindEnclosingModule(node, module))
        return false;
    info.mdm = GetAttribute(module, "mdm");
    info.versionDiagram = GetAttribute(module, "versionDiagram");
    info.docGroup = GetAttribute(module, "_docGroup");
    info.scadaProtocol = GetAttribute(module, "_scadaProtocol");
    info.scadaProtocolVersion = GetAttribute(module, "_scadaProtocolVersion");
    info.active =
        IsStateSet(module, "installed") && IsStateSet(module, "licenced") && IsStateSet(module, "projected");

    const std::string modulePath = pug::node_path(module);
    pug::xml_node parent;
    if (std::string parentRef; parentOption && GetAttribute(module, "_parent", parentRef))
        parent = FindModelElement(ResolvePath(root, MakeModelPath(parentRef)));
    if (parent)
    {
        const std::string parentPath = pug::node_path(parent);
        info.text = GetText(parentPath);
        info.path = parentPathOption ? parentPath : modulePath;
    }
    else
    {
        info.path = modulePath;
        info.text = GetText(modulePath);
    }
    return true;
}
