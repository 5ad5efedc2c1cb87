#pragma once

// A value list of a recorder node hands its filling, its menu and its row actions to a delegate of
// the recorder's kind: the recorder lists, which read the device's records into the owner list's
// rows. The list creates one delegate per kind through the factory it is given and keeps it while
// it lives; without a factory, or for a kind the factory does not make, the list stays empty and
// the recorder commands do nothing.

#include "views/CDeviceDataTreeRules.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class CDeviceDataList;

enum class RecorderKind
{
    disturbance,
    event,
    fault,
    start,
    trend,
    statistic,
    system,
    security,
};

// The recorder kind of a node mode; false for a mode that is none.
bool RecorderKindOfMode(std::string_view mode, RecorderKind& kind);

class CRecorderListDelegate
{
public:
    virtual ~CRecorderListDelegate() = default;

    // Sets up the recorder's columns in the owner list.
    virtual void InitColumns(CDeviceDataList& owner) = 0;
    // Reads the records from the device and fills the owner's rows again.
    virtual void FillRecords(CDeviceDataList& owner) = 0;
    // The items of the recorder's menu for a row (-1 for none).
    virtual std::vector<dt_menu_item> GetContextMenu(CDeviceDataList& owner, int row) = 0;
    // The action of a double click or Enter on a row.
    virtual void OnDefaultAction(CDeviceDataList& owner, int row) = 0;
    // A command of the recorder's menus and toolbar on a row (-1 for none); false when the command
    // is not the recorder's.
    virtual bool ExecuteCommand(CDeviceDataList& owner, std::uint32_t id, int row) = 0;
    // Whether a message category (commands 32958 to 32960) is shown; the system and security
    // recorders only.
    virtual bool IsCategoryShown(std::uint32_t /*id*/) const { return false; }

protected:
    CRecorderListDelegate() = default;
    CRecorderListDelegate(const CRecorderListDelegate&) = default;
    CRecorderListDelegate& operator=(const CRecorderListDelegate&) = default;
};

class CRecorderDelegateFactory
{
public:
    virtual ~CRecorderDelegateFactory() = default;
    // The delegate of a kind; null for a kind without one.
    virtual std::unique_ptr<CRecorderListDelegate> CreateDelegate(RecorderKind kind) = 0;

protected:
    CRecorderDelegateFactory() = default;
    CRecorderDelegateFactory(const CRecorderDelegateFactory&) = default;
    CRecorderDelegateFactory& operator=(const CRecorderDelegateFactory&) = default;
};
