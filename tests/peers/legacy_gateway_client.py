#!/usr/bin/env python3
"""Calls the older-line gateway's XML-RPC methods as the program's RPC client would and checks the
answers against the simulated device of legacy_device_sim.py (started with its defaults: slave 1,
type 0x0012, variant 0x3456, password 1234, object 0x10 = 0x04D2).

    legacy_gateway_client.py URL

Prints "CHECK <name>" for each answer that holds, "FAIL <name>: <detail>" for each that does not,
and "DONE <failures>" at the end. Python standard library only.
"""
import datetime
import sys
import xmlrpc.client

failures = 0


def check(name, condition, detail=""):
    global failures
    if condition:
        print("CHECK " + name)
    else:
        failures += 1
        print("FAIL %s: %s" % (name, detail))
    sys.stdout.flush()


def fault_of(call, *args):
    try:
        call(*args)
    except xmlrpc.client.Fault as fault:
        return fault.faultCode, fault.faultString
    return None


def main():
    proxy = xmlrpc.client.ServerProxy(sys.argv[1], allow_none=False)
    key = "P/U1_ID_0010_FACTOR_0.01_OFFSET_-10"
    check("login", proxy.Connection_A.Login("user", "secret") is True)
    check("logout", proxy.Connection_A.Logout() is True)
    info = proxy.Connection_A.GetDeviceInfo()
    check("device info", info == {"ServicesVersion": "1.30", "DeviceVersion": "0012.34FF",
                                  "DeviceName": "MTR312", "DeviceID": ""}, repr(info))
    values = proxy.Value_B.GetValue(key + " 1", "P/T_ID_0020_NSIGN", "P/M_ID_0020_BITS_0F00_SELECTION")
    check("get value", values == ["2.34", "8480", "_1"],
          repr(values))
    check("get value fault", fault_of(proxy.Value_B.GetValue, key, "P/NO_OBJECT", key) ==
          (-1, "General Read failure!"))
    check("check password count", fault_of(proxy.Password_A.CheckPassword) == (-1, "Invalid number of arguments!"))
    check("check password two", fault_of(proxy.Password_A.CheckPassword, "1", "2") ==
          (-1, "Invalid number of arguments!"))
    check("check password type", fault_of(proxy.Password_A.CheckPassword, 5) is not None)
    check("check password", proxy.Password_A.CheckPassword("1234") is True)
    check("change password", proxy.Password_A.ChangePassword("a", "b", "c") is False)
    result = proxy.Value_B.SetValue({"Data": [key + " 3.5 1"]})
    check("set value", result == {"Result": "0"}, repr(result))
    check("set value read back", proxy.Value_B.GetValue(key) == ["3.5"])
    result = proxy.Value_B.SetValue({"Data": ["P/X_ID_0030 70000 2", key + " 4.5 1"]})
    check("set value refused", result.get("Result") == "2" and result.get("ValueKey") == "P/X_ID_0030" and
          result.get("Value") == "70000" and result.get("Set#") == "2" and "SetValueError" not in result and
          result.get("ErrorDetails", "").startswith("Set value fails"), repr(result))
    check("set value stops at the failure", proxy.Value_B.GetValue(key) == ["3.5"])
    check("set value without data", fault_of(proxy.Value_B.SetValue, {"Other": []}) is not None)
    now = datetime.datetime(2026, 12, 17, 19, 5, 42)
    check("set time", proxy.Time_A.SetTime(now) is True)
    stamp = proxy.Time_A.GetTime()
    got = datetime.datetime.strptime(stamp.value, "%Y%m%dT%H:%M:%S")
    check("get time", got == now.replace(second=0), stamp.value)
    check("unknown method", fault_of(proxy.Connection_A.GetTcpIpConfiguration) is not None)
    methods = proxy.system.listMethods()
    wanted = {"Connection_A.Login", "Connection_A.Logout", "Connection_A.GetDeviceInfo", "Value_B.GetValue",
              "Value_B.SetValue", "Password_A.CheckPassword", "Password_A.ChangePassword", "Time_A.GetTime",
              "Time_A.SetTime"}
    check("list methods", wanted <= set(methods), repr(methods))
    check("method help", proxy.system.methodHelp("Value_B.GetValue") == "")
    print("DONE %d" % failures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
