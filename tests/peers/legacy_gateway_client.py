#!/usr/bin/env python3
"""Calls the older-line gateway's XML-RPC methods as the program's RPC client would and checks the
answers against the simulated device of legacy_device_sim.py (started with its defaults: slave 1,
type 0x0012, variant 0x3456, password 1234, object 0x10 = 0x04D2).

    legacy_gateway_client.py URL
    legacy_gateway_client.py URL --records TMPFOLDER

With --records the device holds records 2 and 5 (legacy_device_sim.py --records 2,5) and the
recorder methods are called instead: the list, the download of record 5 into TMPFOLDER, a record
that is not there, delete all.

Prints "CHECK <name>" for each answer that holds, "FAIL <name>: <detail>" for each that does not,
and "DONE <failures>" at the end. Python standard library only.
"""
import datetime
import os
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


def records(proxy, folder):
    check("device info first", proxy.Connection_A.GetDeviceInfo()["DeviceName"] == "MTR312")
    info = proxy.Recorder_B.GetDisturbanceInfo()
    check("disturbance info", isinstance(info, list) and len(info) == 5 and info[0] == info[2] == info[3] == "",
          repr(info))
    if len(info) == 5:
        for n in (2, 5):
            element = info[n - 1]
            check("record %d" % n, isinstance(element, dict) and element.get("RecordNumber") == str(n) and
                  element.get("Filename") == str(n) and element.get("Compressed") is False and
                  len(element.get("Time", "")) == 17, repr(element))
        check("record time", info[4].get("Time") == "20261217142512185", repr(info[4]))
    opened = proxy.Recorder_B.OpenDisturbanceDataForRead({"Filename": "5"})
    handle = opened.get("ResourceHandle", "")
    check("open", handle.startswith(folder + "/~TML3_DIST_REC_"), repr(opened))
    check("read", proxy.Recorder_B.ReadDisturbanceData({"ResourceHandle": handle}) == {"ReadCount": "0"})
    check("record file", os.path.getsize(handle + ".dsb") > 100)
    check("close", proxy.Recorder_B.CloseDisturbanceData({"ResourceHandle": handle}) is True)
    check("read after close", fault_of(proxy.Recorder_B.ReadDisturbanceData, {}) ==
          (-1, "Could not read disturbance data !"))
    fault = fault_of(proxy.Recorder_B.OpenDisturbanceDataForRead, {"Filename": "7"})
    check("open a record that is not there", fault is None, repr(fault))
    check("read a record that is not there", fault_of(proxy.Recorder_B.ReadDisturbanceData, {}) ==
          (-1, "Could not read disturbance data !"))
    check("open beyond the table", fault_of(proxy.Recorder_B.OpenDisturbanceDataForRead, {"Filename": "12"}) ==
          (-1, "Could not open disturbance data file '12' for read!\nInvalid disturbance record number"))
    check("delete all", proxy.Recorder_B.DeleteDisturbanceData() is True)
    check("no records left", proxy.Recorder_B.GetDisturbanceInfo() == [])
    methods = set(proxy.system.listMethods())
    check("recorder methods listed", {"Recorder_B.GetDisturbanceInfo", "Recorder_B.OpenDisturbanceDataForRead",
                                      "Recorder_B.ReadDisturbanceData", "Recorder_B.CloseDisturbanceData",
                                      "Recorder_B.DeleteDisturbanceData"} <= methods, repr(methods))
    check("other recorder kinds unknown", fault_of(proxy.Recorder_B.GetEventInfo) is not None)


def main():
    proxy = xmlrpc.client.ServerProxy(sys.argv[1], allow_none=False)
    if len(sys.argv) == 4 and sys.argv[2] == "--records":
        records(proxy, sys.argv[3])
        print("DONE %d" % failures)
        return 1 if failures else 0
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
