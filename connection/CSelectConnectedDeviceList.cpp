/*
 * Derives what a device choice shows from the mode, the transfer kind and the entries added so
 * far. GetItems builds a fresh list on each call, while GetPictureId and Accept both let
 * IsOkEnabled decide whether an index is usable before they act on it. The lasting result is
 * selectedIndex, which Accept leaves alone when the index is refused.
 */
#include "connection/CSelectConnectedDeviceList.h"

#include "platform/Resources.h"
#include "platform/StringIds.h"

namespace DeviceCommunicationUty
{

std::vector<CSelectConnectedDeviceList::dt_item> CSelectConnectedDeviceList::GetItems() const
{
    // The offset picks a pair in IMAGES and the remote entry takes the second of the pair: kind 2
    // with the second entry in mode 1 gives position 5, icon 531.
    const int offset = m_TransferKind == 1 ? 2 : m_TransferKind == 2 ? 4 : 0;
    const std::uint32_t command = m_TransferKind == 1   ? IDS_CMD_TRANSFER_ALL_PARAMETERS
                                  : m_TransferKind == 2 ? IDS_CMD_TRANSFER_MODIFIED_PARAMETERS
                                                        : IDS_CMD_RECEIVE_FROM_DEVICE;
    const std::string text = LoadString(command);
    const std::size_t lineBreak = text.find('\n');
    std::vector<dt_item> items;
    for (std::size_t i = 0; i < m_Entries.size(); ++i)
    {
        dt_item item;
        item.label = m_Entries[i].label;
        const bool remote = m_Mode == MODE_LOCAL_OR_REMOTE && i == 1;
        item.imagePosition = offset + (remote ? 1 : 0);
        item.icon = IMAGES[item.imagePosition];
        item.tooltipCommand = command;
        // Without a line break, npos makes substr take the whole text as the description, and the
        // title stays empty.
        item.tooltipDescription = text.substr(0, lineBreak);
        item.tooltipTitle = lineBreak == std::string::npos ? std::string() : text.substr(lineBreak + 1);
        items.push_back(std::move(item));
    }
    return items;
}

bool CSelectConnectedDeviceList::IsOkEnabled(int selection) const
{
    return selection >= 0 && static_cast<std::size_t>(selection) < m_Entries.size();
}

std::uint32_t CSelectConnectedDeviceList::GetPictureId(
    int selection, const std::function<std::uint32_t(const std::string&)>& devicePicture) const
{
    if (!IsOkEnabled(selection))
        return 0;
    if (m_Mode == MODE_LOCAL_OR_REMOTE)
        return selection == 0 ? BITMAP_LOCAL_DEVICE : selection == 1 ? BITMAP_REMOTE_DEVICE : 0;
    // Calling an empty std::function throws, so a caller without a picture source gets 0 instead.
    if (m_Mode == MODE_BUS_SCAN && devicePicture)
        return devicePicture(m_Entries[static_cast<std::size_t>(selection)].key);
    return 0;
}

void CSelectConnectedDeviceList::Accept(int selection)
{
    if (IsOkEnabled(selection))
        selectedIndex = selection;
}

} // namespace DeviceCommunicationUty
