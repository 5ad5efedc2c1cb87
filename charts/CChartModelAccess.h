#pragma once

// What the chart manager and its chart classes read of the device model: the entry list of a
// function, module records, the main attributes, parameter descriptors and set numbers. The program
// hands down the adapter over its model object (CDataModelChartAccess); tests hand down a table.

#include "datamodel/DataModelTypes.h"

#include <string>
#include <string_view>
#include <vector>

class CChartModelAccess
{
public:
    virtual ~CChartModelAccess() = default;

    // The descriptors of the entry list at a menu path, first and then one by one; false when the
    // path has no entry list, it is empty, or after its last entry.
    virtual bool GetFirstListEntry(std::string_view path, dt_parameter_info& descriptor) = 0;
    virtual bool GetNextListEntry(std::string_view path, dt_parameter_info& descriptor) = 0;

    // The record of the module that holds a model path: the module's own path, and the text of
    // its parent module when it names one; false when no module holds the path.
    virtual bool GetModuleInfo(std::string_view path, dt_module_info& info) = 0;

    // The records of the modules of the module section whose `mdm` equals the name, in model order.
    virtual void GetModules(std::string_view mdm, std::vector<dt_module_info>& modules) = 0;

    virtual bool GetMainAttributes(dt_main_attributes& attributes) = 0;

    // The descriptor of the parameter at an absolute model path for a set; false when the model
    // has no such element.
    virtual bool GetParameter(std::string_view path, std::string_view setNumber,
                              dt_parameter_info& descriptor) = 0;

    // Whether the parameter document holds a value element for the path and set.
    virtual bool HasParameterValue(std::string_view path, std::string_view setNumber) = 0;

    // The setNo text of the nearest element at or above the path; true when it is not empty.
    virtual bool GetSetNumber(std::string_view path, std::string& setNumber) = 0;

    // The model path of the module section ("/root/MDM").
    virtual std::string GetModelRootPath() = 0;
};
