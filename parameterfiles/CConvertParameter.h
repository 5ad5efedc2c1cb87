#pragma once

// Carries the open parameter data over to another version of its device model: the installed
// models of the same device type that are not older, and the conversion to one of them. The
// target model and its new document are built beside the current ones; values whose path still
// exists are carried over word by word, new parameters take the target's conversion value, values
// that would stay implausible where no menu shows them go back to the target's default. Only when
// every step succeeded does the converted data replace the current model and document; otherwise
// nothing of the current data changed and the failing step is shown.
//
// A converter lives for one save-as command; Convert runs at most once. It reads the service's
// current model when made and the converted one after a successful Convert.

#include "datamodel/DataModelTypes.h"
#include "parameterfiles/DeviceModelFiles.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CDataModelToHMI;
class CParameterFileHost;
class CParameterfileUtilities;

// A value with the texts the source model shows for it.
struct dt_convert_row
{
    dt_value_entry entry;
    std::string displayName;
    std::string displayValue;
};

class CConvertParameter
{
public:
    CConvertParameter(CParameterfileUtilities& service, CParameterFileHost& host);
    CConvertParameter(const CConvertParameter&) = delete;
    CConvertParameter& operator=(const CConvertParameter&) = delete;

    // The installed models of the current document's device type of the same or a newer version.
    bool GetNewerDeviceModels(std::vector<dt_device_model_file>& list);
    // Converts the open document to the target model; true when the converted data is current
    // and the result has been shown.
    bool Convert(const dt_device_model_file& target);

    // The first two parts of a version as numbers (leading digits, 0 when none) and the third as text.
    static void SplitVersion(std::string_view version, int& first, int& second, std::string& third);
    // Whether the candidate's third version part is a later build than the current one's.
    static bool IsNewerBuild(std::string_view current, std::string_view candidate);
    // The target's words, each replaced by the source's word at the same place when there is one.
    static std::string MergeValueWords(std::string_view target, std::string_view source);
    // The first entry of the list with exactly this value path.
    static bool FindValueEntry(const std::vector<dt_value_entry>& list, std::string_view path,
                               dt_value_entry& entry);
    // The display rows of the values that the converter's model shows (every value in
    // service-information mode). The conversion keeps those of the deleted values.
    void BuildSourceRows(const std::vector<dt_value_entry>& values, std::vector<dt_convert_row>& rows);
    // The display texts of one value in the converter's model and the path of the entry list that
    // shows it; false, with the raw texts, when the model shows no such value.
    bool GetRowTexts(const dt_value_entry& entry, std::string& displayName, std::string& displayValue,
                     std::string& parameterPath);

    const std::vector<dt_value_entry>& GetAddedValues() const { return m_AddedValues; }
    const std::vector<dt_value_entry>& GetDeletedValues() const { return m_DeletedValues; }
    const std::vector<dt_value_entry>& GetResetValues() const { return m_ResetValues; }
    const std::vector<dt_convert_row>& GetSourceRows() const { return m_SourceRows; }
    const std::string& GetSourceVersion() const { return m_SourceVersion; }
    const std::string& GetTargetVersion() const { return m_TargetVersion; }
    const std::string& GetTargetType() const { return m_TargetType; }
    std::int32_t GetConvertedCount() const { return m_ConvertedCount; }
    CDataModelToHMI* GetModel() const { return m_pModel; }
    bool IsServiceInfo() const;

private:
    bool ConvertTo(const dt_device_model_file& target);
    // Shows why the conversion stopped; false.
    bool Fail(const std::string& reason) const;

    CParameterfileUtilities& m_Service;
    CParameterFileHost& m_Host;

    std::vector<dt_value_entry> m_AddedValues;
    std::vector<dt_value_entry> m_DeletedValues;
    std::vector<dt_value_entry> m_ResetValues;
    std::vector<dt_convert_row> m_SourceRows;
    std::string m_SourceVersion;
    std::string m_TargetVersion;
    std::string m_TargetType;
    std::int32_t m_ConvertedCount = 0;
    CDataModelToHMI* m_pModel;
};
