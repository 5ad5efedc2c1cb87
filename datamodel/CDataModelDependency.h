#pragma once

// Evaluates the check blocks of the device model: for one parameter (building its descriptor,
// setting its value) or for the whole model.

#include "datamodel/CDataModelToHMI.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

class CDataModelDependency : public pug::xml_tree_walker, public CDataModelToHMI
{
public:
    // One parameter; type-code blocks are included.
    CDataModelDependency(CDataModelToHMI* model, pug::xml_node modelDocument, pug::xml_node parameterDocument,
                         pug::xml_node owner, std::uint32_t origin);
    // The whole model.
    CDataModelDependency(CDataModelToHMI* model, pug::xml_node modelDocument, pug::xml_node parameterDocument,
                         std::uint32_t origin, bool includeTypeCodeBlocks);
    ~CDataModelDependency() override;

    bool for_each(pug::xml_node node) override;

    // Evaluates the check blocks of the descriptor's parameter with its current value and replaces the
    // descriptor's dependent views with those the evaluation registered.
    void EvaluateDescriptor(dt_parameter_info& descriptor);

    // Evaluates the owner's check blocks with the given value and set number; the walker's state is
    // the same afterwards.
    void EvaluateValue(pug::xml_node owner, std::string_view value, std::string_view setNumber, bool perSet,
                       std::uint32_t origin);

    // Applies the actions of one "then" or "else" node. Always false.
    bool GetCheckBlockInfo(pug::xml_node branch);

    // The "setNo" of the node or its nearest ancestor that has one, else "0".
    static std::string GetSetNumberString(pug::xml_node node);

    const std::map<std::string, std::vector<std::string>>& GetDependentViews() const
    {
        return m_DependentViews;
    }

    // Nested check-block evaluations deeper than this are cut off: only a faulty model gets there.
    static constexpr int MAX_CASCADE_DEPTH = 64;

    // Whether EvaluateDescriptor has anything to do for an owner at the model's nesting depth: a
    // check block among its children, or a depth that it reports.
    static bool HasWorkFor(pug::xml_node owner, int depth);

private:
    void EvaluateOwner();
    void EvaluateBlock(pug::xml_node block);
    void EvaluateCheck(pug::xml_node block, std::string_view check, std::string_view with);
    void ApplyAttributeAction(std::string_view reference);
    void ApplyValueAction(std::string_view reference);
    bool LoadTargetDescriptors(const std::string& target, dt_parameter_info& descriptor);
    void StoreTargetDescriptors(const std::string& target, dt_parameter_info& descriptor);
    void ChangeDescriptor(dt_parameter_info& descriptor);
    void ChangeAdaptiveValue(dt_adaptive_value& value) const;
    void RegisterView(std::string_view path, std::string_view view, std::string_view setNumber);
    // Logs the message once per model-wide evaluation for each key.
    void ReportCycle(const std::string& key, std::string_view message);
    bool IsBlock(pug::xml_node node) const;
    static bool IsBlock(pug::xml_node node, bool includeTypeCodeBlocks);

    CDataModelToHMI* m_pModel;
    pug::xml_node m_ModelDocument;
    pug::xml_node m_ParameterDocument;
    pug::xml_node m_CurrentOwner;
    std::string m_CurrentValue;
    std::string m_ModelRootElementPath;
    std::string m_ParameterRootElementPath;
    std::string m_ActionAttribute;
    std::string m_ActionValue;
    bool m_HasParameterDocument = false;
    bool m_IncludeTypeCodeBlocks;
    std::size_t m_AdaptiveIndex = 0;
    std::string m_SetNumber;
    bool m_Adaptive = false;
    bool m_PerSet = false;
    bool m_SingleSet = false;
    bool m_AllSetsOfTarget = false;
    int m_NumberOfSets = 0;
    pug::xml_node m_SetNode;
    pug::xml_node m_ValueNode;
    std::map<std::string, std::vector<std::string>> m_DependentViews;
    std::uint32_t m_DocumentOrigin;
    // The owners whose blocks are being evaluated by this walker, outermost first: a value cascade
    // that comes back to one of them is a cycle.
    std::vector<pug::xml_node> m_OwnersInProgress;
};
