#pragma once

// What the device tree, the value lists and their prints need of the application: the loaded
// model, the connection and refresh state, the device values, the service information and the
// texts that head a print. The application implements it and hands it to the windows at start-up;
// tests hand in a fake. Every call comes from the user-interface thread.

#include "datamodel/DataModelTypes.h"

#include <string>
#include <vector>

class CDataModelToHMI;

class CViewHost
{
public:
    virtual ~CViewHost() = default;

    // The current device model; null when none is loaded.
    virtual CDataModelToHMI* GetModel() const = 0;
    virtual bool IsConnected() const = 0;
    virtual bool IsAutoRefreshEnabled() const = 0;
    // The product line of the current device ("ZU_Line_V2", ...).
    virtual std::string GetProductLine() const = 0;

    // The read of device values is a device operation of its own: it begins only when no other
    // device operation waits (false then), and while it waits nothing closes the document, opens
    // another or disconnects.
    virtual bool BeginDeviceRead() = 0;
    virtual void EndDeviceRead() = 0;
    // One device call for every key (values keys without the model's root); one text per key in
    // key order, "?" for each when the device could not be read (false then). A full read (every
    // row of a list) waits as long as a bulk call.
    virtual bool ReadDeviceValues(const std::vector<std::string>& keys, std::vector<std::string>& values,
                                  bool full) = 0;

    // Makes sure a connection exists, asking to connect as the reconnect command does; false when
    // the user declined or it failed (the connection shows its own messages).
    virtual bool ProceedConnection() = 0;

    // The name of the single-line page of the parameter data; false without one.
    virtual bool GetSinglelinePageName(std::string& name) = 0;

    // ---- Service information (empty texts while its mode is off) ----
    virtual bool IsServiceInfoMode() const = 0;
    virtual std::string GetListItemInfo(const dt_parameter_info& descriptor) const = 0;
    virtual std::string GetTreeItemInfo(const std::string& path) const = 0;
    // The service information of a list's selected row (with the list's rows, the path text of its
    // node and the adaptive set of the clicked column) to the clipboard; false while its mode is off.
    virtual bool CopyParameterInfo(const std::vector<dt_parameter_info>& rows,
                                   const std::string& treePathText, const dt_parameter_info& selected,
                                   int adaptiveSet) = 0;

    // ---- What heads a print ----
    virtual std::string GetApplicationName() const = 0;
    // "<type code>, <version> (<origin>)" of the loaded data.
    virtual std::string GetDeviceDescription() const = 0;
    virtual bool HasImplausibleValues() const = 0;
    // The name of the open parameter file; empty when none.
    virtual std::string GetParameterFileName() const = 0;

protected:
    CViewHost() = default;
    CViewHost(const CViewHost&) = default;
    CViewHost& operator=(const CViewHost&) = default;
};
