#pragma once

// What the table of all statistic summaries shows: one row per statistic record of the owner list
// (its date, then its summary values), one column per value the model knows, made when the value
// is first met, so that every value stands under its own name whichever record brought it and
// whether an earlier summary could be read. Rows whose summary could not be read keep their date.

#include "datamodel/dt_print_data.h"

#include <map>
#include <string>
#include <vector>

class CDeviceDataList;
class CRecorderHost;
class CRecorderListCtrl;

class CDynamicColumnsTable
{
public:
    CDynamicColumnsTable(CRecorderHost& host, CDeviceDataList& owner, CRecorderListCtrl& list);

    // Reads the summaries when connected; the caption is set only then.
    void FillSummaryTable();

    const std::vector<std::string>& GetColumnTitles() const { return m_Titles; }
    // Each row has as many cells as there are columns.
    const std::vector<std::vector<std::string>>& GetRows() const { return m_Rows; }
    const std::string& GetCaption() const { return m_strCaption; }
    bool CanPrint() const { return !m_Rows.empty(); }

    std::vector<dt_print_data> GetPrintLines(const std::string& treePathText,
                                             const std::string& caption) const;

private:
    CRecorderHost& m_Host;
    CDeviceDataList& m_Owner;
    CRecorderListCtrl& m_List;
    std::vector<std::string> m_Titles;
    std::vector<std::vector<std::string>> m_Rows;
    // The column of each value's model path.
    std::map<std::string, std::size_t> m_ColumnOfPath;
    std::string m_strCaption;
};
