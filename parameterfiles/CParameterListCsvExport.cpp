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
    std::string clean;
    AppendCleanField(field, clean);
    return clean;
}

void CParameterListCsvExport::AppendCleanField(std::string_view field, std::string& out)
{
    const std::size_t start = out.size();
    out += field;
    // Through a pointer, so that the length is not read again after every character written.
    char* const end = out.data() + out.size();
    for (char* c = out.data() + start; c != end; ++c)
    {
        if (*c == ',' || *c == '\n' || *c == '\r')
            *c = ' ';
    }
    if (out.size() == start)
        return;
    const char first = out[start];
    const bool formula = first == '=' || first == '+' || first == '-' || first == '@';
    // A leading quote would make a reader take the field as quoted and run on over the next commas.
    if ((formula && !IsNumber(std::string_view(out).substr(start))) || first == '"')
        out.insert(start, 1, '\'');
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
    dt_parameter_info descriptor;
    for (const dt_value_entry& entry : values)
        any = AppendParameterLine(entry, menuPathTexts, descriptor, lines) || any;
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
    const std::string device = "Device = " + main.device + " " + main.versionContent;
    const std::string generatorField = "Generator = " + std::string(generator);
    const dt_csv_row row = {"Name",           "Set Number",    "Value",
                            "Unit",           "Parameter Key", "Parameter Value",
                            "Default Value",  "Minimum Value", "Maximum Value",
                            "View Attribute", "Visible State", "Module Visible",
                            device,           generatorField,  "Version Syntax = 2"};
    std::string line;
    AppendLine(row, true, line);
    return line;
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

bool CParameterListCsvExport::AppendParameterLine(const dt_value_entry& entry,
                                                  dt_menu_path_texts& menuPathTexts, dt_parameter_info& d,
                                                  std::string& lines) const
{
    // Each line starts from an empty descriptor. Assigning one keeps the room the texts of the
    // previous line had, so that most lines allocate nothing for their descriptor.
    d = dt_parameter_info();
    m_Model->GetParameter(entry.path, true, d, entry.set, "");
    const bool visible = IsVisible(d);
    if (!visible && !m_ExtendedColumns)
        return false;

    const CDeviceData data(m_Model, d.viewPath);
    std::string_view view = d.view;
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
    const std::string name = menuPath->second + data.GetDisplayName(d.shortText, d.modelPath, false);
    const dt_csv_row row = {name,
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
    AppendLine(row, false, lines);
    return true;
}

void CParameterListCsvExport::AppendLine(const dt_csv_row& row, bool header, std::string& out) const
{
    const std::size_t last = header ? 15 : (m_ExtendedColumns ? 12 : 4);
    for (std::size_t i = 0; i < last; ++i)
    {
        if (!m_ExtendedColumns && i >= 4 && i < 12)
            continue;
        if (i > 0)
            out += ',';
        AppendCleanField(row[i], out);
    }
    out += '\n';
}
