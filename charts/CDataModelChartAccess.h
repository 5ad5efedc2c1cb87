/*
 * Lets the chart classes read the program's device model through CChartModelAccess, passing each
 * question on to the CDataModelToHMI it refers to and keeping no data of its own.
 */
#pragma once

// The chart manager's view of the program's device model object.

#include "charts/CChartModelAccess.h"

// A forward declaration is enough for the reference, so users of this header do not pull in the
// whole model.
class CDataModelToHMI;

class CDataModelChartAccess : public CChartModelAccess
{
public:
    // The model is not owned and outlives this object.
    explicit CDataModelChartAccess(CDataModelToHMI& model) : m_Model(model) {}

    bool GetFirstListEntry(std::string_view path, dt_parameter_info& descriptor) override;
    bool GetNextListEntry(std::string_view path, dt_parameter_info& descriptor) override;
    bool GetModuleInfo(std::string_view path, dt_module_info& info) override;
    void GetModules(std::string_view mdm, std::vector<dt_module_info>& modules) override;
    bool GetMainAttributes(dt_main_attributes& attributes) override;
    bool GetParameter(std::string_view path, std::string_view setNumber,
                      dt_parameter_info& descriptor) override;
    bool HasParameterValue(std::string_view path, std::string_view setNumber) override;
    bool GetSetNumber(std::string_view path, std::string& setNumber) override;
    std::string GetModelRootPath() override;

private:
    CDataModelToHMI& m_Model;
};
