/*
 * Answers the device selection without a window by accepting the list's initial selection and
 * returning the index the list then holds.
 */
#include "app/CMainFrameHooks.h"

#include "connection/CSelectConnectedDeviceList.h"
#include "platform/Log.h"

int CMainFrameHooks::SelectConnectedDevice(DeviceCommunicationUty::CSelectConnectedDeviceList& list)
{
    const int selection = list.GetInitialSelection();
    list.Accept(selection);
    if (selection >= 0)
    {
        LOG_INFO_(this) << "Connected device chosen without a window: " << list.GetEntries()[0].label;
    }
    return list.selectedIndex;
}
