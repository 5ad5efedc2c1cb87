#include "parameterfiles/CParameterListCsvExport.h"

#include "datamodel/CDataModelToHMI.h"
#include "datamodel/CDeviceData.h"

#include <cctype>
#include <charconv>
#include <vector>

namespace
{

// A whole number or decimal as the program writes values ("-1.5", "+3", "12"): such a text stays
// as it is even when it starts with a sign. Words that the number reader also takes ("-inf",
// "+nan") are no such number.
bool IsNumber(std::string_view text)
{
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.'))
        return false;
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

std::string CParameterListCsvExport::CleanField(std::string_view field)
{
    std::string clean(field);
    for (char& c : clean)
        if (c == ',' || c == '\n' || c == '\r')
            c = ' ';
    const bool formula = !clean.empty() && (clean.front() == '=' || clean.front() == '+' ||
                                            clean.front() == '-' || clean.front() == '@');
    // A leading quote would make a reader take the field as quoted and run on over the next commas.
    if ((formula && !IsNumber(clean)) || (!clean.empty() && clean.front() == '"'))
        clean.insert(0, 1, '\'');
    return clean;
}

bool CParameterListCsvExport::Export(std::string_view generator, std::string& text) const
{
    text.clear();
    if (m_Model == nullptr)
        return false;
    std::vector<dt_value_entry> values;
    m_Model->GetAllValuesWithoutSignature(values, false);
    if (values.empty())
        return false;
    std::string lines = BuildHeaderLine(generator);
    bool any = false;
    dt_menu_path_texts menuPathTexts;
    for (const dt_value_entry& entry : values)
    {
        std::string line;
        if (BuildParameterLine(entry, menuPathTexts, line))
        {
            lines += line;
            any = true;
        }
    }
    // A list of no parameter is no export: the caller writes no file.
    if (!any)
        return false;
    text = std::move(lines);
    return true;
}

std::string CParameterListCsvExport::BuildHeaderLine(std::string_view generator) const
{
    dt_main_attributes main;
    m_Model->GetMainAttributes(main);
    const dt_csv_row row = {"Name",
                            "Set Number",
                            "Value",
                            "Unit",
                            "Parameter Key",
                            "Parameter Value",
                            "Default Value",
                            "Minimum Value",
                            "Maximum Value",
                            "View Attribute",
                            "Visible State",
                            "Module Visible",
                            "Device = " + main.device + " " + main.versionContent,
                            "Generator = " + std::string(generator),
                            "Version Syntax = 2"};
    return FormatLine(row, true);
}

bool CParameterListCsvExport::IsVisible(const dt_parameter_info& d) const
{
    if (!d.moduleAvailable || !d.projected || d.view == "hidden")
        return false;
    if (d.section == "sectionProjectSettings" &&
        m_Model->GetStyle(d.modelPath) == "projectEngineeringWithProjected" && !d.moduleProjected)
        return false;
    return m_Model->IsAvailable(d.viewPath);
}

bool CParameterListCsvExport::BuildParameterLine(const dt_value_entry& entry,
                                                 dt_menu_path_texts& menuPathTexts, std::string& line) const
{
    dt_parameter_info d;
    m_Model->GetParameter(entry.path, true, d, entry.set, "");
    const bool visible = IsVisible(d);
    if (!visible && !m_ExtendedColumns)
        return false;

    const CDeviceData data(m_Model, d.viewPath);
    std::string view = d.view;
    std::string value;
    if (d.adaptive)
    {
        value = data.FormatAdaptiveValues(d);
        if (!d.adaptiveValues.empty() && !d.adaptiveValues.front().view.empty())
            view = d.adaptiveValues.front().view;
    }
    else
        value = data.FormatValue(d, d.value);

    // The values of one entry list share the texts of its menu path.
    auto menuPath = menuPathTexts.find(d.viewPath);
    if (menuPath == menuPathTexts.end())
        menuPath = menuPathTexts.emplace(d.viewPath, data.GetMenuPathText()).first;
    const dt_csv_row row = {menuPath->second + data.GetDisplayName(d.shortText, d.modelPath, false),
                            d.setNumber,
                            value,
                            d.unit,
                            d.modelPath,
                            d.value,
                            d.defaultValue,
                            d.min,
                            d.max,
                            view,
                            visible ? "1" : "0",
                            d.moduleAvailable ? "1" : "0",
                            {},
                            {},
                            {}};
    line = FormatLine(row, false);
    return true;
}

std::string CParameterListCsvExport::FormatLine(const dt_csv_row& row, bool header) const
{
    const std::size_t last = header ? 15 : (m_ExtendedColumns ? 12 : 4);
    std::string line;
    for (std::size_t i = 0; i < last; ++i)
    {
        if (!m_ExtendedColumns && i >= 4 && i < 12)
            continue;
        if (i > 0)
            line += ',';
        line += CleanField(row[i]);
    }
    return line + "\n";
}
