#!/usr/bin/env python3
"""An XML-RPC server of python's standard library as the far side of our client.

Listens on the given loopback address (port 0: a free port, printed as "port N"), closing the
connection after every reply (--mode close, HTTP/1.0) or keeping it (--mode keep, HTTP/1.1).
Ends when its standard input closes or after --lifetime seconds.
"""
import argparse
import os
import sys
import threading
import time
import xmlrpc.client
import xmlrpc.server

parser = argparse.ArgumentParser()
parser.add_argument("--address", required=True)
parser.add_argument("--mode", choices=["close", "keep"], required=True)
parser.add_argument("--lifetime", type=float, default=60.0)
args = parser.parse_args()

connections = 0


class Handler(xmlrpc.server.SimpleXMLRPCRequestHandler):
    protocol_version = "HTTP/1.1" if args.mode == "keep" else "HTTP/1.0"
    rpc_paths = ("/RPC2",)
    timeout = 30

    def setup(self):
        global connections
        connections += 1
        super().setup()


server = xmlrpc.server.SimpleXMLRPCServer((args.address, 0), requestHandler=Handler, logRequests=False,
                                          use_builtin_types=True)


def echo(*params):
    return list(params)


def typeof(*params):
    return [type(p).__name__ for p in params]


def fault(code, text):
    raise xmlrpc.client.Fault(code, text)


def connection_count():
    return connections


def delay(milliseconds):
    time.sleep(milliseconds / 1000.0)
    return True


server.register_function(echo, "echo")
server.register_function(typeof, "typeof")
server.register_function(fault, "fault")
server.register_function(connection_count, "connections")
server.register_function(delay, "delay")
server.register_function(echo, "Value_B.GetValue")
server.register_function(lambda: True, "Connection_A.Login")

threading.Thread(target=server.serve_forever, daemon=True).start()
threading.Timer(args.lifetime, lambda: os._exit(2)).start()
print("port", server.server_address[1], flush=True)
sys.stdin.read()
os._exit(0)
