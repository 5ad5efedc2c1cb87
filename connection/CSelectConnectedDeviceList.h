#pragma once

// What the connected-device selection (CDlgSelectConnectedDevice) shows and decides, without a
// window: the entries in the order added, each entry's icon and tooltip by the kind of the last
// parameter transfer, the picture of the selected entry, when OK may be pressed and the help
// topic. Mode 0 lists the devices a bus scan found, mode 1 the local and the routed remote device.
// The dialog delegates to it; an unattended run takes the first entry, the dialog's default.

#include "connection/DeviceCommunicationTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace DeviceCommunicationUty
{

class CSelectConnectedDeviceList
{
public:
    static constexpr int MODE_BUS_SCAN = 0;
    static constexpr int MODE_LOCAL_OR_REMOTE = 1;
    // The image list, positions 0 to 5.
    static constexpr std::uint32_t IMAGES[6] = {528, 529, 532, 533, 530, 531};
    static constexpr std::uint32_t BITMAP_LOCAL_DEVICE = 525;
    static constexpr std::uint32_t BITMAP_REMOTE_DEVICE = 526;
    static constexpr std::uint32_t HELP_BUS_SCAN = 0x2020A;
    static constexpr std::uint32_t HELP_LOCAL_OR_REMOTE = 0x2020B;

    struct dt_item
    {
        std::string label;
        int imagePosition = 0;
        std::uint32_t icon = 0;
        // The command whose string gives the tooltip: its part after the line break is the title,
        // the part before it the description.
        std::uint32_t tooltipCommand = 0;
        std::string tooltipTitle;
        std::string tooltipDescription;
    };

    CSelectConnectedDeviceList(int mode, int transferKind) : m_Mode(mode), m_TransferKind(transferKind) {}

    void AddDevice(const std::string& label, const std::string& key) { m_Entries.push_back({label, key}); }
    const std::vector<LabelKeyPair>& GetEntries() const { return m_Entries; }
    int GetMode() const { return m_Mode; }

    // The list items as the dialog shows them.
    std::vector<dt_item> GetItems() const;
    // The entry selected when the dialog opens: the first, or -1 for an empty list.
    int GetInitialSelection() const { return m_Entries.empty() ? -1 : 0; }
    bool IsOkEnabled(int selection) const;
    // The picture of a selected entry; 0 leaves the picture as it is. Mode 0 asks the device
    // picture of the entry's key.
    std::uint32_t GetPictureId(int selection,
                               const std::function<std::uint32_t(const std::string&)>& devicePicture) const;
    std::uint32_t GetHelpContext() const
    {
        return m_Mode == MODE_BUS_SCAN ? HELP_BUS_SCAN : HELP_LOCAL_OR_REMOTE;
    }

    // OK with the selection (none: -1 keeps selectedIndex as it was).
    void Accept(int selection);
    int selectedIndex = -1;

private:
    int m_Mode;
    int m_TransferKind;
    std::vector<LabelKeyPair> m_Entries;
};

} // namespace DeviceCommunicationUty
