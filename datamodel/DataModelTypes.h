#pragma once

// The records in which the device model hands values, descriptors and results to its callers.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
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

// The items of a selection list, read like a vector. The descriptors of one list share its items:
// a copy takes a handle, and a copy that is changed takes items of its own first.
class dt_selection_items
{
public:
    using value_type = dt_selection_item;
    using const_iterator = std::vector<dt_selection_item>::const_iterator;

    dt_selection_items() = default;
    dt_selection_items(std::initializer_list<dt_selection_item> items)
        : m_Items(std::make_shared<std::vector<dt_selection_item>>(items))
    {
    }

    const std::vector<dt_selection_item>& Items() const { return m_Items ? *m_Items : None(); }
    operator const std::vector<dt_selection_item>&() const { return Items(); }

    const_iterator begin() const { return Items().begin(); }
    const_iterator end() const { return Items().end(); }
    std::size_t size() const { return m_Items ? m_Items->size() : 0; }
    bool empty() const { return size() == 0; }
    const dt_selection_item& front() const { return Items().front(); }
    const dt_selection_item& operator[](std::size_t index) const { return Items()[index]; }

    // The items of this copy alone, to change.
    std::vector<dt_selection_item>& Edit()
    {
        if (!m_Items)
            m_Items = std::make_shared<std::vector<dt_selection_item>>();
        else if (m_Items.use_count() > 1)
            m_Items = std::make_shared<std::vector<dt_selection_item>>(*m_Items);
        return *m_Items;
    }
    void push_back(dt_selection_item item) { Edit().push_back(std::move(item)); }
    void assign(std::size_t count, const dt_selection_item& item) { Edit().assign(count, item); }

    friend bool operator==(const dt_selection_items& a, const dt_selection_items& b)
    {
        return a.m_Items == b.m_Items || a.Items() == b.Items();
    }

private:
    static const std::vector<dt_selection_item>& None()
    {
        static const std::vector<dt_selection_item> none;
        return none;
    }

    std::shared_ptr<std::vector<dt_selection_item>> m_Items;
};

struct dt_selection_list
{
    dt_selection_items items;
    dt_selection_items allItems;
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
