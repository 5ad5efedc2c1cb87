// The stand-in of the older-line gateway until it is built: it says it is not available and
// refuses every link, so the connection type that needs it fails with that message.
#include "connection/CLegacyGateway.h"

namespace
{

std::string NotAvailable(const char* what)
{
    return std::string(what) + " is not available in this version of the program.";
}

class CUnavailableLegacyGateway : public CLegacyGateway
{
public:
    bool IsAvailable() const override { return false; }
    std::string GetUnavailableText() const override
    {
        return NotAvailable("The connection type \"TML3SL\" (the older-line gateway)");
    }
    bool Create(int, const std::string&, bool, bool) override { return false; }
    bool ScanDevices(std::vector<std::pair<std::string, int>>&) override { return false; }
    bool Start(int) override { return false; }
    void Close() override {}
    bool IsPortOpen() override { return false; }
    int GetPortState() override { return -1; }
};

} // namespace

std::unique_ptr<CLegacyGateway> CLegacyGateway::CreateUnavailable()
{
    return std::make_unique<CUnavailableLegacyGateway>();
}
