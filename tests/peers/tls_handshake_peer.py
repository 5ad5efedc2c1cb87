#!/usr/bin/env python3
"""openssl s_server as the relay's side of a TLS handshake, asking for the client's certificate.

    tls_handshake_peer.py ADDRESS PORT CERT KEY CA [extra s_server options]

Runs "openssl s_server -Verify 1 -verify_return_error" on ADDRESS:PORT with the relay's
certificate and key and the authority the client must be signed by; prints "port PORT" once it
accepts, then s_server's lines ("line TEXT"). It serves one connection and ends, or ends when its
standard input closes or after 60 seconds.
"""
import os
import subprocess
import sys
import threading


def main():
    address, port, cert, key, ca = sys.argv[1:6]
    if not address.startswith("127."):
        raise SystemExit("loopback addresses only")
    server = subprocess.Popen(["openssl", "s_server", "-accept", "%s:%s" % (address, port), "-cert", cert, "-key",
                               key, "-CAfile", ca, "-Verify", "1", "-verify_return_error", "-naccept", "1",
                               *sys.argv[6:]],
                              stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    threading.Timer(60, server.kill).start()
    threading.Thread(target=lambda: (sys.stdin.read(), server.kill()), daemon=True).start()
    for line in server.stdout:
        line = line.rstrip("\n")
        if line == "ACCEPT":
            print("port", port, flush=True)
        else:
            print("line", line, flush=True)
    server.wait()
    os._exit(0)


if __name__ == "__main__":
    main()
