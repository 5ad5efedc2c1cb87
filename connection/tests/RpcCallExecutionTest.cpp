/*
 * Drives CRpcServicesFromDevice through CreateThread_RPC_Execute against Python peers on loopback
 * addresses, and checks the code of a call, the caller's result value and what the fake host
 * recorded on the way. CClientOf ties one host to one client, and where a peer is used its port is
 * read before the client is pointed at it. The codes met here are 1 for a reply, 2 for a time-out,
 * 3 for a fault, 4 for a cancel or abort, 5 for no usable reply, 6 for a lost link and 7 for a
 * busy client. A caller can have its code while the worker still waits, so several tests look at
 * the call in flight as well. Calls made in the middle of a wait come from the host's onPump
 * callback.
 */
#include "connection/CRpcServicesFromDevice.h"
#include "connection/CXmlRpc_LogHandler.h"
#include "platform/Log.h"

#include "CFakeRpcServicesHost.h"
#include "CRecordingMessagePresenter.h"
#include "RpcTestPeers.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

using RpcServicesFromDevice::CRpcServicesFromDevice;
using XmlRpc::XmlRpcValue;
using namespace std::chrono_literals;

namespace
{

constexpr const char* BUSY_TEXT = "A previous service call is busy";
constexpr const char* ABORTED_TEXT = "Abort by other user request";

// Writing by index turns the empty value into an array and lengthens it, so Params("1234 0", 5) is
// the two-element array that prints as {1234 0,5}.
XmlRpcValue Params(const std::string& first, int second)
{
    XmlRpcValue params;
    params[0] = first;
    params[1] = second;
    return params;
}

// A client of the fake host pointed at a peer.
struct CClientOf
{
    // The reply limit is put into the host before the client is made from it, so it is in place
    // whenever the client asks for it. A test that needs another host setting at construction
    // builds host and client by hand.
    CClientOf(const std::string& connectionType, const std::string& address, int port,
              std::size_t replyLimit = 64u << 20)
    {
        host.replyLimit = replyLimit;
        client = std::make_unique<CRpcServicesFromDevice>(host);
        client->Connect(connectionType, address, false, port);
    }
    // Returns the code and checks in passing that the bool agrees with it: true for 1, false for
    // everything else. The code starts at -1, which is none of the codes a test expects, so a call
    // that leaves it unset shows up.
    int Call(const std::string& method, const XmlRpcValue& params, XmlRpcValue& result,
             unsigned timeout = 10000)
    {
        int code = -1;
        const bool ok = client->CreateThread_RPC_Execute(method, params, result, code, timeout);
        EXPECT_EQ(ok, code == 1);
        return code;
    }
    // Declared before the client, so it is destroyed after it: the client is built on this host
    // and must not outlive it. Swapping the two members would also leave the constructor's order
    // at odds with the declaration.
    CFakeRpcServicesHost host;
    std::unique_ptr<CRpcServicesFromDevice> client;
};

} // namespace

class RpcCallAgainstPython : public ::testing::TestWithParam<const char*>
{
};

// The python server closing after every reply (a device on the LAN, keep-open off) and keeping
// the connection (a local gateway, keep-open on).
TEST_P(RpcCallAgainstPython, OkAndFaultWithTheirEvents)
{
    // The mode picks the peer's behaviour, its address and the connection type together. "close"
    // goes with LAN, whose client does not keep the connection, "keep" with ZU Line (V2), whose
    // client does.
    const std::string mode = GetParam();
    const std::string address = mode == "close" ? "127.0.0.42" : "127.0.0.43";
    CPeerProcess peer("xmlrpc_server_peer.py", {"--address", address, "--mode", mode});
    const int port = PeerPort(peer);
    ASSERT_GT(port, 0);
    CClientOf of(mode == "close" ? "LAN" : "ZU Line (V2)", address, port);
    // Handed to nobody: it collects the messages shown while it exists, so it has to stand before
    // the call that faults.
    CRecordingMessagePresenter messages;

    XmlRpcValue result;
    ASSERT_EQ(of.Call("Value_B.GetValue", Params("1234 0", 5), result), 1);
    EXPECT_EQ(result.toText(), "{1234 0,5}");
    ASSERT_EQ(of.host.diagnostics.size(), 2u);
    // A call leaves two rows. The start row has code 0 and -1 for a time not yet known; the
    // outcome row has the code and a time that may be 0 on a fast loopback.
    EXPECT_EQ(of.host.diagnostics[0].code, 0);
    EXPECT_EQ(of.host.diagnostics[0].methodName, "Value_B.GetValue");
    EXPECT_EQ(of.host.diagnostics[0].elapsedMs, -1);
    EXPECT_EQ(of.host.diagnostics[1].code, 1);
    EXPECT_GE(of.host.diagnostics[1].elapsedMs, 0);
    EXPECT_EQ(of.host.diagnostics[1].details, "");
    // The shortest run is 0, 100, -1. Further steps may come between, so the last two are counted
    // from the back, and the size is asserted first to keep that index in range.
    ASSERT_GE(of.host.animations.size(), 3u);
    EXPECT_EQ(of.host.animations.front(), 0);
    EXPECT_EQ(of.host.animations[of.host.animations.size() - 2], 100);
    EXPECT_EQ(of.host.animations.back(), -1);
    EXPECT_TRUE(of.client->IsCallOk());
    EXPECT_EQ(of.client->GetCurrentMethodName(), "Value_B.GetValue");

    // A marker value: after the fault it must still be there, which shows that a failed call does
    // not write to the caller's result.
    result = XmlRpcValue("untouched");
    XmlRpcValue fault;
    fault[0] = 4;
    fault[1] = "Too many";
    EXPECT_EQ(of.Call("fault", fault, result), 3);
    EXPECT_EQ(result.asString(), "untouched");
    EXPECT_EQ(of.host.diagnostics.back().code, 3);
    EXPECT_EQ(of.host.diagnostics.back().details, "[faultCode:4,faultString:Too many]");
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"[faultCode:4,faultString:Too many]"});
    // A fault reply is a reply: the link is alive.
    EXPECT_TRUE(of.client->IsCallOk());

    // The third call to this peer. Closing after each reply makes that three connections, for
    // GetValue, fault and connections; a kept connection serves all three and counts 1.
    ASSERT_EQ(of.Call("connections", XmlRpcValue(), result), 1);
    EXPECT_EQ(result.asInt(), mode == "close" ? 3 : 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, RpcCallAgainstPython, ::testing::Values("close", "keep"));

TEST(RpcCallExecution, AFaultIsShownOnlyWhereTheRuleSaysSo)
{
    struct Case
    {
        bool linkUp;
        bool diagnosticWindowOpen;
        const char* faultString;
        bool shown;
    };
    // The first row is the one that shows a message. Each other row changes a single condition,
    // the fault string, the open diagnostic window or the link, and that alone is enough to
    // suppress it.
    const Case cases[] = {
        {true, false, "Too many", true},
        {true, false, "Read Timeout failure! on port 2", false},
        {true, true, "Too many", false},
        {false, false, "Too many", false},
    };
    for (const Case& c : cases)
    {
        CFakeRpcServicesHost host;
        host.linkUp = c.linkUp;
        host.diagnosticWindowOpen = c.diagnosticWindowOpen;
        CRpcServicesFromDevice client(host);
        CRecordingMessagePresenter messages;
        XmlRpcValue fault;
        fault["faultCode"] = 1;
        fault["faultString"] = c.faultString;
        // The text is returned in every row, shown or not; only the message depends on the
        // conditions.
        const std::string text = client.GetFaultText(fault);
        EXPECT_EQ(text, std::string("[faultCode:1,faultString:") + c.faultString + "]");
        EXPECT_EQ(messages.Messages().size(), c.shown ? 1u : 0u) << c.faultString;
    }
    CFakeRpcServicesHost host;
    CRpcServicesFromDevice client(host);
    CRecordingMessagePresenter messages;
    // A value that holds no fault gives an empty text and no message, even with the host left at
    // its defaults.
    EXPECT_EQ(client.GetFaultText(XmlRpcValue()), "");
    EXPECT_TRUE(messages.Messages().empty());
}

// A device that takes the request and never answers: the caller gets 2 after its time-out, calls
// are refused with 7 while the worker still waits, the worker gives up within its own bound and
// closes the connection, and the next call works on a new connection.
TEST(RpcCallExecution, TimeOutThenBusyThenOk)
{
    CPeerProcess peer("xmlrpc_bad_peer.py", {"--address", "127.0.0.44", "--mode", "silent-first"});
    const int port = PeerPort(peer);
    ASSERT_GT(port, 0);
    CClientOf of("ZU Line (V2)", "127.0.0.44", port);
    XmlRpcValue result("untouched");
    EXPECT_EQ(of.Call("echo", XmlRpcValue(1), result, 200), 2);
    EXPECT_EQ(result.asString(), "untouched");
    // The time in the outcome row is the caller's wait, so it cannot be below the 200 ms the call
    // was given.
    EXPECT_GE(of.host.diagnostics.back().elapsedMs, 200);
    EXPECT_EQ(of.host.lastCallResults, std::vector<int>{2});
    EXPECT_TRUE(of.client->IsCallInFlight());

    // Emptied so that rows 0 and 1 below belong to the refused call.
    of.host.diagnostics.clear();
    // Made for a call that will be refused. The refusal has to use it up, or the dialog would
    // appear at the next successful call; the empty dialog list further down checks this.
    of.client->RequestProgressDialog("Receive Data from Device", "Receive all Parameters...",
                                     CProgressDialog::ANIMATION_RECEIVE, true);
    EXPECT_EQ(of.Call("echo", XmlRpcValue(2), result), 7);
    // A refused call still writes both rows, with 0 ms since it never waits.
    ASSERT_EQ(of.host.diagnostics.size(), 2u);
    EXPECT_EQ(of.host.diagnostics[1].code, 7);
    EXPECT_EQ(of.host.diagnostics[1].elapsedMs, 0);
    EXPECT_EQ(of.host.diagnostics[1].details, BUSY_TEXT);

    EXPECT_EQ(peer.ReadLine(), "request 1");
    // The worker's own bound is the call's 200 ms plus the margin; the 3 s on top are slack for a
    // slow machine.
    ASSERT_TRUE(WaitUntilIdle(
        *of.client, std::chrono::milliseconds(200 + CRpcServicesFromDevice::WORKER_TIMEOUT_MARGIN_MS) + 3s));
    EXPECT_EQ(peer.ReadLine(), "eof 1");
    // The timed-out execute failed; the link is not taken for alive.
    EXPECT_FALSE(of.client->IsCallOk());

    EXPECT_EQ(of.Call("echo", XmlRpcValue(3), result), 1);
    EXPECT_EQ(result.asString(), "ok");
    // The progress request of the refused call does not show up here.
    EXPECT_TRUE(of.host.dialogs.empty());
    // The refused call never reached the peer, so the third Call is only its second request.
    EXPECT_EQ(peer.ReadLine(), "request 2");
}

// The same failure is 5 or 6 depending on what the host says of the link, and the link is also
// watched during the wait. Each block has its own client, so no worker or recorded row carries
// over.
TEST(RpcCallExecution, NoResponseAndConnectionLost)
{
    {
        SCOPED_TRACE("the device closes without a reply");
        CPeerProcess peer("xmlrpc_bad_peer.py", {"--address", "127.0.0.45", "--mode", "close"});
        const int port = PeerPort(peer);
        ASSERT_GT(port, 0);
        CClientOf of("LAN", "127.0.0.45", port);
        XmlRpcValue result;
        EXPECT_EQ(of.Call("echo", XmlRpcValue(1), result), 5);
        EXPECT_FALSE(of.client->IsCallOk());
        // Code 5 is not passed on as a last call result, unlike 2 and 4 in the other tests.
        EXPECT_TRUE(of.host.lastCallResults.empty());
    }
    {
        SCOPED_TRACE("nothing listens");
        CClientOf of("LAN", "127.0.0.46", 1);
        XmlRpcValue result;
        EXPECT_EQ(of.Call("echo", XmlRpcValue(1), result), 5);
        // The same failure with the link gone is a lost connection.
        of.host.connectionState = false;
        EXPECT_EQ(of.Call("echo", XmlRpcValue(1), result), 6);
    }
    {
        SCOPED_TRACE("the link goes while the call waits");
        CPeerProcess peer("xmlrpc_bad_peer.py", {"--address", "127.0.0.47", "--mode", "silent"});
        const int port = PeerPort(peer);
        ASSERT_GT(port, 0);
        CClientOf of("ZU Line (V2)", "127.0.0.47", port);
        // The link is down before the call starts, but the peer accepts the request and stays
        // silent. The call must end with 6 from inside the wait, long before its 20 s would give
        // 2.
        of.host.connectionState = false;
        XmlRpcValue result;
        EXPECT_EQ(of.Call("echo", XmlRpcValue(1), result, 20000), 6);
        // At least one pump shows that the wait was entered and the lost link was not reported up
        // front.
        EXPECT_GE(of.host.pumps, 1);
        EXPECT_TRUE(of.client->IsCallInFlight());
        // Code 6 frees the caller but not the worker, which still hangs on the silent peer. The
        // abort returns only with no call in flight.
        of.client->AbortCallInProgress();
        EXPECT_FALSE(of.client->IsCallInFlight());
    }
    {
        SCOPED_TRACE("a time-out of 0 ends at once");
        CPeerProcess peer("xmlrpc_bad_peer.py", {"--address", "127.0.0.66", "--mode", "silent"});
        const int port = PeerPort(peer);
        ASSERT_GT(port, 0);
        // Built without CClientOf, because the time-out of 0 has to be in the host before the
        // client is made.
        CFakeRpcServicesHost host;
        host.deviceServiceTimeout = 0;
        CRpcServicesFromDevice client(host);
        client.Connect("ZU Line (V2)", "127.0.0.66", false, port);
        int code = -1;
        XmlRpcValue result;
        EXPECT_FALSE(client.CreateThread_RPC_Execute("Connection_A.Login", XmlRpcValue(), result, code, 0));
        EXPECT_EQ(code, 2);
        // With no time to wait the loop does not turn once, so the user interface is not pumped
        // and the code is still 2.
        EXPECT_EQ(host.pumps, 0);
        EXPECT_EQ(host.lastCallResults, std::vector<int>{2});
    }
}

TEST(RpcCallExecution, CancelInTheProgressDialog)
{
    CPeerProcess peer("xmlrpc_bad_peer.py", {"--address", "127.0.0.48", "--mode", "silent"});
    const int port = PeerPort(peer);
    ASSERT_GT(port, 0);
    CClientOf of("ZU Line (V2)", "127.0.0.48", port);
    // The fake dialog reports the cancel at its second poll, which is why exactly two polls are
    // counted below.
    of.host.cancelAfterPolls = 2;
    of.client->RequestProgressDialog("Receive Data from Device", "Receive all Parameters...",
                                     CProgressDialog::ANIMATION_RECEIVE, true);
    XmlRpcValue result;
    EXPECT_EQ(of.Call("echo", XmlRpcValue(1), result, 20000), 4);
    // A cancel in the dialog gives 4 without details; an abort by another operation gives 4 with
    // ABORTED_TEXT. Only the details tell them apart.
    EXPECT_EQ(of.host.diagnostics.back().details, "");
    EXPECT_EQ(of.host.lastCallResults, std::vector<int>{4});
    ASSERT_EQ(of.host.dialogs.size(), 1u);
    const dt_progress_record& dialog = *of.host.dialogs[0];
    EXPECT_EQ(dialog.caption, "Receive Data from Device");
    EXPECT_EQ(dialog.message, "Receive all Parameters...");
    // Written as a number to pin the value behind ANIMATION_RECEIVE; a change of the constant
    // fails here.
    EXPECT_EQ(dialog.animation, 244);
    EXPECT_TRUE(dialog.showCancel);
    EXPECT_TRUE(dialog.created);
    EXPECT_FALSE(dialog.showProgressBar);
    EXPECT_EQ(dialog.polls, 2);
    EXPECT_TRUE(dialog.destroyed);

    // The request was for that call only.
    of.client->AbortCallInProgress();
    // The abort just before clears a worker that may still wait for the cancelled call; with it in
    // flight this call would get 7 instead of its own time-out. The dialog count stays at 1.
    EXPECT_EQ(of.Call("echo", XmlRpcValue(1), result, 100), 2);
    EXPECT_EQ(of.host.dialogs.size(), 1u);
}

// A pre-empting operation started from the pump of a waiting call (as a command of the user
// would be): it aborts the waiting call, runs its own on a new connection, and the waiting call
// then reports 4.
TEST(RpcCallExecution, PreemptionFromInsideThePump)
{
    CPeerProcess peer("xmlrpc_bad_peer.py", {"--address", "127.0.0.49", "--mode", "silent-first"});
    const int port = PeerPort(peer);
    ASSERT_GT(port, 0);
    CClientOf of("ZU Line (V2)", "127.0.0.49", port);
    // The callback captures these by reference and fills them during the outer Call, so they are
    // declared out here and read after it returns.
    int nestedCode = -1;
    XmlRpcValue nestedResult;
    bool callOkDuringAbort = false;
    of.host.onPump = [&](int number)
    {
        // The nested call pumps through this same callback. Acting on one pump number keeps it
        // from starting yet another operation from within itself.
        if (number != 2)
            return;
        // Waits until the peer has the first request. That request is the one it leaves
        // unanswered, so the nested call is sure to be the second and gets its "ok".
        EXPECT_EQ(peer.ReadLine(), "request 1");
        of.client->AbortCallInProgress();
        // Taken between abort and nested call, since the nested reply would set it true anyway. An
        // abort by the user says nothing bad about the link.
        callOkDuringAbort = of.client->IsCallOk();
        of.client->CreateThread_RPC_Execute("Value_B.SetValue", XmlRpcValue("1 2 0"), nestedResult,
                                            nestedCode, 10000);
    };
    XmlRpcValue result("untouched");
    EXPECT_EQ(of.Call("Value_B.GetValue", XmlRpcValue("1 0"), result, 20000), 4);
    EXPECT_EQ(result.asString(), "untouched");
    EXPECT_EQ(nestedCode, 1);
    EXPECT_EQ(nestedResult.asString(), "ok");
    EXPECT_TRUE(callOkDuringAbort);

    // The rows nest like the calls: start of GetValue, start of SetValue, SetValue ok, then
    // GetValue aborted once control is back in its wait.
    ASSERT_EQ(of.host.diagnostics.size(), 4u);
    EXPECT_EQ(of.host.diagnostics[0].methodName, "Value_B.GetValue");
    EXPECT_EQ(of.host.diagnostics[1].methodName, "Value_B.SetValue");
    EXPECT_EQ(of.host.diagnostics[2].code, 1);
    EXPECT_EQ(of.host.diagnostics[3].code, 4);
    EXPECT_EQ(of.host.diagnostics[3].methodName, "Value_B.GetValue");
    EXPECT_EQ(of.host.diagnostics[3].details, ABORTED_TEXT);
    // The nested call's 1 is not in the list; only the aborted call reports here.
    EXPECT_EQ(of.host.lastCallResults, std::vector<int>{4});
    // The aborted call's connection was closed; the peer may tell of the new request first.
    const std::string lines[] = {peer.ReadLine(), peer.ReadLine()};
    EXPECT_TRUE(lines[0] == "eof 1" || lines[1] == "eof 1") << lines[0] << " / " << lines[1];
    EXPECT_FALSE(of.client->IsCallInFlight());
    EXPECT_TRUE(of.client->IsCallOk());
}

// A call started from the pump that does not pre-empt is refused at once and leaves the waiting
// call alone; a progress request made for it does not reach the next call.
TEST(RpcCallExecution, ACallFromThePumpIsRefusedWithBusy)
{
    CPeerProcess peer("xmlrpc_server_peer.py", {"--address", "127.0.0.50", "--mode", "keep"});
    const int port = PeerPort(peer);
    ASSERT_GT(port, 0);
    CClientOf of("ZU Line (V2)", "127.0.0.50", port);
    int nestedCode = -1;
    of.host.onPump = [&](int number)
    {
        if (number != 1)
            return;
        of.client->RequestProgressDialog("caption", "message", CProgressDialog::ANIMATION_SEND, false);
        XmlRpcValue nested;
        of.client->CreateThread_RPC_Execute("echo", XmlRpcValue(2), nested, nestedCode, 10000);
    };
    XmlRpcValue result;
    // The peer answers after a delay of 300, which leaves the wait time to pump at least once and
    // start the nested call.
    EXPECT_EQ(of.Call("delay", XmlRpcValue(300), result, 20000), 1);
    EXPECT_TRUE(result.asBool());
    EXPECT_EQ(nestedCode, 7);
    // Rows 1 and 2 are the refused call, set between the start and the outcome of the waiting one.
    ASSERT_EQ(of.host.diagnostics.size(), 4u);
    EXPECT_EQ(of.host.diagnostics[1].code, 0);
    EXPECT_EQ(of.host.diagnostics[2].code, 7);
    EXPECT_EQ(of.host.diagnostics[2].elapsedMs, 0);
    EXPECT_EQ(of.host.diagnostics[2].details, BUSY_TEXT);
    EXPECT_EQ(of.host.diagnostics[3].code, 1);

    // Cleared so that the next call runs without a nested one and only a leftover progress request
    // could open a dialog.
    of.host.onPump = nullptr;
    EXPECT_EQ(of.Call("echo", XmlRpcValue(3), result), 1);
    EXPECT_TRUE(of.host.dialogs.empty());
}

// Replies that are cut short, lie about their length, are no XML-RPC or are too large end the
// call with 5, each for its own reason; the client stays usable.
struct dt_damaged_reply
{
    // Chooses the damage in the peer and also names the test.
    const char* mode;
    // One address per row, so no two peers share an endpoint.
    const char* address;
    const char* reason; // part of the kit's error text
};

class RpcCallDamagedReply : public ::testing::TestWithParam<dt_damaged_reply>
{
};

TEST_P(RpcCallDamagedReply, EndsWithNoResponse)
{
    const dt_damaged_reply& damage = GetParam();
    CPeerProcess peer("xmlrpc_bad_peer.py", {"--address", damage.address, "--mode", damage.mode});
    const int port = PeerPort(peer);
    ASSERT_GT(port, 0);
    // The first 20000 is the reply limit that "too-much" and "big-body" must break; the one given
    // to Call is a time-out, long enough that a hang would show as 2 and not as 5.
    CClientOf of("LAN", damage.address, port, 20000);
    XmlRpcValue result("untouched");
    EXPECT_EQ(of.Call("echo", XmlRpcValue(1), result, 20000), 5);
    // Read before the second call, which uses the same kit client and would replace the error
    // text.
    EXPECT_NE(of.client->GetXmlRpcClient()->getError().find(damage.reason), std::string::npos)
        << of.client->GetXmlRpcClient()->getError();
    EXPECT_EQ(result.asString(), "untouched");
    EXPECT_FALSE(of.client->IsCallInFlight());
    EXPECT_FALSE(of.client->IsCallOk());
    // Again 5 and not 7: the first worker has ended, and the client went back to the peer and met
    // the same damage.
    EXPECT_EQ(of.Call("echo", XmlRpcValue(2), result, 20000), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Peers, RpcCallDamagedReply,
    ::testing::Values(dt_damaged_reply{"half", "127.0.0.51", "closed before the reply was complete"},
                      dt_damaged_reply{"long-length", "127.0.0.52", "closed before the reply was complete"},
                      dt_damaged_reply{"short-length", "127.0.0.53", "reply does not parse"},
                      dt_damaged_reply{"no-xml", "127.0.0.54", "reply does not parse"},
                      dt_damaged_reply{"not-http", "127.0.0.55", "bad HTTP status line"},
                      dt_damaged_reply{"too-much", "127.0.0.56", "exceeds the limit"},
                      dt_damaged_reply{"big-body", "127.0.0.57", "exceeds the limit"},
                      dt_damaged_reply{"status-500", "127.0.0.58", "HTTP status 500"},
                      dt_damaged_reply{"chunked", "127.0.0.59", "transfer encoding"},
                      dt_damaged_reply{"head-flood", "127.0.0.60", "HTTP head longer"},
                      dt_damaged_reply{"truncated-xml", "127.0.0.61", "reply does not parse"},
                      dt_damaged_reply{"deep", "127.0.0.62", "nested too deep"},
                      dt_damaged_reply{"bad-int", "127.0.0.63", "bad int"},
                      dt_damaged_reply{"no-value", "127.0.0.64", "without a value"},
                      dt_damaged_reply{"close", "127.0.0.65", "closed without a reply"}),
    [](const auto& info)
    {
        // Test names may hold only letters, digits and underscores, so "long-length" becomes
        // long_length.
        std::string name = info.param.mode;
        for (char& c : name)
            if (c == '-')
                c = '_';
        return name;
    });

class RpcBooleanResult : public TempFolderTest
{
};

TEST_F(RpcBooleanResult, OnlyABooleanReadsTrue)
{
    ASSERT_TRUE(Log::Init(Path("omnivel_.log")));
    EXPECT_TRUE(CRpcServicesFromDevice::CheckBooleanResult(XmlRpcValue(true)));
    EXPECT_FALSE(CRpcServicesFromDevice::CheckBooleanResult(XmlRpcValue(false)));
    EXPECT_FALSE(CRpcServicesFromDevice::CheckBooleanResult(XmlRpcValue()));
    // The string "true" is not converted: reading it as a boolean throws in the kit, which is
    // caught, logged and answered with false.
    EXPECT_FALSE(CRpcServicesFromDevice::CheckBooleanResult(XmlRpcValue("true")));
    // Shut down before the file is read, so that the record is written out.
    Log::Shutdown();
    const std::string log = ReadFile(Path("omnivel_.log"));
    const std::string record = "[RpcServicesFromDevice::CRpcServicesFromDevice::CheckBooleanResult] "
                               "Exception: May be occur if current XmlRpc instance is already invalid \n";
    const std::size_t first = log.find(record);
    ASSERT_NE(first, std::string::npos) << log;
    // A second search from just past the first hit finds nothing, so neither the false nor the
    // empty value was logged as an error.
    EXPECT_EQ(log.find(record, first + 1), std::string::npos) << "one record for the one string";
    EXPECT_NE(log.find("ERROR"), std::string::npos);
}

TEST_F(RpcBooleanResult, TheKitLogsAtDebugWhichTheLogDrops)
{
    ASSERT_TRUE(Log::Init(Path("omnivel_.log")));
    CXmlRpc_LogHandler::Install();
    EXPECT_EQ(XmlRpc::XmlRpcLogHandler::getVerbosity(), CXmlRpc_LogHandler::KIT_VERBOSITY);
    EXPECT_NE(XmlRpc::XmlRpcLogHandler::getLogHandler(), nullptr);
    // The log writes down to INFO: the kit builds none of its lines.
    EXPECT_FALSE(XmlRpc::XmlRpcLogHandler::isLogging(1));
    // Written without asking isLogging first, as the kit would, so the line has to be dropped on
    // the way to the file; the last check looks for it there.
    XmlRpc::XmlRpcLogHandler::write(1, "a kit line");
    // The handler goes before the log does, so no kit line can arrive at a log already shut down.
    CXmlRpc_LogHandler::Remove();
    EXPECT_EQ(XmlRpc::XmlRpcLogHandler::getLogHandler(), nullptr);
    Log::Shutdown();
    EXPECT_EQ(ReadFile(Path("omnivel_.log")).find("a kit line"), std::string::npos);
}
