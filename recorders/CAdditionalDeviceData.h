#pragma once

// What the additional data dialog shows for the selected row of the list that opened it: the
// measured values of a fault record (mode 0), the summary of a motor start record (mode 1) or of a
// statistic record (mode 2), as name, value and unit rows read from the device, with its caption,
// icon, the states of Next, Previous and Print, and its print lines. Next and Previous walk the
// owner's rows; every step reads the device again. Device and model texts stay plain text.

#include "datamodel/DataModelTypes.h"
#include "datamodel/dt_print_data.h"

#include <cstdint>
#include <string>
#include <vector>

class CDeviceData;
class CDeviceDataList;
class CRecorderHost;
namespace RpcServicesFromDevice
{
struct RecorderSummaryEntry;
}
class CRecorderListCtrl;

struct dt_additional_data_row
{
    std::string name;
    std::string value;
    std::string unit;
};

class CAdditionalDeviceData
{
public:
    static constexpr int MODE_FAULT_DETAILS = 0;
    static constexpr int MODE_START_SUMMARY = 1;
    static constexpr int MODE_STATISTIC_SUMMARY = 2;

    CAdditionalDeviceData(CRecorderHost& host, CDeviceDataList& owner, CRecorderListCtrl& list, int mode);

    // "Module . Name" or "Name", "Value", "Unit".
    std::vector<std::string> GetColumnTitles() const;
    // Fills the rows for the owner's selected row.
    void ShowSelectedRecord();
    // The owner row above (Next) or below (Previous) selected, then shown.
    void OnNext();
    void OnPrevious();

    const std::vector<dt_additional_data_row>& GetRows() const { return m_Rows; }
    // Empty until a connected fill set it: the dialog keeps "Additional Data".
    const std::string& GetCaption() const { return m_strCaption; }
    std::uint32_t GetIcon() const { return m_nIcon; }
    bool CanGoNext() const { return m_bNext; }
    bool CanGoPrevious() const { return m_bPrevious; }
    bool CanPrint() const { return !m_Rows.empty(); }
    // A fault record's details could not be read (the dialog that is opening closes again).
    bool HasNoDetails() const { return m_bNoDetails; }
    std::uint32_t GetHelpContext() const;
    int GetMode() const { return m_nMode; }

    // The title line, the column titles and a line per row; title is the owner's tree path text.
    std::vector<dt_print_data> GetPrintLines(const std::string& treePathText,
                                             const std::string& caption) const;

private:
    void ShowFaultDetails(const std::string& recordNumber, const std::string& time);
    void ShowSummary(const std::string& recordNumber);
    // The model's value behind a key or path of the device; false when the model has none.
    bool Resolve(const std::string& key, bool byKey, dt_parameter_info& descriptor) const;

    CRecorderHost& m_Host;
    CDeviceDataList& m_Owner;
    CRecorderListCtrl& m_List;
    const int m_nMode;
    std::string m_strNodePath;
    std::vector<dt_additional_data_row> m_Rows;
    std::string m_strCaption;
    std::uint32_t m_nIcon = 0;
    bool m_bNext = false;
    bool m_bPrevious = false;
    bool m_bNoDetails = false;
};

// The value text of a summary entry: a value that is the key of another value ("$ID<key>") shows
// that value's name (without module name), as a fault's measured values do; else the value.
std::string SummaryValueText(CRecorderHost& host, const CDeviceData& names,
                             const RpcServicesFromDevice::RecorderSummaryEntry& entry);

// What heads a print of a recorder dialog: the path text of the owner's node and the caption.
std::vector<dt_print_data> MakeRecorderPrintLines(const std::string& treePathText, const std::string& caption,
                                                  const std::string& description,
                                                  const std::vector<std::string>& titles,
                                                  const std::vector<std::vector<std::string>>& rows);
