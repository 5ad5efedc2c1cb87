#include "recorder_reader/DeviceModelLookup.h"

#include "objectid/AppObjectId.h"
#include "recorder_reader/CChannelNaming.h"
#include "recorder_reader/RecorderXml.h"

#include <algorithm>

#include <vector>

namespace
{

bool IsModuleType(std::string_view type)
{
    return type == "mdm" || type == "mdmDevice" || type == "mdmAppFrame";
}

// What the ancestors of a node make of it: below an untyped ancestor it gets nothing; otherwise
// the innermost module around it, if any.
struct dt_module_context
{
    bool noPair = false;
    std::string moduleIdText = "0";
};

struct dt_walk_frame
{
    pug::xml_node node;
    std::string modelPath; // "/" and the names below the root element, as the id is computed from
    std::string fullPath;  // "/" and the names from the root element down
    dt_module_context context;
};

// The model path of a child: its parent's path and its own name, the path ending upwards at an
// ancestor that carries the root element's name.
std::string ChildModelPath(const dt_walk_frame& parent, bool parentIsRoot, std::string_view rootName,
                           std::string_view name)
{
    if (parentIsRoot || rootName == parent.node.name())
        return "/" + std::string(name);
    return parent.modelPath + "/" + std::string(name);
}

// Visits every element below root in document pre-order without recursion; visit(frame) sees the
// node's paths and the context its ancestors give it.
template <typename Visit> void WalkBelow(pug::xml_node root, Visit visit)
{
    if (!root)
        return;
    const std::string rootName = root.name();
    std::vector<dt_walk_frame> stack;
    dt_walk_frame top{root, "", "/" + rootName, {}};
    // Children are pushed in reverse, so the first child is visited first.
    auto pushChildren = [&](const dt_walk_frame& parent, bool parentIsRoot)
    {
        dt_module_context context = parent.context;
        if (!parentIsRoot)
        {
            const std::string_view type = parent.node.attribute("type").value();
            if (type.empty())
                context = {true, "0"};
            else if (IsModuleType(type))
                context = {false, DeviceModelLookup::AppObjectIdText(parent.modelPath)};
        }
        const std::size_t first = stack.size();
        for (pug::xml_node child = parent.node.first_child(); child; child = child.next_sibling())
        {
            if (!pug::is_element(child))
                continue;
            stack.push_back({child, ChildModelPath(parent, parentIsRoot, rootName, child.name()),
                             parent.fullPath + "/" + child.name(), context});
        }
        std::reverse(stack.begin() + static_cast<std::ptrdiff_t>(first), stack.end());
    };
    pushChildren(top, true);
    while (!stack.empty())
    {
        dt_walk_frame frame = std::move(stack.back());
        stack.pop_back();
        visit(frame);
        pushChildren(frame, false);
    }
}

} // namespace

std::string DeviceModelLookup::AppObjectIdText(std::string_view path)
{
    return std::to_string(Ostrel::CalculateAppObjectIdHash(path));
}

bool DeviceModelLookup::InitModelLookup(std::string_view modelText, std::string_view languageText,
                                        const dt_extended_settings& settings, bool displayAnsi)
{
    dt_load_result result;
    m_Model.LoadDeviceModel(modelText, result);
    m_Model.LoadLanguageModel(languageText);
    m_Model.SetShowAnsiDeviceNumbers(m_Model.HasAnsiDeviceNumbers() && displayAnsi);

    pug::xml_document language;
    pug::xml_document model;
    pug::parse(language, languageText);
    pug::parse(model, modelText);
    m_Index.clear();
    WalkLanguage(RecorderXml::GetRootElement(language), WalkModel(RecorderXml::GetRootElement(model)),
                 settings);
    m_Initialised = true;
    return true;
}

std::unordered_map<std::string, std::string> DeviceModelLookup::WalkModel(pug::xml_node root) const
{
    std::unordered_map<std::string, std::string> pairs;
    WalkBelow(root,
              [&](const dt_walk_frame& frame)
              {
                  if (!frame.context.noPair)
                      pairs.emplace(AppObjectIdText(frame.modelPath), frame.context.moduleIdText);
              });
    return pairs;
}

void DeviceModelLookup::WalkLanguage(pug::xml_node root,
                                     const std::unordered_map<std::string, std::string>& modulePairs,
                                     const dt_extended_settings& settings)
{
    // The first pair of a path wins, as in a search from the start of each list.
    std::unordered_map<std::string_view, std::string_view> replacements;
    for (const auto& [name, ref] : settings.textReplacements)
        replacements.emplace(ref, name);
    std::unordered_map<std::string_view, std::string_view> overloads;
    for (const auto& [from, to] : settings.overloads)
        overloads.emplace(from, to);

    WalkBelow(root,
              [&](const dt_walk_frame& frame)
              {
                  std::string text = m_Model.GetText(frame.fullPath);
                  if (text.empty())
                      return;
                  if (const auto replacement = replacements.find(frame.modelPath);
                      replacement != replacements.end())
                      text = replacement->second;
                  if (const auto overload = overloads.find(frame.modelPath); overload != overloads.end())
                  {
                      text.clear();
                      m_Model.GetShortTextPath(overload->second, false, text);
                  }
                  std::string idText = AppObjectIdText(frame.modelPath);
                  const auto pair = modulePairs.find(idText);
                  if (pair == modulePairs.end())
                      return;
                  std::string moduleText = "-";
                  if (pair->second != "0")
                  {
                      const auto module = m_Index.find(pair->second);
                      moduleText = module == m_Index.end() ? std::string() : module->second.elementText;
                  }
                  m_Index.emplace(std::move(idText), LookupEntry{std::move(text), std::move(moduleText)});
              });
}

int DeviceModelLookup::LookUp(std::string_view idText, std::string& elementText,
                              std::string& moduleText) const
{
    if (!m_Initialised)
        return CChannelNaming::NO_MODEL;
    const auto entry = m_Index.find(std::string(idText));
    if (entry == m_Index.end())
        return CChannelNaming::NOT_IN_MODEL;
    elementText = entry->second.elementText;
    moduleText = entry->second.moduleText;
    return CChannelNaming::FOUND;
}
