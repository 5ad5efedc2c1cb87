#!/usr/bin/env python3
"""Python's XML-RPC client against our server.

--check: calls the test server's methods with every value type and checks what comes back, the
faults and their members; prints one line per failure and exits 1 when there was any.
--bench N: makes N calls of "ping" and prints "elapsed S" with the seconds they took.
"""
import argparse
import datetime
import sys
import time
import xmlrpc.client

parser = argparse.ArgumentParser()
parser.add_argument("--url", required=True)
parser.add_argument("--check", action="store_true")
parser.add_argument("--bench", type=int, default=0)
args = parser.parse_args()

proxy = xmlrpc.client.ServerProxy(args.url, use_builtin_types=True)

if args.bench:
    start = time.perf_counter()
    for _ in range(args.bench):
        proxy.ping()
    print("elapsed", time.perf_counter() - start, flush=True)
    sys.exit(0)

failures = []


def expect(what, got, wanted):
    if got != wanted:
        failures.append(f"{what}: got {got!r}, wanted {wanted!r}")


values = [
    42, -2147483648, 2147483647, True, False, 1.5, -0.1, 1e-300,
    "plain", "", " ", "a < b & c > d", "Grüße, 電気", "line\nbreak\ttab",
    datetime.datetime(2024, 3, 5, 13, 4, 59),
    bytes(range(256)) * 3, b"",
    [1, "two", [3.0, [False]]], [],
    {"faultless": 1, "nested": {"list": [1, 2], "text": "x"}, "": "empty name"},
]
# Each value comes back unchanged through our server's echo, and our server saw its own type.
expect("echo", proxy.echo(*values), values)
expect("types", proxy.types(*values),
       ["int", "int", "int", "boolean", "boolean", "double", "double", "double",
        "string", "string", "string", "string", "string", "string", "dateTime",
        "base64", "base64", "array", "array", "struct"])
expect("no parameters", proxy.echo(), [])

try:
    proxy.fail(7, "refused <on purpose> & with markup")
    failures.append("fail: no fault")
except xmlrpc.client.Fault as fault:
    expect("faultCode", fault.faultCode, 7)
    expect("faultString", fault.faultString, "refused <on purpose> & with markup")

try:
    proxy.no_such_method()
    failures.append("unknown method: no fault")
except xmlrpc.client.Fault as fault:
    expect("unknown method faultCode", fault.faultCode, -1)
    if "no_such_method" not in fault.faultString:
        failures.append("unknown method faultString: " + fault.faultString)

# A password method works like any other; the test reads our log afterwards.
expect("password", getattr(proxy, "Password_A.CheckPassword")("level2", "s3cret-Pa55"), True)

for line in failures:
    print(line, flush=True)
print("done", len(failures), flush=True)
sys.exit(1 if failures else 0)
