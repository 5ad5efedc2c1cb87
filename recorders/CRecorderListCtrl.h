#pragma once

// What the seven recorder lists share: they are the recorder delegates of a value list (the owner
// list, which they never own), lay out its columns once the device is connected, fill its rows from
// the device, keep their own copy of what every row shows, build the row's menu from a table, show
// the device's clock in the owner's toolbar, and ask, check access and hold the refresh mark around
// every receive and delete. A row without a record (a separator, no selection, a record gone with a
// failed read) starts nothing.

#include "recorders/CRecorderHost.h"
#include "views/CDeviceDataList.h"
#include "views/CRecorderListDelegate.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// What the detail dialogs read of the record behind a row.
struct dt_recorder_row
{
    std::string recordNumber;
    std::string time;     // as the device sent it
    std::string timeText; // as the list shows it
};

// One entry of a recorder menu: a command and its text; id 0 is a separator. rowText is the
// string whose "%s" takes the row's record number (or date) when the row has a record; a row-bound
// command is disabled on a row without one.
struct dt_recorder_menu_entry
{
    std::uint32_t id = 0;
    const char* text = "";
    std::uint32_t rowText = 0;
    bool isDefault = false;
    bool rowBound = false;
};

// The rows' records, in row order; null for a row without one (a separator). The owner's rows are
// this list's only while their number is the one it filled: the owner may remove them all.
template <class Record> class CRowRecords
{
public:
    const Record* Get(const CDeviceDataList& owner, int row) const;
    std::size_t Size() const { return m_Rows.size(); }
    void Clear() { m_Rows.clear(); }
    void PushBack(std::shared_ptr<const Record> record) { m_Rows.push_back(std::move(record)); }
    // A block of rows above the others.
    void InsertFront(const std::vector<std::shared_ptr<const Record>>& block)
    {
        m_Rows.insert(m_Rows.begin(), block.begin(), block.end());
    }
    void PopBack(std::size_t count)
    {
        m_Rows.erase(m_Rows.end() - static_cast<std::ptrdiff_t>(count), m_Rows.end());
    }
    // The owner's rows anew, one a record: cells(record) gives its cell texts, none for a record
    // that gets no row. The window is told once.
    template <class Cells> void Replace(CDeviceDataList& owner, std::vector<Record>& records, Cells cells)
    {
        owner.DeleteAllRows();
        Clear();
        for (Record& record : records)
        {
            const std::vector<std::string> texts = cells(record);
            if (texts.empty())
                continue;
            const int row = owner.InsertRow(owner.GetRowCount(), texts[0], -1);
            for (std::size_t column = 1; column < texts.size(); ++column)
                owner.SetCellText(row, static_cast<int>(column), texts[column]);
            PushBack(std::make_shared<const Record>(std::move(record)));
        }
        owner.NotifyRowsChanged();
    }

private:
    std::deque<std::shared_ptr<const Record>> m_Rows;
};

class CRecorderListCtrl : public CRecorderListDelegate
{
public:
    CRecorderListCtrl(CRecorderHost& host, CRecorderDialogs* dialogs);

    // ---- CRecorderListDelegate ----
    void InitColumns(CDeviceDataList& owner) override;
    std::vector<dt_menu_item> GetContextMenu(CDeviceDataList& owner, int row) override;

    CRecorderHost& GetHost() const { return m_Host; }
    // The owner list the columns were made in; null before.
    CDeviceDataList* GetOwner() const { return m_pOwner; }
    bool HasColumns() const { return m_bColumns; }
    // The record behind a row; false for a row without one.
    virtual bool GetRowRecord(const CDeviceDataList& owner, int row, dt_recorder_row& record) const = 0;

    // "%s:    %s" of a label and a value; both empty when the device's clock could not be read.
    static std::string DeviceTimeText(std::string_view label, std::string_view value);

protected:
    // The columns of the list; called once, by the first InitColumns or fill that finds the device
    // connected (the start list: the first InitColumns in any case).
    virtual void AddColumns(CDeviceDataList& owner) = 0;
    // Whether the columns are laid out also without a connection.
    virtual bool ColumnsOffline() const { return false; }
    // The menu of the list and the command that is its default.
    virtual std::vector<dt_recorder_menu_entry> GetMenu() const = 0;
    // The text that names a row in the menu (its record number); empty without a record.
    virtual std::string GetMenuRowText(const CDeviceDataList& owner, int row) const;

    // The start of every fill: false when not connected; the columns when they are still missing.
    bool BeginFill(CDeviceDataList& owner);
    // Writes the device's clock (or on "ZU Line (V2)" its runtime, where allowed) into the button.
    void UpdateDeviceTime(CDeviceDataList& owner, std::uint32_t button, bool runtimeOnZuLine);
    // A question with Yes and No; true for Yes.
    static bool AskYes(const std::string& text, bool questionIcon);
    // The access of a category's entry before a delete.
    bool AccessGranted(const std::string& category);
    // The owner's row selected again when it still exists.
    static void Reselect(CDeviceDataList& owner, int row);

    CRecorderDialogs* GetDialogs() const { return m_pDialogs; }

private:
    CRecorderHost& m_Host;
    CRecorderDialogs* m_pDialogs;
    CDeviceDataList* m_pOwner = nullptr;
    bool m_bColumns = false;
};

// The refresh mark held for one operation; the mark it found is left as it was, so that an
// operation inside another (a receive from an open detail dialog) does not clear the outer one.
class CRefreshBracket
{
public:
    explicit CRefreshBracket(CRecorderHost& host) : m_Host(host), m_bWasSet(host.BeginRefresh()) {}
    ~CRefreshBracket()
    {
        if (!m_bWasSet)
            m_Host.EndRefresh();
    }
    CRefreshBracket(const CRefreshBracket&) = delete;
    CRefreshBracket& operator=(const CRefreshBracket&) = delete;

private:
    CRecorderHost& m_Host;
    bool m_bWasSet;
};

// The wait cursor until the scope ends or End is called.
class CRecorderWait
{
public:
    explicit CRecorderWait(CRecorderHost& host) : m_Host(host) { m_Host.BeginWait(); }
    ~CRecorderWait() { End(); }
    CRecorderWait(const CRecorderWait&) = delete;
    CRecorderWait& operator=(const CRecorderWait&) = delete;
    void End()
    {
        if (m_bActive)
            m_Host.EndWait();
        m_bActive = false;
    }

private:
    CRecorderHost& m_Host;
    bool m_bActive = true;
};

template <class Record> const Record* CRowRecords<Record>::Get(const CDeviceDataList& owner, int row) const
{
    if (row < 0 || static_cast<std::size_t>(owner.GetRowCount()) != m_Rows.size() ||
        static_cast<std::size_t>(row) >= m_Rows.size())
        return nullptr;
    return m_Rows[static_cast<std::size_t>(row)].get();
}
