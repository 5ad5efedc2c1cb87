#pragma once

// The records the connection steps share with the application: which of the two devices of a
// routing relay was chosen in this connection, and the entries of a device choice.

#include <string>

namespace DeviceCommunicationUty
{

// Held by the application; reset by every disconnect and by a connect that finds the secure link
// still up.
struct ConnectedDeviceSelection
{
    bool m_bRemote = false; // the routed (remote) device was chosen
    bool m_bChosen = false; // the user has chosen in this connection
    // " (Remote Device)" when the remote device was chosen, else empty: titles and captions show it.
    std::string m_strStatus;
};

// A display text and a narrow key (the key picks a device picture, or is empty).
struct LabelKeyPair
{
    std::string label;
    std::string key;
};

} // namespace DeviceCommunicationUty
