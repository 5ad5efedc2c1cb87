#pragma once

// The records in which the device model hands values, descriptors and results to its callers.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One value: a model or parameter-document path, the value text and the set number as text.
struct dt_value_entry
{
    std::string path;
    std::string value;
    std::string set;

    bool operator==(const dt_value_entry&) const = default;
};

struct dt_temperature_units
{
    bool active = false;
    std::string selectParameter;
    std::string referenceC;
    std::string referenceF;
};

struct dt_main_attributes
{
    std::string device;
    std::string productLine;
    std::string multiSets;
    std::string versionContent;
    std::string versionSyntax;
    std::string versionSyntaxSLVP;
    std::string shortText;
    std::string helpText;
    bool newerSyntax = false;
};

struct dt_adaptive_value
{
    std::string value;
    std::string view;
    std::string min;
    std::string max;
    bool changed = false;
    bool implausible = false;
    std::string switchPath;
    bool switchActive = false;
};

struct dt_selection_item
{
    std::string value;
    std::string shortText;
    std::string helpText;
    std::string path;
    std::string modulePath;
    bool hidden = false;

    bool operator==(const dt_selection_item&) const = default;
};

struct dt_selection_list
{
    std::vector<dt_selection_item> items;
    std::vector<dt_selection_item> allItems;
    std::string listPath;

    bool operator==(const dt_selection_list&) const = default;
};

struct dt_value_label
{
    std::string value;
    std::string text;
};

// Everything the device model says about one value of one parameter set.
struct dt_parameter_info
{
    std::string valuePath;
    std::string shortText;
    std::string elementName;
    std::string helpText;
    std::string defaultValue;
    std::string value;
    std::string setNumber;
    std::string modelPath;
    std::string entryRef;
    std::string timeRef;
    std::string viewPath;
    std::string nodePath;
    std::string nodeType;
    std::string type;
    std::string mode;
    std::string section;
    std::string style;
    std::string view;
    std::string unit;
    std::string min;
    std::string max;
    std::string localId;
    std::int32_t decimals = 0;
    std::string step;
    std::string length;
    std::string accessLevel;
    std::string rawType;
    bool changed = false;
    bool implausible = false;
    bool adaptive = false;
    bool moduleAvailable = false;
    bool moduleInstalled = false;
    bool moduleLicenced = false;
    bool moduleProjected = false;
    bool projected = false;
    std::vector<dt_adaptive_value> adaptiveValues;
    std::vector<dt_value_entry> ddiAll;
    std::vector<dt_value_entry> ddiFree;
    std::vector<dt_value_entry> ddiAssigned;
    dt_selection_list selection;
    std::map<std::string, std::vector<std::string>> dependentViews;
    std::vector<dt_value_label> valueLabels;
};

// The module of a model element as the module operations hand it out.
struct dt_module_info
{
    std::string path;
    std::string text;
    std::string mdm;
    bool active = false;
    std::string versionDiagram;
    std::string docGroup;
    std::string scadaProtocol;
    std::string scadaProtocolVersion;
};

// One switchgear module of the model: the parameter that selects its type, the module's element
// name and the items that parameter may take.
struct dt_switchgear_data
{
    std::string typeParameterPath;
    std::string moduleName;
    dt_selection_list typeList;
};
