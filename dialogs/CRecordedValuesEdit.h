#pragma once

// The device configuration dialog and the project engineering dialog without their windows: both
// show a value list whose values are recorded when it is first filled, let the user edit them in
// the model, and on Apply either keep the edits (and rebuild what depends on them) or put the
// recorded values back; Cancel puts them back (or, for a new file, drops the new data).
// FitToList sizes the project engineering dialog to its list, ProjectPopupMenu gives its context
// menu.

#include "dialogs/CNewFileHost.h"
#include "views/CDeviceDataTreeRules.h"

#include <string>
#include <vector>

// The value list as these dialogs see it: whether an edit changed a recorded value, whether a
// single-line page edit was confirmed, and writing the recorded values back.
class CRecordedValueList
{
public:
    virtual ~CRecordedValueList() = default;
    virtual bool HasChangedRecordedValues() const = 0;
    virtual bool IsFileValueConfirmed() const = 0;
    virtual void RestoreRecordedValues() = 0;

protected:
    CRecordedValueList() = default;
    CRecordedValueList(const CRecordedValueList&) = default;
    CRecordedValueList& operator=(const CRecordedValueList&) = default;
};

// The place of the project engineering dialog's list and buttons, in pixels.
struct dt_fit_layout
{
    int dialogWidth = 0;
    int dialogHeight = 0;
    int listWidth = 0;
    int listHeight = 0;
    int buttonX = 0;
};

class CRecordedValuesEdit
{
public:
    enum class Mode
    {
        newFile,
        modify,
        projectEngineering,
    };
    enum class Result
    {
        stay, // the dialog stays open
        ok,
        cancel,
    };

    CRecordedValuesEdit(Mode mode, CNewFileHost& host, CRecordedValueList& list)
        : m_Mode(mode), m_Host(host), m_List(list)
    {
    }

    Mode GetMode() const { return m_Mode; }
    // Records the type code the dialog opens with (modify mode).
    void Open();
    // Data received from a device cannot be configured.
    bool IsEditable() const;
    // Apply of the configuration dialog for the type code shown now.
    bool IsApplyEnabled(const std::string& typeCode) const;
    // Apply of the project engineering dialog after an edit.
    bool IsProjectApplyEnabled() const { return m_List.HasChangedRecordedValues(); }
    // After a project engineering edit: a confirmed single-line page edit applies at once.
    bool ShouldApplyAtOnce() const { return m_List.IsFileValueConfirmed(); }

    Result Apply();
    Result Cancel();
    // Dependencies, documents closed, tree rebuilt, implausible values searched.
    void CompleteConfiguration();

    // The dialog sized to the list's view (w, h, beyond 16 bits as they come) on a screen of that
    // height with the scroll bar sizes; the list at most 70 % of the screen.
    static dt_fit_layout FitToList(long long viewWidth, long long viewHeight, int screenHeight,
                                   int verticalScrollWidth, int verticalScrollHeight);
    // The project engineering dialog's context menu for a row of that name (empty without a
    // selected row): edit or show it (the default), print, and copying the service information
    // in service-information mode. A row is editable when its mode is "edit" and its view is not
    // "disable".
    static std::vector<dt_menu_item> ProjectPopupMenu(const std::string& name, bool editable,
                                                      bool serviceInfo);

private:
    // Writes the recorded values back; the configuration is completed when the model had
    // implausible values.
    void PutBack();

    Mode m_Mode;
    CNewFileHost& m_Host;
    CRecordedValueList& m_List;
    std::string m_InitialTypeCode;
};
