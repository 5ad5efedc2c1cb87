#pragma once

// The workstation's serial (COM) ports under the names the programs know them by. Each port keeps
// a "COMn" name and is mapped to a device path:
// - by default every serial device under /sys/class/tty that has hardware behind it: ttyS<k> is
//   COM<k+1>, ttyUSB<k> COM<k+33>, ttyACM<k> COM<k+65>, any other (ttyAMA, ttyXRUSB, ...) COM<k+97>
//   in name order; a USB device's friendly name is its product text, as the system's device list
//   shows it;
// - a binding names any COMn for any device path, such as a pseudo-terminal: the bindings of the
//   user settings (SetComPortBindings) and of the environment variable QUARROW_COM_PORTS
//   ("COM5=/dev/pts/3;COM6=/dev/ttyUSB1"), which wins for the same name. A bound port is listed
//   while its path exists, and its device no longer appears under its default name.
// QUARROW_TTY_CLASS_FOLDER replaces /sys/class/tty, so that a test can lay out devices of its own.
//
// Every function may be called from any thread; an enumeration is a snapshot.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct dt_com_port
{
    std::string portName;     // "COM3"
    std::string friendlyName; // "Kestrion USB", "Communications Port (COM1)"
    std::string devicePath;   // "/dev/ttyUSB0"
    std::string usbVendorId;  // four hex digits of a USB device, else empty
    std::string usbProductId;
};

class ComPortInfo
{
public:
    static constexpr const char* BINDINGS_VARIABLE = "QUARROW_COM_PORTS";
    static constexpr const char* CLASS_FOLDER_VARIABLE = "QUARROW_TTY_CLASS_FOLDER";

    // Lists the ports once more; the result replaces the previous one.
    void enumeratePorts();
    int getNoOfPorts() const { return static_cast<int>(m_Ports.size()); }
    // The port at the index of the last enumeration; the third text is its device path. False for an
    // index outside the list (the outputs are left alone).
    bool getPortInfo(int index, std::string& portName, std::string& friendlyName,
                     std::string& devicePath) const;
    const std::vector<dt_com_port>& GetPorts() const { return m_Ports; }

    // The port of that name in the last enumeration, compared exactly; null when none.
    const dt_com_port* FindPort(const std::string& portName) const;

private:
    std::vector<dt_com_port> m_Ports;
};

// The bindings of the user settings (COMn -> device path), in force for the whole process.
void SetComPortBindings(std::map<std::string, std::string> bindings);
// The bindings in force: those of the settings with the environment's over them.
std::map<std::string, std::string> GetComPortBindings();
// The device path of a port name as an enumeration now finds it; empty when there is no such port.
std::string GetComPortDevicePath(const std::string& portName);

// The library's flat form over one process-wide enumeration.
void forceReinitOfPorts();
int getNoOfCOMPorts();
bool getCOMPortInfo(int index, std::string& portName, std::string& friendlyName, std::string& third);
