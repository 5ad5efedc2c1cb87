#include "platform/ComPortInfo.h"

#include "PseudoTerminal.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace
{

// A class folder laid out as the kernel lays out /sys/class/tty: a 16550 UART, a placeholder UART
// without hardware, a USB serial adapter of a relay and a virtual console without a device.
class ComPortInfoTest : public TempFolderTest
{
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        const fs::path tty = Path("class_tty");
        const fs::path devices = Path("devices");
        fs::create_directories(devices / "pnp0/00:00");
        fs::create_directories(devices / "serial8250");
        const fs::path usb = devices / "usb1/1-1";
        fs::create_directories(usb / "1-1:1.0/ttyUSB0");
        WriteFile(usb / "idVendor", "1a86\n");
        WriteFile(usb / "idProduct", "7523\n");
        WriteFile(usb / "product", "Kestrion USB\n");
        AddTty(tty / "ttyS0", devices / "pnp0/00:00", "4");
        AddTty(tty / "ttyS1", devices / "serial8250", "0");
        AddTty(tty / "ttyUSB0", usb / "1-1:1.0/ttyUSB0", "");
        fs::create_directories(tty / "tty1");
        m_Environment.Set(ComPortInfo::CLASS_FOLDER_VARIABLE, tty.string());
        m_Environment.Unset(ComPortInfo::BINDINGS_VARIABLE);
        SetComPortBindings({});
    }
    void TearDown() override
    {
        SetComPortBindings({});
        TempFolderTest::TearDown();
    }
    static void AddTty(const fs::path& tty, const fs::path& device, const std::string& type)
    {
        fs::create_directories(tty);
        fs::create_directory_symlink(device, tty / "device");
        if (!type.empty())
            WriteFile(tty / "type", type + "\n");
    }
    static ComPortInfo Enumerated()
    {
        ComPortInfo ports;
        ports.enumeratePorts();
        return ports;
    }

    CScopedEnvironment m_Environment;
};

TEST_F(ComPortInfoTest, SystemDevicesGetStableNamesAndTheUsbProductAsFriendlyName)
{
    const ComPortInfo ports = Enumerated();
    ASSERT_EQ(ports.getNoOfPorts(), 2);
    std::string name, friendly, path;
    ASSERT_TRUE(ports.getPortInfo(0, name, friendly, path));
    EXPECT_EQ(name, "COM1");
    EXPECT_EQ(friendly, "Communications Port (COM1)");
    EXPECT_EQ(path, "/dev/ttyS0");
    ASSERT_TRUE(ports.getPortInfo(1, name, friendly, path));
    EXPECT_EQ(name, "COM33");
    EXPECT_EQ(friendly, "Kestrion USB");
    EXPECT_EQ(path, "/dev/ttyUSB0");
    EXPECT_EQ(ports.GetPorts()[1].usbVendorId, "1a86");
    EXPECT_EQ(ports.GetPorts()[1].usbProductId, "7523");
    EXPECT_FALSE(ports.getPortInfo(2, name, friendly, path));
    EXPECT_FALSE(ports.getPortInfo(-1, name, friendly, path));
    EXPECT_EQ(ports.FindPort("com1"), nullptr) << "names are compared exactly";
}

TEST_F(ComPortInfoTest, BindingsNameAnyPortForAPseudoTerminalWhileItExists)
{
    CPseudoTerminal relay;
    CPseudoTerminal other;
    ASSERT_FALSE(relay.Path().empty());
    // COM7 reaches the relay's terminal through a link of the test's own, so that the port can
    // be made to go away: a closed terminal's number is soon taken by any other process.
    const std::string link = Path("relay-tty").string();
    fs::create_symlink(relay.Path(), link);
    // The setting binds COM7; the environment binds COM8 and wins for COM7.
    SetComPortBindings({{"COM7", "/dev/none"}, {"LPT1", other.Path()}});
    m_Environment.Set(ComPortInfo::BINDINGS_VARIABLE, "COM7=" + link + ";COM8=" + other.Path() + ";junk");
    ComPortInfo ports = Enumerated();
    ASSERT_NE(ports.FindPort("COM7"), nullptr);
    EXPECT_EQ(ports.FindPort("COM7")->devicePath, link);
    EXPECT_EQ(ports.FindPort("COM7")->friendlyName, "Serial Port (COM7)");
    ASSERT_NE(ports.FindPort("COM8"), nullptr);
    EXPECT_EQ(ports.FindPort("COM8")->devicePath, other.Path());
    EXPECT_EQ(ports.getNoOfPorts(), 4);
    EXPECT_EQ(GetComPortDevicePath("COM7"), link);

    // The flat interface sees a port go once its device has gone, after the next enumeration.
    forceReinitOfPorts();
    EXPECT_EQ(getNoOfCOMPorts(), 4);
    fs::remove(link);
    EXPECT_EQ(getNoOfCOMPorts(), 4);
    forceReinitOfPorts();
    EXPECT_EQ(getNoOfCOMPorts(), 3);
    for (int i = 0; i < getNoOfCOMPorts(); ++i)
    {
        std::string name, friendly, third;
        ASSERT_TRUE(getCOMPortInfo(i, name, friendly, third));
        EXPECT_NE(name, "COM7");
    }
    EXPECT_EQ(GetComPortDevicePath("COM7"), "");
}

TEST_F(ComPortInfoTest, ABindingTakesADefaultNameOverFromTheSystemDevice)
{
    CPseudoTerminal relay;
    m_Environment.Set(ComPortInfo::BINDINGS_VARIABLE, "COM1=" + relay.Path());
    const ComPortInfo ports = Enumerated();
    ASSERT_EQ(ports.getNoOfPorts(), 2);
    ASSERT_NE(ports.FindPort("COM1"), nullptr);
    EXPECT_EQ(ports.FindPort("COM1")->devicePath, relay.Path());
    EXPECT_EQ(ports.FindPort("COM33")->devicePath, "/dev/ttyUSB0");
}

TEST_F(ComPortInfoTest, AWorkstationWithoutSerialPortsListsNone)
{
    m_Environment.Set(ComPortInfo::CLASS_FOLDER_VARIABLE, Path("nothing").string());
    const ComPortInfo ports = Enumerated();
    EXPECT_EQ(ports.getNoOfPorts(), 0);
    EXPECT_EQ(ports.FindPort("COM1"), nullptr);
    EXPECT_EQ(GetComPortDevicePath("COM1"), "");
}

} // namespace
