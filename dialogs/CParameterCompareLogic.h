#pragma once

// The lists of the set comparison, the set copy and the comparison with another parameter file,
// without windows: which values differ and how they are shown, what may be taken over from the
// file, the values taken over and the print lines of a list. Values are paired by their key (the
// set comparison by value path, the file comparison by value path and set number), so a value only
// one side holds is listed against an empty value.

#include "datamodel/DataModelTypes.h"
#include "datamodel/dt_print_data.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

class CDataModelToHMI;
class CDeviceModelSource;
class CParameterFileHost;

// One row of a comparison list.
struct dt_compare_row
{
    std::string name;
    // Set A's value, or the current value (the file's once it is taken over).
    std::string first;
    // Set B's value, or the file's value.
    std::string second;
    // Listed only because the service information is shown.
    bool serviceOnly = false;
    // The file's value may be taken over, and was.
    bool selectable = false;
    bool takenOver = false;
    // The file's entry of the row (empty path when only the current data holds the value), and
    // the current data's (empty path when only the file holds it).
    dt_value_entry fileEntry;
    dt_value_entry currentEntry;
};

namespace CompareLists
{

// The number of parameter sets of the model (its multiSets attribute; 0 without a model).
int GetSetCount(const CDataModelToHMI& model);
// "Parameter Set 1" to "Parameter Set n".
std::vector<std::string> GetSetNames(int count);
// The display texts of the elements between the value's set element and the value, each followed
// by "/", for the value's document path.
std::string GetNamePrefix(const CDataModelToHMI& model, std::string_view documentPath);
// The partner in `second` of each entry of `first`, or NO_PARTNER. Entries pair by key (the value
// path without its trailing "/", and with `bySet` the set number), the n-th entry of a key with
// the n-th of that key in the other list. Lists in the same order pair without any lookup; the
// index is built only from the first entry on whose key they part.
constexpr std::size_t NO_PARTNER = static_cast<std::size_t>(-1);
std::vector<std::size_t> PairByKey(const std::vector<dt_value_entry>& first,
                                   const std::vector<dt_value_entry>& second, bool bySet);
// The heading line (kind 4, the caption as title and subtitle) and one line per row.
std::vector<dt_print_data> MakePrintLines(const std::string& caption,
                                          const std::vector<std::string>& headings,
                                          const std::vector<std::vector<std::string>>& cells);

} // namespace CompareLists

class CCompareParameterSetsLogic
{
public:
    // The set given by the caller (0: none) is the first combo's preselection.
    CCompareParameterSetsLogic(CDataModelToHMI& model, int setNumber);

    int GetPreselectedIndex() const { return m_Preselection; }
    int GetSetCount() const { return m_SetCount; }
    // "Compare" needs two different selected sets (combo indexes, -1 for none).
    static bool CanCompare(int firstIndex, int secondIndex);

    // Lists the values of set A (1-based) that differ from set B.
    void Compare(int setA, int setB, bool serviceInfo);
    // "Name", "Value (Parameter Set A)", "Value (Parameter Set B)" (before a comparison "Value").
    const std::vector<std::string>& GetHeadings() const { return m_Headings; }
    const std::vector<dt_compare_row>& GetRows() const { return m_Rows; }
    int GetCount() const { return static_cast<int>(m_Rows.size()); }
    std::vector<dt_print_data> GetPrintLines(const std::string& caption) const;

private:
    CDataModelToHMI& m_Model;
    int m_SetCount = 0;
    int m_Preselection = -1;
    std::vector<std::string> m_Headings;
    std::vector<dt_compare_row> m_Rows;
};

class CCopyParameterSetsLogic
{
public:
    // The set given by the caller (0: the first) is the source.
    CCopyParameterSetsLogic(CDataModelToHMI& model, int setNumber);

    int GetSetCount() const { return m_SetCount; }
    int GetSourceIndex() const { return m_SourceIndex; }
    void SetSourceIndex(int index) { m_SourceIndex = index; }
    // The sets that can be targets: every set but the source, ascending (1-based).
    std::vector<int> GetTargetSets() const;
    // Copies the source into the targets; the number of values changed (0 or less: none).
    int Copy(const std::vector<int>& targets);
    // Message 309 with the count, or 310.
    static std::string GetResultText(int count);

private:
    CDataModelToHMI& m_Model;
    int m_SetCount = 0;
    int m_SourceIndex = 0;
};

class CCompareParameterWithFileLogic
{
public:
    enum class Outcome
    {
        compared,
        syntax_failed, // the check showed its own message
        no_model,
        not_loaded,
        other_device,
    };

    explicit CCompareParameterWithFileLogic(CDataModelToHMI& current) : m_Current(current) {}

    // Reads the file into a temporary service and model (on the host's device-model folder) and
    // lists its differences; the text of the message to show comes back for the failures that
    // have one. The rows are replaced, the values taken over are kept.
    Outcome LoadAndCompare(const std::filesystem::path& path, CParameterFileHost& host,
                           CDeviceModelSource& device, bool serviceInfo, std::string& message);
    // Lists the values of the file model's document that differ from the current data.
    void FillDifferences(CDataModelToHMI& file, bool serviceInfo);
    void ClearRows() { m_Rows.clear(); }

    // Takes the row's file value over (pending; the model is not changed): false when the row
    // cannot be taken over.
    bool TakeOver(std::size_t row);
    const std::vector<dt_value_entry>& GetPending() const { return m_Pending; }
    // Writes the pending values into the current data, in the order they were taken over.
    void ApplyPending();

    const std::vector<dt_compare_row>& GetRows() const { return m_Rows; }
    int GetCount() const { return static_cast<int>(m_Rows.size()); }
    static std::vector<std::string> GetHeadings();
    std::vector<dt_print_data> GetPrintLines(const std::string& caption) const;

private:
    bool IsSelectable(const dt_parameter_info& descriptor, const std::string& documentPath) const;
    // A row for a current value that differs from the file's (null: the file holds none), when
    // the rules list it.
    void ListCurrentValue(CDataModelToHMI& file, const dt_value_entry& entry, const dt_value_entry* fileEntry,
                          bool serviceInfo);
    // A service-information row for a value only the file holds.
    void ListFileOnlyValue(CDataModelToHMI& file, const dt_value_entry& entry);
    // The text of the file's value as the current data shows it.
    std::string FormatFileValue(const dt_parameter_info& descriptor, const std::string& documentPath,
                                const dt_value_entry& entry, const dt_parameter_info* fileDescriptor) const;

    CDataModelToHMI& m_Current;
    std::vector<dt_compare_row> m_Rows;
    std::vector<dt_value_entry> m_Pending;
};
