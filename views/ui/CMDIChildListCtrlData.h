#pragma once

// The frame of a value-list window. Its icon is the node's, its toolbar the one of the node's kind:
// the recorder's commands, the message filters, the logic, IEC 61850 and SCADA commands, or
// "Modify Parameters" and the print with the diagram window the node's data can show. The list's
// commands go to the list of the view, the diagram commands open or activate the diagram window of
// the frame's node, the help buttons open the help at their topic.

#include "views/CListFrameRules.h"
#include "views/ui/CMDIChildFrame.h"

#include <string>

class CViewListCtrlData;

class CMDIChildListCtrlData : public CMDIChildFrame
{
public:
    // The frame of the node the device tree is opening.
    explicit CMDIChildListCtrlData(CDocumentTemplates& templates);

    const std::string& GetStyle() const { return m_strStyle; }
    std::uint32_t GetToolbarId() const { return m_nToolbar; }
    CViewListCtrlData* GetListView() const;

    void OnCommand(std::uint32_t id) override;
    void UpdateCommands() override;

private:
    void ShowNotAvailable(std::uint32_t id) const;

    std::string m_strStyle;
    std::uint32_t m_nToolbar = ListToolbar::OTHER;
};
