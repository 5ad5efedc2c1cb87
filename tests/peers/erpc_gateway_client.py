#!/usr/bin/env python3
"""Python's XML-RPC client against the eRPC gateway, as the program's own client calls it.

    erpc_gateway_client.py URL

Checks the names the gateway lists, the fault for a method it does not serve, and a login, a
read and a write of the sample relay's values; prints one line per failure and "OK" when there
was none. Python standard library only.
"""
import sys
import xmlrpc.client

METHODS = sorted([
    "Connection_A.Login", "Connection_A.Logout", "Connection_A.GetDeviceInfo",
    "Value_B.GetValue", "Value_B.SetValue",
    "Password_A.CheckPassword", "Password_A.ChangePassword",
    "Recorder_B.GetSystemRecorder", "Recorder_B.DeleteSystemRecorderMessages",
    "Recorder_B.GetFaultInfo", "Recorder_B.GetFaultDetails",
    "Time_A.GetTime",
    "system.listMethods", "system.methodHelp",
])


def main():
    proxy = xmlrpc.client.ServerProxy(sys.argv[1])
    failures = []

    def expect(what, got, wanted):
        if got != wanted:
            failures.append("%s: got %r, wanted %r" % (what, got, wanted))

    expect("listMethods", sorted(proxy.system.listMethods()), METHODS)
    for name in ("Value_B.GetSLVP", "Connection_A.GetTcpIpConfiguration"):
        try:
            getattr(proxy, name)()
            failures.append(name + ": answered")
        except xmlrpc.client.Fault as fault:
            if fault.faultString != name + ": unknown method name":
                failures.append("%s: fault %r" % (name, fault.faultString))
    expect("Login", proxy.Connection_A.Login(), True)
    expect("GetValue", proxy.Value_B.GetValue("Device/Transformers/CT_Primary 0", "Device/General/Location 0"),
           ["400", "Feeder 1"])
    expect("SetValue", proxy.Value_B.SetValue({"Data": ["Device/Transformers/CT_Primary 600 0"]}),
           {"ValueKey": "0", "Set#": "0", "Result": "0"})
    expect("GetValue after SetValue", proxy.Value_B.GetValue("Device/Transformers/CT_Primary 0"), ["600"])
    try:
        proxy.Value_B.SetValue({"Data": ["Device/General/DeviceName Bay-9 0"]})
        failures.append("SetValue of a text: answered")
    except xmlrpc.client.Fault as fault:
        expect("SetValue of a text", (fault.faultCode, fault.faultString),
               (0, "eRPC-call SetValue() internal ( TypeError ) <Device/General/DeviceName> "))
    for line in failures:
        print(line)
    print("OK" if not failures else "FAILED")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
