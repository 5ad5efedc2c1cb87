#!/usr/bin/env python3
"""A raw-socket peer that answers XML-RPC requests badly, one way per --mode.

Listens on the given loopback address (port printed as "port N"), reads each request whole
(head and Content-Length body) and prints "request N" for the N-th one, then answers as the mode
says. Prints "eof N" when the client closes connection N while the peer holds it. Ends when its
standard input closes or after --lifetime seconds.
"""
import argparse
import os
import socket
import sys
import threading

parser = argparse.ArgumentParser()
parser.add_argument("--address", required=True)
parser.add_argument("--mode", required=True)
parser.add_argument("--lifetime", type=float, default=60.0)
args = parser.parse_args()

OK_BODY = (b"<?xml version='1.0'?>\n<methodResponse>\n<params>\n<param>\n"
           b"<value><string>ok</string></value>\n</param>\n</params>\n</methodResponse>\n")
lock = threading.Lock()
requests = 0


def say(*words):
    with lock:
        print(*words, flush=True)


def head(length, status="200 OK", extra=b""):
    return (b"HTTP/1.1 " + status.encode() + b"\r\nContent-Type: text/xml\r\nContent-Length: " +
            str(length).encode() + b"\r\n" + extra + b"\r\n")


def reply(body, status="200 OK", extra=b""):
    return head(len(body), status, extra) + body


def read_request(conn, pending):
    """Returns (True, rest) after one whole request, (False, b"") at the end of the stream."""
    data = pending
    while b"\r\n\r\n" not in data:
        chunk = conn.recv(65536)
        if not chunk:
            return False, b""
        data += chunk
    head_bytes, _, rest = data.partition(b"\r\n\r\n")
    length = 0
    for line in head_bytes.split(b"\r\n")[1:]:
        name, _, value = line.partition(b":")
        if name.strip().lower() == b"content-length":
            length = int(value.strip())
    while len(rest) < length:
        chunk = conn.recv(65536)
        if not chunk:
            return False, b""
        rest += chunk
    return True, rest[length:]


def wait_for_eof(conn, number):
    while True:
        try:
            if not conn.recv(65536):
                break
        except OSError:
            break
    say("eof", number)


def answer(mode):
    half = reply(OK_BODY)
    deep = b"<value><array><data>" * 300 + b"<value>x</value>" + b"</data></array></value>" * 300
    return {
        "ok": reply(OK_BODY),
        "ok-close": reply(OK_BODY),
        "half": half[: len(half) // 2],
        "long-length": head(len(OK_BODY) + 10) + OK_BODY,
        "short-length": head(len(OK_BODY) - 30) + OK_BODY,
        "no-xml": reply(b"this is no XML at all"),
        "not-http": b"hello there\r\n\r\n",
        "too-much": head(10 ** 12) + b"x" * 1000,
        "big-body": reply(OK_BODY.replace(b"ok", b"k" * 40000)),
        "status-500": reply(OK_BODY, "500 Internal Server Error"),
        "chunked": b"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
        "head-flood": b"HTTP/1.1 200 OK\r\n" + b"X-Filler: " + b"y" * 100000 + b"\r\n\r\n",
        "truncated-xml": reply(OK_BODY[:-40]),
        "deep": reply(b"<?xml version='1.0'?><methodResponse><params><param>" + deep +
                      b"</param></params></methodResponse>"),
        "bad-int": reply(OK_BODY.replace(b"<string>ok</string>", b"<int>12x</int>")),
        "no-value": reply(b"<?xml version='1.0'?><methodResponse><params></params></methodResponse>"),
    }.get(mode)


def serve(conn, number):
    global requests
    pending = b""
    with conn:
        while True:
            whole, pending = read_request(conn, pending)
            if not whole:
                say("eof", number)
                return
            with lock:
                requests += 1
                count = requests
            say("request", count)
            mode = args.mode
            if mode == "silent-first":
                mode = "silent" if number == 1 else "ok"
            if mode == "silent":
                wait_for_eof(conn, number)
                return
            if mode == "close":
                return
            conn.sendall(answer(mode))
            if mode != "ok":
                return


listener = socket.create_server((args.address, 0))
print("port", listener.getsockname()[1], flush=True)


def accept_loop():
    number = 0
    while True:
        conn, _ = listener.accept()
        number += 1
        threading.Thread(target=serve, args=(conn, number), daemon=True).start()


threading.Thread(target=accept_loop, daemon=True).start()
threading.Timer(args.lifetime, lambda: os._exit(2)).start()
sys.stdin.read()
os._exit(0)
