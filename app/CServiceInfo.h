#pragma once

// The service-information mode: the plain-text reports a service engineer copies to the clipboard
// (what is loaded and connected, what changed, everything the model says of the selected
// parameter, and the parameter-list-file lines that would set the values again), the tooltips that
// show the model paths behind what is displayed, and the trace console's header.
//
// The reports are built from the model and from what the application tells of itself
// (dt_service_context); report lines end with CR LF, tooltips use line feeds alone.

#include "datamodel/DataModelTypes.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CDataModelToHMI;

// What the reports say of the application at the moment of the request.
struct dt_service_context
{
    const CDataModelToHMI* model = nullptr; // null when no model is loaded
    std::string creatorInfo;                // application name and file version
    std::string deviceModelPath;
    std::string parameterFilePath;
    bool parameterFileIsContainer = false; // the file carries its own model
    int dataOrigin = 0;                    // 1: received from the device
    std::string deviceSerialNumber;
};

// One row of the event recorder list: record, fault and grid-fault number, module id, a text the
// report does not read, state id, another text it does not read, state info, raw event time.
using dt_event_record_texts = std::array<std::string, 9>;

class CServiceInfo
{
public:
    bool IsEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }
    bool IsTraceConsoleSetUp() const { return m_TraceConsole; }

    // Opens the trace console once (the log's standard-output sink) and writes the header into the
    // log, again on every call.
    void CreateTraceConsoleWindow(const dt_service_context& context);

    std::string GetCommonInfo(const dt_service_context& context) const;

    // The report of the device tree, for the selected item's model path (null: an item without one).
    std::string GetTreeReport(const dt_service_context& context, const std::string* itemPath) const;
    // The report of a value list: its rows, the device-tree path text of its item, the selected row
    // and the adaptive set of the clicked column.
    std::string GetParameterReport(const dt_service_context& context,
                                   const std::vector<dt_parameter_info>& rows, std::string_view treePathText,
                                   const dt_parameter_info& selected, int adaptiveSet) const;
    // The report of an event; resolve gives the model path of a module or state id (empty when the
    // id names no node of the model).
    std::string GetEventReport(const dt_service_context& context, const dt_event_record_texts& event,
                               const std::function<std::string(std::string_view id)>& resolve) const;

    // The three copy commands: nothing and false while the mode is off.
    bool CopyServiceInfoToClipboard(const dt_service_context& context, const std::string* itemPath) const;
    bool GetSelectedParameterInfo(const dt_service_context& context,
                                  const std::vector<dt_parameter_info>& rows, std::string_view treePathText,
                                  const dt_parameter_info& selected, int adaptiveSet) const;
    bool GetEventRecorderInfo(const dt_service_context& context, const dt_event_record_texts& event,
                              const std::function<std::string(std::string_view id)>& resolve) const;

    // Tooltips; empty while the mode is off.
    std::string GetListItemInfo(const dt_parameter_info& descriptor) const;
    std::string GetConvertInfoItem(const dt_value_entry& entry) const;
    std::string GetValuePathInfo(std::string_view path, std::string_view value) const;
    std::string GetTreeItemInfo(const CDataModelToHMI* model, const std::string* itemPath) const;

    // The list-file lines of one parameter: a comment with its display name, value and unit, and
    // the line "path value set [adaptive set]" that sets it again.
    static std::string ListFileEntry(const CDataModelToHMI* model, const dt_parameter_info& descriptor,
                                     int adaptiveSet);

    static bool CopyTextToClipboard(std::string_view text);

private:
    bool m_Enabled = false;
    bool m_TraceConsole = false;
};
