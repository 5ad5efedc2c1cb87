// Building parameter descriptors.
#include "datamodel/CDataModelToHMI.h"

bool CDataModelToHMI::GetParameterProperties(pug::xml_node node, bool entry, std::string_view viewPath,
                                             dt_parameter_info& descriptor, std::string_view setNumber)
{
    descriptor.nodeType = GetAttribute(node, "type");
    descriptor.nodePath = pug::node_path(node);
    const pug::xml_node root = GetModelRoot();
    pug::xml_node parameter = node;
    if (entry)
    {
        descriptor.timeRef.clear();
        if (const std::string timeRef = GetAttribute(node, "timeRef"); !timeRef.empty())
            descriptor.timeRef = ResolvePath(root, timeRef);
        descriptor.entryRef = GetAttribute(node, "entryRef");
        parameter = FindModelElement(ResolvePath(root, descriptor.entryRef));
    }
    descriptor.style = GetAttribute(node, "style");
    if (!parameter)
        return false;

    descriptor.viewPath = viewPath;
    descriptor.elementName = parameter.name();
    descriptor.modelPath = pug::node_path(parameter);
    descriptor.type = GetAttribute(parameter, "type");
    descriptor.mode = GetAttribute(parameter, "mode");
    descriptor.defaultValue = GetAttribute(parameter, "default");
    descriptor.value = descriptor.defaultValue;
    descriptor.min = GetAttribute(parameter, "min");
    descriptor.max = GetAttribute(parameter, "max");
    descriptor.setNumber = setNumber;
    return true;
}
