#!/usr/bin/env python3
"""The relay's secured link for the TLS proxy's benchmark, and python's ssl client as its yardstick.

    tls_bench_peer.py serve ADDRESS PORT CERT KEY CA
        Listens with python's ssl (client certificate required), prints "port P"; on each link
        prints "cipher SUITE VERSION", answers the raw connection login with <value>0</value>, then answers every line "N" with N
        bytes. Ends when its standard input closes, or after 300 s.
    tls_bench_peer.py client ADDRESS PORT CHAIN KEY CA BYTES TRANSFERS CALLS
        Connects as the client (server name "Kestrion"), logs in, makes TRANSFERS transfers of BYTES
        and CALLS calls of one byte; prints "rate B" (bytes per second, the best transfer) and
        "small_us U" (the median call), then "done".
"""
import os
import socket
import ssl
import statistics
import sys
import threading
import time

LOGIN = (b"<?xml version=\"1.0\"?><methodCall><methodName>Login</methodName><params>"
         b"<param><value>user</value></param><param><value>bench</value></param></params></methodCall>")
ANSWER = b"<methodResponse><params><param><value>0</value></param></params></methodResponse>"
BLOB = os.urandom(16 << 20)


def serve_link(link):
    try:
        request = b""
        while b"</methodCall>" not in request and len(request) < 65536:
            chunk = link.recv(4096)
            if not chunk:
                return
            request += chunk
        link.sendall(ANSWER)
        held = b""
        while True:
            chunk = link.recv(65536)
            if not chunk:
                return
            held += chunk
            while b"\n" in held:
                line, held = held.split(b"\n", 1)
                size = min(int(line), len(BLOB))
                link.sendall(memoryview(BLOB)[:size])
    except (OSError, ValueError):
        pass
    finally:
        link.close()


def serve(address, port, cert, key, ca):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    context.load_verify_locations(ca)
    context.verify_mode = ssl.CERT_REQUIRED
    listener = socket.socket()
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind((address, port))
    listener.listen(4)
    listener.settimeout(0.2)
    print("port", listener.getsockname()[1], flush=True)
    stop = threading.Event()
    threading.Thread(target=lambda: (sys.stdin.read(), stop.set()), daemon=True).start()
    deadline = time.monotonic() + 300
    while not stop.is_set() and time.monotonic() < deadline:
        try:
            connection, _ = listener.accept()
        except socket.timeout:
            continue
        connection.settimeout(30)
        try:
            link = context.wrap_socket(connection, server_side=True)
        except (ssl.SSLError, OSError):
            connection.close()
            continue
        link.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        print("cipher", link.cipher()[0], link.version(), flush=True)
        threading.Thread(target=serve_link, args=(link,), daemon=True).start()


def receive(link, size):
    got = 0
    while got < size:
        chunk = link.recv(min(1 << 20, size - got))
        if not chunk:
            raise OSError("link closed")
        got += len(chunk)


def client(address, port, chain, key, ca, size, transfers, calls):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_CLIENT)
    # The version the proxy speaks (Mbed TLS 2.28 has no TLS 1.3), so both agree on the same suite.
    context.maximum_version = ssl.TLSVersion.TLSv1_2
    context.load_cert_chain(chain, key)
    context.load_verify_locations(ca)
    connection = socket.create_connection((address, port), timeout=30)
    connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    with context.wrap_socket(connection, server_hostname="Kestrion") as link:
        link.sendall(LOGIN)
        answer = b""
        while b"</methodResponse>" not in answer:
            answer += link.recv(4096)
        best = None
        for _ in range(transfers):
            start = time.perf_counter()
            link.sendall(b"%d\n" % size)
            receive(link, size)
            seconds = time.perf_counter() - start
            best = seconds if best is None else min(best, seconds)
        times = []
        for _ in range(calls):
            start = time.perf_counter()
            link.sendall(b"1\n")
            receive(link, 1)
            times.append(time.perf_counter() - start)
    print("rate", int(size / best), flush=True)
    print("small_us", int(statistics.median(times) * 1e6), flush=True)
    print("done", flush=True)


def main():
    if sys.argv[1] == "serve":
        serve(sys.argv[2], int(sys.argv[3]), *sys.argv[4:7])
    else:
        client(sys.argv[2], int(sys.argv[3]), *sys.argv[4:7], *(int(a) for a in sys.argv[7:10]))


if __name__ == "__main__":
    main()
