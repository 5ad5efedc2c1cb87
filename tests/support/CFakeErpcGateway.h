#pragma once

// An eRPC gateway for the tests that drive the connection steps without a COM port: it opens
// nothing, refuses every link and remembers the device model it was given.

#include "connection/CErpcGateway.h"

class CFakeErpcGateway : public CErpcGateway
{
public:
    bool IsAvailable() const override { return false; }
    std::string GetUnavailableText() const override { return "The test's eRPC gateway opens no COM port."; }
    bool Init(const std::string&, int, int) override { return false; }
    bool Connect() override { return false; }
    void Close() override {}
    int GetPortOpenState() override { return 3; }
    int GetConnectState() override { return 6; }
    std::string GetListenAddress() override { return {}; }
    void SetDataModel(CDataModelToHMI* model) override { dataModel = model; }

    CDataModelToHMI* dataModel = nullptr;
};
