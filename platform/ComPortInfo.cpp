/*
 * Lists the serial ports under COM names: it scans the tty class folder, gives the devices default
 * numbers, lays the configured bindings over them and sorts by number. Bindings come from
 * SetComPortBindings and from an environment variable, whose entries win. enumeratePorts fills one
 * object's list, which getPortInfo and FindPort then read. The free functions for count and port
 * info read a shared list that changes only when forceReinitOfPorts replaces it, while
 * GetComPortDevicePath scans afresh.
 */
#include "platform/ComPortInfo.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <system_error>

namespace
{

// Guards both variables below. It is not recursive, so no function may call GetComPortBindings or
// enumeratePorts while holding it.
std::mutex g_Mutex;
std::map<std::string, std::string> g_SettingBindings;
ComPortInfo g_SharedPorts;

// The device families and the first COM number each starts at.
struct dt_family
{
    const char* prefix;
    int firstNumber;
};
// The device's own number is added to the first one: ttyS0 becomes COM1, ttyUSB2 COM35, ttyACM0
// COM65.
constexpr dt_family FAMILIES[] = {{"ttyS", 1}, {"ttyUSB", 33}, {"ttyACM", 65}};
constexpr int OTHER_FIRST_NUMBER = 97;

// A file that is missing or unreadable gives an empty text, not an error.
std::string ReadFirstLine(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line;
}

// The trailing decimal number of a device name ("ttyUSB12" -> 12); -1 without one.
int TrailingNumber(const std::string& name)
{
    std::size_t start = name.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(name[start - 1])) != 0)
        --start;
    // More than six digits also count as no number, which keeps atoi within its range.
    if (start == name.size() || name.size() - start > 6)
        return -1;
    return std::atoi(name.c_str() + start);
}

// The number of "COMn"; 0 for any other text.
int ComNumber(const std::string& name)
{
    // Allows one to six digits. "COM0" yields 0 as well and is thus treated as no COM name.
    if (name.size() < 4 || name.compare(0, 3, "COM") != 0 || name.size() > 9)
        return 0;
    for (std::size_t i = 3; i < name.size(); ++i)
        if (std::isdigit(static_cast<unsigned char>(name[i])) == 0)
            return 0;
    return std::atoi(name.c_str() + 3);
}

std::filesystem::path ClassFolder()
{
    const char* folder = std::getenv(ComPortInfo::CLASS_FOLDER_VARIABLE);
    return folder != nullptr && *folder != '\0' ? std::filesystem::path(folder)
                                                : std::filesystem::path("/sys/class/tty");
}

// The USB device above a tty's device folder: the nearest folder up that names a vendor.
void ReadUsbIdentity(const std::filesystem::path& deviceFolder, dt_com_port& port)
{
    // Resolves the links first, so that going up by parent_path follows the real device tree and
    // not the class folder.
    std::error_code error;
    std::filesystem::path folder = std::filesystem::canonical(deviceFolder, error);
    if (error)
        return;
    // Looks at five folders at most, the device's own included; when none names a vendor, the port
    // keeps the friendly name its caller gave it.
    for (int level = 0; level < 5 && !folder.empty() && folder != folder.root_path(); ++level)
    {
        if (std::filesystem::exists(folder / "idVendor", error))
        {
            port.usbVendorId = ReadFirstLine(folder / "idVendor");
            port.usbProductId = ReadFirstLine(folder / "idProduct");
            const std::string product = ReadFirstLine(folder / "product");
            port.friendlyName = !product.empty() ? product : "USB Serial Port (" + port.portName + ")";
            return;
        }
        folder = folder.parent_path();
    }
}

// Whether the tty has real hardware: it has a device, and a legacy UART placeholder reports a type.
bool HasHardware(const std::filesystem::path& tty, const std::string& name)
{
    std::error_code error;
    if (!std::filesystem::exists(tty / "device", error))
        return false;
    // A ttyS entry can exist without a chip behind it; its type then reads 0.
    if (name.rfind("ttyS", 0) == 0 && std::filesystem::exists(tty / "type", error))
        return ReadFirstLine(tty / "type") != "0";
    return true;
}

// The serial devices of the class folder by device name, with their default COM names.
std::vector<std::pair<std::string, dt_com_port>> DefaultPorts()
{
    std::vector<std::pair<std::string, dt_com_port>> found;
    std::vector<std::string> others;
    const std::filesystem::path classFolder = ClassFolder();
    std::error_code error;
    // The error-code forms do not throw: a missing class folder gives an empty list, and an error
    // on the way ends the scan with what was found so far.
    for (std::filesystem::directory_iterator it(classFolder, error), end; !error && it != end;
         it.increment(error))
    {
        const std::string name = it->path().filename().string();
        if (name.rfind("tty", 0) != 0 || !HasHardware(it->path(), name))
            continue;
        const int number = TrailingNumber(name);
        if (number < 0)
            continue;
        int comNumber = 0;
        // A digit must follow the prefix directly, so ttySAC0 does not pass for a ttyS device and
        // goes to the others.
        for (const dt_family& family : FAMILIES)
            if (name.compare(0, std::string(family.prefix).size(), family.prefix) == 0 &&
                name.size() > std::string(family.prefix).size() &&
                std::isdigit(static_cast<unsigned char>(name[std::string(family.prefix).size()])) != 0)
                comNumber = family.firstNumber + number;
        if (comNumber == 0)
        {
            others.push_back(name);
            continue;
        }
        dt_com_port port;
        port.portName = "COM" + std::to_string(comNumber);
        port.devicePath = "/dev/" + name;
        port.friendlyName = "Communications Port (" + port.portName + ")";
        ReadUsbIdentity(it->path() / "device", port);
        found.emplace_back(name, std::move(port));
    }
    // The folder's order is not fixed; sorting makes the numbers from 97 on depend only on which
    // devices are present. The order is by text, so a name ending in 10 comes before one ending in
    // 2.
    std::sort(others.begin(), others.end());
    int next = OTHER_FIRST_NUMBER;
    for (const std::string& name : others)
    {
        dt_com_port port;
        port.portName = "COM" + std::to_string(next++);
        port.devicePath = "/dev/" + name;
        port.friendlyName = "Serial Port (" + port.portName + ")";
        ReadUsbIdentity(classFolder / name / "device", port);
        found.emplace_back(name, std::move(port));
    }
    return found;
}

// "COM5=/dev/pts/3;COM6=/dev/ttyUSB1"; entries that name no COM port are ignored.
void ParseBindings(const char* text, std::map<std::string, std::string>& bindings)
{
    if (text == nullptr)
        return;
    const std::string all(text);
    std::size_t start = 0;
    // A start equal to the size yields one last empty item, which is ignored; the next start lies
    // past the end and stops the loop.
    while (start <= all.size())
    {
        std::size_t end = all.find(';', start);
        if (end == std::string::npos)
            end = all.size();
        const std::string item = all.substr(start, end - start);
        const std::size_t equals = item.find('=');
        // Splits at the first equals sign, so a path may contain more of them.
        // "COM5=/dev/pts/3;COM6=" binds only COM5, as COM6 has no path.
        if (equals != std::string::npos && ComNumber(item.substr(0, equals)) > 0 && equals + 1 < item.size())
            bindings[item.substr(0, equals)] = item.substr(equals + 1);
        start = end + 1;
    }
}

} // namespace

void SetComPortBindings(std::map<std::string, std::string> bindings)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_SettingBindings = std::move(bindings);
}

std::map<std::string, std::string> GetComPortBindings()
{
    std::map<std::string, std::string> bindings;
    {
        std::lock_guard<std::mutex> lock(g_Mutex);
        for (const auto& [name, path] : g_SettingBindings)
            if (ComNumber(name) > 0 && !path.empty())
                bindings[name] = path;
    }
    // Parsed last, so an entry of the environment replaces a setting for the same COM name.
    ParseBindings(std::getenv(ComPortInfo::BINDINGS_VARIABLE), bindings);
    return bindings;
}

void ComPortInfo::enumeratePorts()
{
    std::vector<std::pair<std::string, dt_com_port>> defaults = DefaultPorts();
    const std::map<std::string, std::string> bindings = GetComPortBindings();
    std::vector<dt_com_port> ports;
    std::error_code error;
    for (const auto& [name, path] : bindings)
    {
        // A binding whose device is not there at the moment gives no port.
        if (!std::filesystem::exists(path, error))
            continue;
        dt_com_port port;
        port.portName = name;
        port.devicePath = path;
        port.friendlyName = "Serial Port (" + name + ")";
        // A bound system device keeps what the system says about it.
        const std::filesystem::path real = std::filesystem::canonical(path, error);
        // Compares resolved paths, so a binding to a link finds the system device it leads to.
        for (auto it = defaults.begin(); !error && it != defaults.end(); ++it)
        {
            std::error_code other;
            if (std::filesystem::canonical(it->second.devicePath, other) == real && !other)
            {
                if (it->second.usbVendorId.empty())
                    port.friendlyName = "Communications Port (" + name + ")";
                else
                {
                    port.friendlyName = it->second.friendlyName;
                    port.usbVendorId = it->second.usbVendorId;
                    port.usbProductId = it->second.usbProductId;
                }
                // Removed so that the device is not listed a second time under its default name.
                // The erase invalidates the iterator, so the loop must end here.
                defaults.erase(it);
                break;
            }
        }
        error.clear();
        ports.push_back(std::move(port));
    }
    // A default port gives way when a binding uses its COM name.
    for (auto& [device, port] : defaults)
        if (bindings.count(port.portName) == 0)
            ports.push_back(std::move(port));
    // Sorted by number, because as text COM10 would come before COM9.
    std::sort(ports.begin(), ports.end(),
              [](const dt_com_port& a, const dt_com_port& b)
              { return ComNumber(a.portName) < ComNumber(b.portName); });
    m_Ports = std::move(ports);
}

bool ComPortInfo::getPortInfo(int index, std::string& portName, std::string& friendlyName,
                              std::string& devicePath) const
{
    // On a bad index the output texts stay untouched.
    if (index < 0 || index >= getNoOfPorts())
        return false;
    const dt_com_port& port = m_Ports[static_cast<std::size_t>(index)];
    portName = port.portName;
    friendlyName = port.friendlyName;
    devicePath = port.devicePath;
    return true;
}

// The result points into m_Ports and is valid only until the list is next filled.
const dt_com_port* ComPortInfo::FindPort(const std::string& portName) const
{
    for (const dt_com_port& port : m_Ports)
        if (port.portName == portName)
            return &port;
    return nullptr;
}

// Enumerates on each call, so it sees a device plugged in since the shared list was filled; empty
// when no port has the name.
std::string GetComPortDevicePath(const std::string& portName)
{
    ComPortInfo ports;
    ports.enumeratePorts();
    const dt_com_port* port = ports.FindPort(portName);
    return port != nullptr ? port->devicePath : std::string();
}

void forceReinitOfPorts()
{
    // Enumerated before the lock is taken: enumeratePorts locks the same mutex through
    // GetComPortBindings and would otherwise deadlock.
    ComPortInfo ports;
    ports.enumeratePorts();
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_SharedPorts = std::move(ports);
}

// The lock covers this call alone. The list can be replaced before the next getCOMPortInfo, so
// callers must heed its return value.
int getNoOfCOMPorts()
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    return g_SharedPorts.getNoOfPorts();
}

// The last parameter receives the device path.
bool getCOMPortInfo(int index, std::string& portName, std::string& friendlyName, std::string& third)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    return g_SharedPorts.getPortInfo(index, portName, friendlyName, third);
}
