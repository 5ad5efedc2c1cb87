#pragma once

// The parameter list of the current parameter document as comma-separated text: one line per
// value with its menu name, set number, displayed value and unit, and with the extended columns the
// raw data behind it (model path, raw and default value, limits, view attribute, visibility).

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

class CDataModelToHMI;
struct dt_parameter_info;
struct dt_value_entry;

class CParameterListCsvExport
{
public:
    // The model is not owned.
    CParameterListCsvExport(CDataModelToHMI* model, bool extendedColumns)
        : m_Model(model), m_ExtendedColumns(extendedColumns)
    {
    }

    // The whole text; false, with an empty text, when there is no parameter to export.
    bool Export(std::string_view generator, std::string& text) const;

    // One field as it is written: commas, line feeds and carriage returns become blanks, so a row is
    // always one line of the file; a text that is no number and would start a spreadsheet formula
    // ("=", "+", "-", "@"), or that starts with a quote, gets a leading apostrophe.
    static std::string CleanField(std::string_view field);
    // CleanField of a field, appended to a text.
    static void AppendCleanField(std::string_view field, std::string& out);

private:
    // The fields of one line, as views of texts the caller holds.
    using dt_csv_row = std::array<std::string_view, 15>;
    // The menu path texts of the entry lists met so far in one export, by list path.
    using dt_menu_path_texts = std::unordered_map<std::string, std::string>;

    std::string BuildHeaderLine(std::string_view generator) const;
    // Appends the parameter's line; false when it yields none (hidden, without the extended columns).
    // `d` receives the parameter's descriptor; one serves all lines of an export.
    bool AppendParameterLine(const dt_value_entry& entry, dt_menu_path_texts& menuPathTexts,
                             dt_parameter_info& d, std::string& lines) const;
    bool IsVisible(const dt_parameter_info& descriptor) const;
    void AppendLine(const dt_csv_row& row, bool header, std::string& out) const;

    CDataModelToHMI* m_Model;
    bool m_ExtendedColumns;
};
