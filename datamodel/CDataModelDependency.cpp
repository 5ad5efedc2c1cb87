/*
 * Evaluates the check blocks of model elements: the current value of the owning element is
 * compared with a block's condition, and the actions of the matching "then" or "else" branch are
 * applied. Evaluation starts from the tree walk in for_each, from a loaded parameter in
 * EvaluateDescriptor or from a newly written value in EvaluateValue, and runs through
 * EvaluateOwner down to the two Apply methods. The steps pass owner, value, set number and action
 * through members, so a nested evaluation has to save and restore them. An action that writes a
 * value evaluates the changed element's own blocks at once; the list of owners in progress stops
 * cycles, and a count in the model limits the depth.
 */
#include "datamodel/CDataModelDependency.h"

#include "platform/Log.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace
{

// The decimal number at the start of a text, the way atof reads it with a point as separator:
// leading blanks, a sign, digits with one point, an exponent; 0 without one.
double ReadLeadingNumber(std::string_view text)
{
    // For "  -3.5e2x" the scan skips two blanks, notes the sign and marks "3.5e2" as the number,
    // so the result is -350. The sign is kept apart and applied at the end.
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t begin = i;
    std::size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.')
    {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            ++i, ++digits;
    }
    // A lone sign, a lone point or plain text has no digit and counts as 0, so a numeric check
    // against such text compares with 0.
    if (digits == 0)
        return 0.0;
    std::size_t end = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        // The exponent belongs to the number only when a digit follows it: "5e" and "5e+" both
        // keep the end before the "e" and read as 5.
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            ++j;
        if (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
        {
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
                ++j;
            end = j;
        }
    }
    // strtod in the C locale gives what atof gives, infinity on overflow and zero on underflow
    // included, whatever the process locale is.
    static const locale_t C_LOCALE = newlocale(LC_ALL_MASK, "C", nullptr);
    // strtod_l needs a terminated string, which a view does not guarantee, and the copy also ends
    // the number exactly where the scan did.
    const std::string number(text.substr(begin, end - begin));
    const double value = strtod_l(number.c_str(), nullptr, C_LOCALE);
    return negative ? -value : value;
}

// The text of the first child node that carries one.
std::string FirstText(pug::xml_node element)
{
    // Element children have an empty value in pugixml and are passed over. A comment node does
    // carry a value, so one that stands before the text is returned in its place.
    for (pug::xml_node child = element.first_child(); child; child = child.next_sibling())
    {
        if (*child.value() != '\0')
            return child.value();
    }
    return {};
}

// Tells whether a node's value can be overwritten as text. A null handle has the type node_null
// and gives false, so callers can pass first_child() of an empty element directly.
bool HoldsText(pug::xml_node node)
{
    const pug::xml_node_type type = node.type();
    return type == pug::node_pcdata || type == pug::node_cdata || type == pug::node_comment;
}

// The element at an absolute path of a document, or a null handle.
pug::xml_node ElementAt(pug::xml_node document, std::string_view path)
{
    if (!document || path.empty())
        return {};
    return pug::element_by_path(document, path);
}

// The current value reaches the comparison only up to its first blank; more text makes it adaptive.
void SplitFirstValue(std::string& value, bool& adaptive)
{
    // "5 7 9" becomes "5" and is adaptive; "5 " becomes "5" and is not, because nothing follows
    // the blank. A leading blank leaves an empty value.
    const std::size_t blank = value.find(' ');
    adaptive = blank != std::string::npos && blank + 1 < value.size();
    if (blank != std::string::npos)
        value.resize(blank);
}

// The action records carry the name of the operation that applies the actions.
void LogAction(std::string_view text, std::string_view path, std::string_view value)
{
    if (!Log::IsEnabled(Log::Severity::debug))
        return;
    std::string message(text);
    message.append(path).append(" Value: ").append(value);
    Log::Write(Log::Severity::debug, nullptr, "CDataModelDependency::GetCheckBlockInfo", message);
}

// "eq" compares the texts, so "1" and "1.0" differ, while the other checks compare numbers, so
// "ge" holds for the same pair. An unknown check gives false, which sends the caller to the "else"
// branch.
bool Holds(std::string_view check, std::string_view value, std::string_view with)
{
    if (check == "eq")
        return value == with;
    const double left = ReadLeadingNumber(value);
    const double right = ReadLeadingNumber(with);
    if (check == "gt")
        return left > right;
    if (check == "ge")
        return left >= right;
    if (check == "lt")
        return left < right;
    if (check == "le")
        return left <= right;
    return false;
}

} // namespace

// Prepares a walker for one known owner, as EvaluateDescriptor needs it: that method reads the
// owner from the member and does not look for it. Type code blocks are included here.
CDataModelDependency::CDataModelDependency(CDataModelToHMI* model, pug::xml_node modelDocument,
                                           pug::xml_node parameterDocument, pug::xml_node owner,
                                           std::uint32_t origin)
    : CDataModelDependency(model, modelDocument, parameterDocument, origin, true)
{
    m_CurrentOwner = owner;
}

CDataModelDependency::CDataModelDependency(CDataModelToHMI* model, pug::xml_node modelDocument,
                                           pug::xml_node parameterDocument, std::uint32_t origin,
                                           bool includeTypeCodeBlocks)
    : m_pModel(model), m_ModelDocument(modelDocument), m_ParameterDocument(parameterDocument),
      m_IncludeTypeCodeBlocks(includeTypeCodeBlocks), m_DocumentOrigin(origin)
{
    // The number of sets counts only when the main attributes are complete.
    const pug::xml_node modelRoot = RootElementOf(modelDocument);
    // A missing attribute reads as an empty string in pugixml, so each test fails both for an
    // absent and for an empty attribute. The cap bounds the loops that later run over sets 1 to
    // m_NumberOfSets.
    if (modelRoot && *modelRoot.attribute("device").value() &&
        *modelRoot.attribute("versionContent").value() && *modelRoot.attribute("multiSets").value() &&
        *modelRoot.attribute("versionSyntax").value())
        m_NumberOfSets =
            std::min(ReadLeadingInt(modelRoot.attribute("multiSets").value()), MAX_PARAMETER_SETS);
    // The closing slash lets the references of the actions, which are relative to the root
    // element, be appended directly.
    m_ModelRootElementPath = pug::node_path(modelRoot) + "/";
    const pug::xml_node parameterRoot =
        parameterDocument ? RootElementOf(parameterDocument) : pug::xml_node();
    m_HasParameterDocument = static_cast<bool>(parameterRoot);
    if (m_HasParameterDocument)
        m_ParameterRootElementPath = pug::node_path(parameterRoot) + "/";
}

CDataModelDependency::~CDataModelDependency() = default;

bool CDataModelDependency::IsBlock(pug::xml_node node) const
{
    return IsBlock(node, m_IncludeTypeCodeBlocks);
}

bool CDataModelDependency::IsBlock(pug::xml_node node, bool includeTypeCodeBlocks)
{
    return HasType(node, "dependents") || (includeTypeCodeBlocks && HasType(node, "typeCodeDependents"));
}

// At the depth limit the answer is true without a look at the children, so a caller that goes by
// it still reaches EvaluateOwner, where the limit is checked and reported. Below the limit type
// code blocks count as well, even if a given walker leaves them out.
bool CDataModelDependency::HasWorkFor(pug::xml_node owner, int depth)
{
    if (depth >= MAX_CASCADE_DEPTH)
        return true;
    for (pug::xml_node child = owner.first_child(); child; child = child.next_sibling())
    {
        if (IsBlock(child, true))
            return true;
    }
    return false;
}

// Called by pugixml for each node of the traversal. It returns true in every case, since false
// would end the walk at that node. The state of the previous owner is cleared first, because the
// later steps read it from the members.
bool CDataModelDependency::for_each(pug::xml_node node)
{
    if (node.type() != pug::node_element || !IsBlock(node))
        return true;

    m_CurrentOwner = node.parent();
    m_CurrentValue.clear();
    m_PerSet = false;
    m_SingleSet = false;
    m_SetNode = pug::xml_node();
    m_ValueNode = pug::xml_node();
    // Each owner finds its own set number below; none is carried over from the owner before.
    m_SetNumber.clear();

    pug::xml_node valueElement;
    if (m_HasParameterDocument)
    {
        // The owner's path with the model's root element name replaced by the parameter document's.
        const std::string ownerPath = pug::node_path(m_CurrentOwner);
        // The search starts at 1 to pass the leading slash. With the owner "/model/a/b" and a
        // parameter root named "params", the rest is "/a/b" and the value is looked up at
        // "/params/a/b". The root element itself has no second slash and gives "/params".
        const std::size_t second = ownerPath.find('/', 1);
        const std::string rest = second == std::string::npos ? std::string() : ownerPath.substr(second);
        const pug::xml_node parameterRoot = RootElementOf(m_ParameterDocument);
        valueElement = ElementAt(m_ParameterDocument, "/" + std::string(parameterRoot.name()) + rest);
        if (valueElement)
            m_CurrentValue = FirstText(valueElement);
    }
    else
        m_CurrentValue = GetAttribute(m_CurrentOwner, "default");

    SplitFirstValue(m_CurrentValue, m_Adaptive);

    if (valueElement)
    {
        // Set 1 stands for all sets: its node is remembered and EvaluateBlock walks on from there
        // through the siblings. Any other result, an empty one included, is treated as a single
        // set with number "0". An adaptive value keeps the set number found and sets neither flag.
        pug::xml_node setNode;
        std::string set;
        FindSetNode(valueElement, setNode, set);
        if (m_Adaptive)
            m_SetNumber = set.empty() ? "0" : set;
        else if (set == "1")
        {
            m_PerSet = true;
            m_SetNumber = set;
            m_SetNode = setNode;
            m_ValueNode = valueElement;
        }
        else
        {
            m_SingleSet = true;
            m_SetNumber = "0";
        }
    }

    // An owner without a value is left alone, so not even its "else" branches run.
    if (!m_CurrentValue.empty())
        EvaluateOwner();
    return true;
}

// The keys already reported are kept in the model, not in the walker, so the same cycle gives one
// log record however many walkers over that model meet it.
void CDataModelDependency::ReportCycle(const std::string& key, std::string_view message)
{
    std::vector<std::string>& reported = m_pModel->m_ReportedDependencyCycles;
    if (std::find(reported.begin(), reported.end(), key) != reported.end())
        return;
    reported.push_back(key);
    LOG_ERROR << message;
}

void CDataModelDependency::EvaluateOwner()
{
    // The handle is copied because m_CurrentOwner can change while the blocks below are evaluated.
    const pug::xml_node owner = m_CurrentOwner;
    // The count lives in the model, so nested evaluations add up even when they run in different
    // walkers over the same model.
    if (m_pModel->m_DependencyDepth >= MAX_CASCADE_DEPTH)
    {
        // One report per evaluation: a long chain is cut at many owners.
        ReportCycle("depth", "Check blocks nest deeper than " + std::to_string(MAX_CASCADE_DEPTH) +
                                 " levels, not evaluated: " + pug::node_path(owner));
        return;
    }
    // Undone also when an evaluation throws, so that the model's nesting count stays true.
    struct InProgress
    {
        CDataModelDependency& walker;
        InProgress(CDataModelDependency& w, pug::xml_node node) : walker(w)
        {
            ++walker.m_pModel->m_DependencyDepth;
            // EvaluateValue searches this list to notice that an owner is already being evaluated.
            // Entries are added and removed in stack order, so the tail from a repeated owner
            // onwards is the cycle.
            walker.m_OwnersInProgress.push_back(node);
        }
        // A copy would run the destructor a second time and remove an entry and a level that
        // belong to an outer evaluation.
        InProgress(const InProgress&) = delete;
        InProgress& operator=(const InProgress&) = delete;
        ~InProgress()
        {
            walker.m_OwnersInProgress.pop_back();
            --walker.m_pModel->m_DependencyDepth;
        }
    } inProgress(*this, owner);
    // The children are taken from the owner handle held here: a cascade moves the walker's owner.
    for (pug::xml_node child = owner.first_child(); child; child = child.next_sibling())
    {
        if (!IsBlock(child))
            continue;
        pug::xml_node module;
        // A block counts only inside a module, and only while that module is marked neither as not
        // installed nor as not licenced. Otherwise neither of its branches is applied.
        if (!FindEnclosingModule(child, module))
            continue;
        if (HasAttributeValue(module, "installed", "false") || HasAttributeValue(module, "licenced", "false"))
            continue;
        EvaluateBlock(child);
    }
}

// Evaluates one block, either once with the current value or once per set when for_each has
// remembered a set node. A block without a condition, a comparison value or a child is skipped.
void CDataModelDependency::EvaluateBlock(pug::xml_node block)
{
    const std::string check = GetAttribute(block, "check");
    const std::string with = GetAttribute(block, "with");
    if (check.empty() || with.empty() || !block.first_child())
        return;

    if (!m_SetNode)
    {
        EvaluateCheck(block, check, with);
        return;
    }
    const std::string valuePath = pug::node_path(m_ValueNode);
    for (pug::xml_node node = m_SetNode; node; node = node.next_sibling())
    {
        pug::xml_node setNode;
        // The set number is written to the member on purpose: the actions of this round use it to
        // address the descriptors of the same set.
        FindSetNode(node, setNode, m_SetNumber);
        const std::string nodePath = pug::node_path(node);
        if (valuePath.size() <= nodePath.size())
            continue;
        // The part of the value's path below the set node is reused for each sibling. With the
        // value at "/p/set/a/b" and the node at "/p/set", the cut after 6 characters gives
        // "./a/b". The cut goes by length alone, so it relies on siblings whose path is as long as
        // that of the first set node.
        const pug::xml_node value = pug::element_by_path(node, "." + valuePath.substr(nodePath.size()));
        if (!value)
            continue;
        m_CurrentValue = FirstText(value);
        EvaluateCheck(block, check, with);
    }
}

// The branches are found by position: "then" is accepted only as the first child and "else" only
// as the second. A block that consists of "then" alone does nothing when the check fails.
void CDataModelDependency::EvaluateCheck(pug::xml_node block, std::string_view check, std::string_view with)
{
    const pug::xml_node first = block.first_child();
    if (Holds(check, m_CurrentValue, with))
    {
        if (HasType(first, "then"))
            GetCheckBlockInfo(first);
        return;
    }
    const pug::xml_node second = first.next_sibling();
    if (HasType(second, "else"))
        GetCheckBlockInfo(second);
}

// Applies the actions in document order, so a later action sees what an earlier one wrote. An
// action with both references is treated as an "attRef". The result is false in every case and
// EvaluateCheck does not use it.
bool CDataModelDependency::GetCheckBlockInfo(pug::xml_node branch)
{
    for (pug::xml_node action = branch.first_child(); action; action = action.next_sibling())
    {
        // Read anew for each action, because a cascade started by the action before may have
        // overwritten the member.
        m_ActionValue = GetAttribute(action, "set");
        std::string reference;
        if (GetAttribute(action, "attRef", reference))
            ApplyAttributeAction(reference);
        else if (GetAttribute(action, "valueRef", reference))
            ApplyValueAction(reference);
    }
    return false;
}

void CDataModelDependency::ApplyAttributeAction(std::string_view reference)
{
    std::string path(reference);
    const std::size_t at = reference.find('@');
    if (at == std::string_view::npos)
        m_ActionAttribute = path;
    else
    {
        // "a/b@max" and "a/b/@max" both give the path "a/b" and the attribute "max".
        path = StripTrailingSlash(reference.substr(0, at));
        m_ActionAttribute = std::string(reference.substr(at + 1));
    }

    // A new document takes a changed default as its value.
    if (m_HasParameterDocument && m_DocumentOrigin == 0 && m_ActionAttribute == "default")
    {
        const std::string parameterPath = m_ParameterRootElementPath + path;
        const pug::xml_node element = ElementAt(m_ParameterDocument, parameterPath);
        if (element)
        {
            LogAction("SetValue: Path ", parameterPath, m_ActionValue);
            if (HoldsText(element.first_child()))
                element.first_child().set_value(m_ActionValue.c_str());
            // The set comes from the target's own ancestors and not from the current owner, since
            // the target may lie in a different set.
            const std::string set = GetSetNumberString(element.parent());
            dt_parameter_info cached;
            if (m_pModel->GetCachedParameter(parameterPath, set, cached))
            {
                // Value and default are changed together, so that the cached descriptor agrees
                // with the text just written to the document.
                cached.value = m_ActionValue;
                cached.defaultValue = m_ActionValue;
                m_pModel->SetCachedParameter(parameterPath, set, cached);
            }
            const pug::xml_node modelElement = ElementAt(m_ModelDocument, parameterPath);
            if (modelElement)
            {
                // The nested evaluation runs actions of its own and overwrites both action
                // members, which EvaluateValue does not restore. The rest of this method still
                // needs them, hence the copies.
                const std::string attribute = m_ActionAttribute;
                const std::string value = m_ActionValue;
                EvaluateValue(modelElement, value, set, m_PerSet, m_DocumentOrigin);
                m_ActionAttribute = attribute;
                m_ActionValue = value;
            }
        }
    }

    const std::string target = m_ModelRootElementPath + path;
    dt_parameter_info descriptor;
    bool loaded = false;
    if (m_HasParameterDocument && LoadTargetDescriptors(target, descriptor))
    {
        loaded = true;
        // An adaptive owner changes only the target value at its own position: at index 1 of three
        // values, the second one. An owner that is not adaptive applies to all positions of the
        // target.
        if (descriptor.adaptive && m_AdaptiveIndex < descriptor.adaptiveValues.size())
        {
            if (m_Adaptive)
                ChangeAdaptiveValue(descriptor.adaptiveValues[m_AdaptiveIndex]);
            else
                for (dt_adaptive_value& value : descriptor.adaptiveValues)
                    ChangeAdaptiveValue(value);
        }
        StoreTargetDescriptors(target, descriptor);
    }
    else if (m_HasParameterDocument && !m_SetNumber.empty())
    {
        // No descriptor is at hand to be changed, but the path of the target's view is still
        // looked up and registered, so the dependent views include it.
        std::string view;
        m_pModel->FindEntryListPath(view, RootElementOf(m_ModelDocument), RootElementOf(m_ParameterDocument),
                                    target, m_SetNumber);
        if (!view.empty())
            RegisterView(target, view, m_SetNumber);
    }

    // A model element has one attribute for all sets and positions. A result that holds for one
    // set or one adaptive value is therefore kept in the descriptors and not written to the model.
    if (!m_Adaptive && !m_PerSet)
    {
        pug::xml_node element = ElementAt(m_ModelDocument, target);
        // An "attRef" ending in "@" names no attribute: nothing is written.
        if (element && !m_ActionAttribute.empty())
        {
            if (!m_HasParameterDocument && m_ActionAttribute == "max")
            {
                // The float maximum of the model keeps the precision that its decimals come from.
                const std::string max = GetAttribute(element, "max");
                if (max.find('.') != std::string::npos)
                {
                    pug::xml_attribute kept = element.attribute("_MaxDefaultFloat");
                    if (!kept)
                        kept = element.append_attribute("_MaxDefaultFloat");
                    kept.set_value(max.c_str());
                }
            }
            pug::xml_attribute attribute = element.attribute(m_ActionAttribute.c_str());
            if (!attribute)
                attribute = element.append_attribute(m_ActionAttribute.c_str());
            attribute.set_value(m_ActionValue.c_str());
            // What the model keeps from its attributes has to be dropped after the write, or later
            // lookups would answer from the old state. Each test names the attributes on which
            // that lookup depends.
            m_pModel->ForgetAvailability();
            if (m_ActionAttribute == "setNo" || m_ActionAttribute == "entryRef")
                m_pModel->m_EntryListLookup.built = false;
            if (m_ActionAttribute == "setNo")
                m_pModel->ForgetMenuSet();
            if (m_ActionAttribute == "textRef")
                m_pModel->m_DdiListLookup.built = false;
            if (m_ActionAttribute == "entryRef" || m_ActionAttribute == "type")
                m_pModel->ForgetEntryModules();
        }
        // Repeats the change now that the model attribute is written. This adds no duplicates:
        // RegisterView skips known views, and a minimum or maximum that already has the new value
        // is not refreshed again.
        if (loaded)
            StoreTargetDescriptors(target, descriptor);
    }
}

void CDataModelDependency::ApplyValueAction(std::string_view reference)
{
    // Without a parameter document the model's default stands in for the value. This path does not
    // cascade: the blocks of the changed element are not evaluated here.
    if (!m_HasParameterDocument)
    {
        pug::xml_node element = ElementAt(m_ModelDocument, m_ModelRootElementPath + std::string(reference));
        if (element)
        {
            pug::xml_attribute attribute = element.attribute("default");
            if (!attribute)
                attribute = element.append_attribute("default");
            attribute.set_value(m_ActionValue.c_str());
        }
        return;
    }

    const std::string target = m_ParameterRootElementPath + std::string(reference);
    const pug::xml_node element = ElementAt(m_ParameterDocument, target);
    if (!element)
        return;
    LogAction("Set value 'valueRef': Path ", target, m_ActionValue);
    if (HoldsText(element.first_child()))
        element.first_child().set_value(m_ActionValue.c_str());
    dt_parameter_info cached;
    if (m_pModel->GetCachedParameter(target, m_SetNumber, cached))
    {
        // Only the value changes and the descriptor's default stays, unlike a changed default in
        // ApplyAttributeAction.
        cached.value = m_ActionValue;
        m_pModel->SetCachedParameter(target, m_SetNumber, cached);
    }
    const pug::xml_node modelElement = ElementAt(m_ModelDocument, target);
    if (modelElement)
    {
        const std::string value = m_ActionValue;
        // The changed element may own check blocks itself, so they are evaluated with the new
        // value and in the same set before the next action runs.
        EvaluateValue(modelElement, value, m_SetNumber, m_PerSet, m_DocumentOrigin);
    }
}

// Provides the descriptors that an action changes. On true, either the descriptor is filled or
// m_AllSetsOfTarget is set; in the second case the argument stays untouched and
// StoreTargetDescriptors works on the cached sets instead.
bool CDataModelDependency::LoadTargetDescriptors(const std::string& target, dt_parameter_info& descriptor)
{
    m_AllSetsOfTarget = false;
    if (m_SingleSet)
    {
        std::string section;
        m_pModel->GetSectionOfPath(target, section);
        // An owner that exists once governs a target that exists per set, so the action applies to
        // all sets. With three sets, numbers 1 to 3 are loaded here unless they are cached
        // already.
        if (section == "sectionMultiSet")
        {
            m_AllSetsOfTarget = true;
            for (int set = 1; set <= m_NumberOfSets; ++set)
            {
                const std::string number = std::to_string(set);
                dt_parameter_info cached;
                if (m_pModel->GetCachedParameter(target, number, cached))
                    continue;
                m_pModel->m_LoadingAllSets = true;
                m_pModel->GetParameter(target, true, cached, number, "");
                m_pModel->m_LoadingAllSets = false;
            }
            return true;
        }
    }
    if (!m_SetNumber.empty())
    {
        if (m_pModel->GetCachedParameter(target, m_SetNumber, descriptor))
            return true;
        // Outside per-set evaluation a known set number is served from the cache only; the false
        // result makes ApplyAttributeAction register the view instead of loading the parameter.
        if (!m_PerSet)
            return false;
        return m_pModel->GetParameter(target, true, descriptor, m_SetNumber, "");
    }
    if (!m_SingleSet)
        return false;
    return m_pModel->GetParameter(target, true, descriptor, "0", "");
}

void CDataModelDependency::StoreTargetDescriptors(const std::string& target, dt_parameter_info& descriptor)
{
    if (m_AllSetsOfTarget)
    {
        for (int set = 1; set <= m_NumberOfSets; ++set)
        {
            const std::string number = std::to_string(set);
            dt_parameter_info cached;
            // A set that could not be loaded is not in the cache and is passed over; the remaining
            // sets are still changed.
            if (!m_pModel->GetCachedParameter(target, number, cached))
                continue;
            ChangeDescriptor(cached);
            m_pModel->SetCachedParameter(target, number, cached);
        }
        return;
    }
    ChangeDescriptor(descriptor);
    // An empty set number is stored under "0", the same number under which LoadTargetDescriptors
    // requested the parameter.
    m_pModel->SetCachedParameter(target, m_SetNumber.empty() ? std::string_view("0") : m_SetNumber,
                                 descriptor);
}

void CDataModelDependency::ChangeDescriptor(dt_parameter_info& descriptor)
{
    // When owner and target are both adaptive, the action concerns a single position, which
    // ApplyAttributeAction has already changed. The fields that apply to the whole parameter then
    // stay as they are.
    if (!(descriptor.adaptive && m_Adaptive))
    {
        // When all sets are changed, ApplyAttributeAction had no filled descriptor whose adaptive
        // values it could change, so they are changed here for each set. In the other cases they
        // are already done.
        const bool carry = m_AllSetsOfTarget && !m_Adaptive && descriptor.adaptive;
        const auto carryIntoAdaptiveValues = [&]
        {
            if (carry)
                for (dt_adaptive_value& value : descriptor.adaptiveValues)
                    ChangeAdaptiveValue(value);
        };
        if (m_ActionAttribute == "view")
        {
            // Read before the change, since the refresh is needed only for a parameter that was
            // implausible under its old view. The adaptive values are updated first, so the
            // refresh works with the new state.
            const bool wasImplausible = descriptor.implausible;
            descriptor.view = m_ActionValue;
            carryIntoAdaptiveValues();
            if (wasImplausible)
                m_pModel->RefreshSelectionAndPlausibility(descriptor);
        }
        else if (m_ActionAttribute == "min" && descriptor.min != m_ActionValue)
        {
            descriptor.min = m_ActionValue;
            carryIntoAdaptiveValues();
            m_pModel->RefreshSelectionAndPlausibility(descriptor);
        }
        else if (m_ActionAttribute == "max" && descriptor.max != m_ActionValue)
        {
            descriptor.max = m_ActionValue;
            carryIntoAdaptiveValues();
            m_pModel->RefreshSelectionAndPlausibility(descriptor);
        }
        else if (m_ActionAttribute == "mode")
            descriptor.mode = m_ActionValue;
        else if (m_ActionAttribute == "projected")
            descriptor.projected = m_ActionValue == "true";
    }
    // Registered even if no field was changed, because the view depends on this owner whichever
    // branch applies at the moment.
    RegisterView(descriptor.valuePath, descriptor.viewPath, descriptor.setNumber);
}

// Only view, minimum and maximum exist per adaptive value here; any other attribute leaves it
// unchanged.
void CDataModelDependency::ChangeAdaptiveValue(dt_adaptive_value& value) const
{
    if (m_ActionAttribute == "view")
        value.view = m_ActionValue;
    else if (m_ActionAttribute == "min")
        value.min = m_ActionValue;
    else if (m_ActionAttribute == "max")
        value.max = m_ActionValue;
}

void CDataModelDependency::RegisterView(std::string_view path, std::string_view view,
                                        std::string_view setNumber)
{
    // Indexing creates an empty list for a new combination of path and set. Views keep the order
    // of their first registration.
    std::vector<std::string>& views = m_DependentViews[MakeValueKey(path, setNumber)];
    if (std::find(views.begin(), views.end(), view) == views.end())
        views.emplace_back(view);
}

void CDataModelDependency::EvaluateDescriptor(dt_parameter_info& descriptor)
{
    // The state that for_each reads from the documents is taken from the descriptor here. No set
    // node is set, so each block is evaluated once per value, for the descriptor's own set.
    m_SetNumber = descriptor.setNumber;
    m_Adaptive = descriptor.adaptive;
    m_SingleSet = true;
    m_PerSet = false;
    if (descriptor.section == "sectionMultiSet")
    {
        m_PerSet = true;
        m_SingleSet = false;
    }
    const pug::xml_node owner = m_CurrentOwner;
    if (descriptor.adaptive)
    {
        for (std::size_t i = 0; i < descriptor.adaptiveValues.size(); ++i)
        {
            m_CurrentOwner = owner;
            m_CurrentValue = descriptor.adaptiveValues[i].value;
            // The index tells the actions which position of an adaptive target belongs to the
            // value being checked.
            m_AdaptiveIndex = i;
            EvaluateOwner();
        }
    }
    else
    {
        m_CurrentValue = descriptor.value;
        m_AdaptiveIndex = 0;
        EvaluateOwner();
    }
    // Assigned after all positions have run, so the map holds the views collected over all of
    // them.
    descriptor.dependentViews = m_DependentViews;
}

void CDataModelDependency::EvaluateValue(pug::xml_node owner, std::string_view value,
                                         std::string_view setNumber, bool perSet, std::uint32_t origin)
{
    // An owner found here is still being evaluated further up the call stack, so this call has
    // come back to it through its own actions.
    const auto again = std::find(m_OwnersInProgress.begin(), m_OwnersInProgress.end(), owner);
    if (again != m_OwnersInProgress.end())
    {
        // The value is written; evaluating the owner again would only go round the same blocks. The
        // cycle is known by its members, wherever it was entered.
        std::vector<std::string> members;
        for (auto member = again; member != m_OwnersInProgress.end(); ++member)
            members.push_back(pug::node_path(*member));
        // Sorting makes the key independent of the entry point: a cycle of "/a" and "/b" gives
        // "/a|/b|" from either side and is reported once.
        std::sort(members.begin(), members.end());
        std::string key;
        for (const std::string& member : members)
            key += member + "|";
        ReportCycle(key, "Check blocks set each other in a cycle, stopped at " + pug::node_path(owner));
        return;
    }

    // The callers are in the middle of loops that go on reading these members, so the whole
    // evaluation state is put back afterwards. The action members are not included; a caller that
    // still needs them keeps its own copies.
    const pug::xml_node savedOwner = m_CurrentOwner;
    const std::string savedValue = m_CurrentValue;
    const std::string savedSet = m_SetNumber;
    const bool savedAdaptive = m_Adaptive;
    const bool savedPerSet = m_PerSet;
    const bool savedSingleSet = m_SingleSet;
    const std::size_t savedIndex = m_AdaptiveIndex;
    const std::uint32_t savedOrigin = m_DocumentOrigin;
    const pug::xml_node savedSetNode = m_SetNode;
    const pug::xml_node savedValueNode = m_ValueNode;

    m_AdaptiveIndex = 0;
    m_CurrentOwner = owner;
    m_SetNumber = setNumber;
    m_CurrentValue = value;
    m_PerSet = perSet;
    m_DocumentOrigin = origin;
    // With the set nodes cleared, the nested blocks check the given value once. Otherwise
    // EvaluateBlock would walk the sets of the outer owner and check that owner's values.
    m_SetNode = pug::xml_node();
    m_ValueNode = pug::xml_node();
    // Also derives m_Adaptive anew from the written value: "5 7" is checked as "5" and counts as
    // adaptive, whatever the outer owner was.
    SplitFirstValue(m_CurrentValue, m_Adaptive);
    EvaluateOwner();

    m_CurrentOwner = savedOwner;
    m_CurrentValue = savedValue;
    m_SetNumber = savedSet;
    m_Adaptive = savedAdaptive;
    m_PerSet = savedPerSet;
    m_SingleSet = savedSingleSet;
    m_AdaptiveIndex = savedIndex;
    m_DocumentOrigin = savedOrigin;
    m_SetNode = savedSetNode;
    m_ValueNode = savedValueNode;
}

std::string CDataModelDependency::GetSetNumberString(pug::xml_node node)
{
    for (pug::xml_node up = node; up && up.type() != pug::node_document; up = up.parent())
    {
        // The search begins at the node itself and the nearest attribute wins. An empty "setNo"
        // also ends it and is returned as an empty string; "0" is given only when no level has the
        // attribute.
        const pug::xml_attribute set = up.attribute("setNo");
        if (set)
            return set.value();
    }
    LOG_INFO << "Did not find any setNumber in nodes above. Set it to 0. ";
    return "0";
}
