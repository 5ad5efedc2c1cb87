#!/usr/bin/env python3
"""A Modbus TCP gateway in front of a relay, as the Modbus tunnel meets it.

It receives the tunnel's packets with libmodbus (modbus_receive, through ctypes), so libmodbus
checks their MBAP header, function and byte count; the peer checks the rest of the framing
itself (transaction 1, protocol 0, its unit, quantity 8 x n, numbering). The pieces of a request
(function 15) are joined, inflated with zlib and sent to the relay (relay_sim.py) as the HTTP
request they are; the relay's answer is deflated and handed out in fragments of at most 246
bytes to the polls (function 1). Python standard library and libmodbus only.

    modbus_gateway_peer.py --address 127.0.0.N --relay-address A --relay-port P [options]

It prints "port N" once it listens, one line per packet ("packet 15 counter=C last=L n=N length=M",
"packet 1 counter=C first=F"), "request LENGTH" for each inflated request, and "note TEXT" for
anything odd. It ends when its standard input closes, after --lifetime seconds, or after
--max-packets packets.

Options:
  --slave N              its unit identifier (default 1)
  --not-ready N          answers the first N packets of each request phase and of each answer phase
                         "not ready"
  --exception-at K       answers the K-th packet (counted from 1 over the run) with an exception
                         (repeatable)
  --foreign-at K         answers the K-th packet from another unit (repeatable)
  --bad-m-at K           answers the K-th packet, a poll, with a byte count past the bytes sent
  --bad-length-at K      answers the K-th packet with an MBAP length over 260
  --split                writes every response in two parts with a pause between them
  --merged               writes each "Request OK" of a request's last piece in one segment with
                         the answer to the first poll, which it sends unasked
  --bad-answer           hands out bytes that do not inflate as the answer
  --bomb MIB             hands out a stream that inflates to MIB mebibytes as the answer
  --silence              never answers a poll

    modbus_gateway_peer.py --write-seeds FOLDER   writes the fuzz targets' seeds
"""

import argparse
import ctypes
import http.client
import os
import socket
import sys
import threading
import time
import zlib

FRAGMENT = 246


def say(*words):
    print(*words, flush=True)


class Gateway:
    def __init__(self, args):
        self.args = args
        self.request = bytearray()
        self.expected = 1
        self.answer = None
        self.fragments = []
        self.phase_count = 0
        self.packets = 0
        self.stray = None
        self.last_poll = 0
        self.next_fragment = 0

    def relay_answer(self, request):
        """Sends the inflated HTTP request to the relay and gives its whole HTTP answer."""
        args = self.args
        if args.bad_answer:
            return None, b"this is no zlib stream" * 20
        if args.silence:
            return None, b""
        if args.bomb:
            return None, zlib.compress(b"\0" * (args.bomb << 20), 9)
        with socket.create_connection((args.relay_address, args.relay_port), timeout=30) as relay:
            relay.sendall(request)
            response = http.client.HTTPResponse(relay)
            response.begin()
            body = response.read()
            head = "HTTP/1.1 %d %s\r\n" % (response.status, response.reason)
            for name, value in response.getheaders():
                head += "%s: %s\r\n" % (name, value)
            whole = head.encode("latin-1") + b"\r\n" + body
        return whole, zlib.compress(whole)

    def frame(self, unit, pdu):
        return bytes([0, 1, 0, 0, (len(pdu) + 1) >> 8, (len(pdu) + 1) & 0xFF, unit]) + pdu

    def handle(self, query):
        args = self.args
        self.packets += 1
        number = self.packets
        if len(query) < 8 or query[0:4] != b"\x00\x01\x00\x00":
            say("note bad header", query[:8].hex())
        if (query[4] << 8 | query[5]) != len(query) - 6:
            say("note bad MBAP length", query.hex())
        if query[6] != args.slave:
            say("note bad unit", query[6])
        function = query[7]
        if function == 0x0F:
            n = query[12]
            counter = query[8] | ((query[9] & ~0x20 & 0xFF) << 8)
            last = 1 if query[9] & 0x20 else 0
            if (query[10] << 8 | query[11]) != 8 * n or len(query) != 13 + n:
                say("note bad coil count", query[:13].hex())
            say("packet 15 counter=%d last=%d n=%d length=%d" % (counter, last, n, query[4] << 8 | query[5]))
            pdu_ok = bytes([0x0F, 0x00, 0x40 | (0x20 if last else 0), query[10], query[11]])
            pdu_busy = bytes([0x0F, 0x00, 0x00, query[10], query[11]])
            if counter == 1:
                if self.request:
                    say("note request restarted")
                self.request = bytearray()
                self.expected = 1
                if self.answer is not None or self.fragments:
                    self.phase_count = 0
                self.answer = None
                self.fragments = []
            if self.phase_count < args.not_ready:
                self.phase_count += 1
                return self.reply(number, pdu_busy)
            # A packet answered with an exception or from another unit is not taken.
            if number in args.exception_at or number in args.foreign_at:
                return self.reply(number, pdu_ok)
            if counter != self.expected:
                say("note out of order %d, expected %d" % (counter, self.expected))
            self.request += query[13:13 + n]
            self.expected = counter + 1
            if last:
                request = zlib.decompress(bytes(self.request))
                say("request %d" % len(request))
                whole, compressed = self.relay_answer(request)
                self.fragments = [compressed[i:i + FRAGMENT] for i in range(0, len(compressed), FRAGMENT)]
                self.answer = whole
                self.phase_count = 0
                self.last_poll = 0
                self.next_fragment = 0
                self.request = bytearray()
                if args.merged:
                    self.next_fragment = 1
                    self.last_poll = 1
                    self.stray = self.poll_pdu(1)
            return self.reply(number, pdu_ok)
        if function == 0x01:
            counter = query[8] | ((query[9] & 0x0F) << 8)
            first = 1 if query[9] & 0x10 else 0
            say("packet 1 counter=%d first=%d" % (counter, first))
            if (query[10] << 8 | query[11]) != 0x07C0:
                say("note bad poll quantity")
            if args.silence:
                return None
            if self.phase_count < args.not_ready:
                self.phase_count += 1
                return self.reply(number, bytes([0x01, 2, 0, 0]))
            # Fragments go out in order, one per poll; a poll with the number of the one before
            # asks for the same fragment again.
            if counter != self.last_poll:
                self.next_fragment += 1
            self.last_poll = counter
            return self.reply(number, self.poll_pdu(self.next_fragment))
        say("note unknown function", function)
        return self.reply(number, bytes([function | 0x80, 1]))

    def poll_pdu(self, counter):
        if not self.fragments or counter < 1 or counter > len(self.fragments):
            return bytes([0x01, 2, 0, 0])
        data = self.fragments[counter - 1]
        flags = 0x40 | (0x20 if counter == len(self.fragments) else 0) | ((counter >> 8) & 0x0F)
        return bytes([0x01, len(data) + 2, counter & 0xFF, flags]) + data

    def reply(self, number, pdu):
        args = self.args
        unit = args.slave
        if number in args.exception_at:
            pdu = bytes([pdu[0] | 0x80, 4])
        if number in args.foreign_at:
            unit = (args.slave + 1) & 0xFF
        frame = self.frame(unit, pdu)
        if number in args.bad_m_at and pdu[0] == 0x01:
            frame = frame[:8] + bytes([200]) + frame[9:]
        if number in args.bad_length_at:
            frame = frame[:4] + bytes([0x01, 0x2C]) + frame[6:]
        if self.stray is not None:
            frame += self.frame(unit, self.stray)
            self.stray = None
        return frame


def write_seeds(folder):
    """Seeds of the fuzz targets: the gateway's responses in a stream (the first byte sets the read
    size), and the relay's answers to the connection login."""
    args = argparse.Namespace(slave=1, exception_at=[], foreign_at=[], bad_m_at=[], bad_length_at=[],
                              bad_answer=False, bomb=0)
    gateway = Gateway(args)
    answer = b"HTTP/1.1 200 OK\r\nContent-Length: 60\r\n\r\n" + b"<methodResponse>" * 4
    compressed = zlib.compress(answer * 20)
    gateway.fragments = [compressed[i:i + FRAGMENT] for i in range(0, len(compressed), FRAGMENT)]
    stream = gateway.frame(1, bytes([0x0F, 0, 0x60, 0, 8])) + gateway.frame(1, bytes([0x01, 2, 0, 0]))
    for number in range(1, len(gateway.fragments) + 1):
        stream += gateway.frame(1, gateway.poll_pdu(number))
    stream += gateway.frame(2, bytes([0x8F, 4]))
    for step in (0, 6, 255):
        with open(os.path.join(folder, "modbus-responses-%d.bin" % step), "wb") as f:
            f.write(bytes([step]) + stream)
    for n, text in enumerate([b"<methodResponse><params><param><value>0</value></param></params></methodResponse>",
                              b"<value>5</value>", b"<value></value>", b"<value>12"]):
        with open(os.path.join(folder, "login-answer-%d.txt" % n), "wb") as f:
            f.write(text)


def main():
    if sys.argv[1:2] == ["--write-seeds"]:
        write_seeds(sys.argv[2])
        return
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--address", required=True)
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--relay-address", default="127.0.0.1")
    parser.add_argument("--relay-port", type=int, default=0)
    parser.add_argument("--slave", type=int, default=1)
    parser.add_argument("--lifetime", type=float, default=60.0)
    parser.add_argument("--max-packets", type=int, default=200000)
    parser.add_argument("--not-ready", type=int, default=0)
    parser.add_argument("--exception-at", type=int, action="append", default=[])
    parser.add_argument("--foreign-at", type=int, action="append", default=[])
    parser.add_argument("--bad-m-at", type=int, action="append", default=[])
    parser.add_argument("--bad-length-at", type=int, action="append", default=[])
    parser.add_argument("--split", action="store_true")
    parser.add_argument("--merged", action="store_true")
    parser.add_argument("--bad-answer", action="store_true")
    parser.add_argument("--bomb", type=int, default=0)
    parser.add_argument("--silence", action="store_true")
    args = parser.parse_args()
    if not args.address.startswith("127."):
        raise SystemExit("the gateway listens on loopback addresses only")

    lib = ctypes.CDLL("libmodbus.so.5", use_errno=True)
    lib.modbus_new_tcp.restype = ctypes.c_void_p
    lib.modbus_new_tcp.argtypes = [ctypes.c_char_p, ctypes.c_int]
    for name in ("modbus_tcp_listen", "modbus_tcp_accept", "modbus_receive", "modbus_set_indication_timeout",
                 "modbus_set_socket"):
        getattr(lib, name).restype = ctypes.c_int
    lib.modbus_tcp_listen.argtypes = [ctypes.c_void_p, ctypes.c_int]
    lib.modbus_tcp_accept.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int)]
    lib.modbus_receive.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_uint8)]
    lib.modbus_set_indication_timeout.argtypes = [ctypes.c_void_p, ctypes.c_uint32, ctypes.c_uint32]
    lib.modbus_set_socket.argtypes = [ctypes.c_void_p, ctypes.c_int]

    ctx = lib.modbus_new_tcp(args.address.encode(), args.port)
    server = lib.modbus_tcp_listen(ctx, 1)
    if server < 0:
        raise SystemExit("cannot listen: errno %d" % ctypes.get_errno())
    listening = socket.socket(fileno=os.dup(server))
    say("port", listening.getsockname()[1])
    listening.close()
    threading.Timer(args.lifetime, lambda: os._exit(2)).start()
    threading.Thread(target=lambda: (sys.stdin.read(), os._exit(0)), daemon=True).start()

    gateway = Gateway(args)
    query = (ctypes.c_uint8 * 260)()
    while True:
        listen_socket = ctypes.c_int(server)
        client = lib.modbus_tcp_accept(ctx, ctypes.byref(listen_socket))
        if client < 0:
            raise SystemExit("accept failed")
        say("note connected")
        lib.modbus_set_indication_timeout(ctx, 0, 0)
        while True:
            length = lib.modbus_receive(ctx, query)
            if length < 0:
                error = ctypes.get_errno()
                say("note receive ended errno=%d" % error)
                break
            if length == 0:
                continue
            frame = gateway.handle(bytes(query[:length]))
            if gateway.packets >= args.max_packets:
                say("note max packets reached")
                os._exit(0)
            if frame is None:
                continue
            try:
                if args.split:
                    os.write(client, frame[:5])
                    time.sleep(0.02)
                    os.write(client, frame[5:])
                else:
                    os.write(client, frame)
            except OSError:
                break
        os.close(client)
        lib.modbus_set_socket(ctx, -1)


if __name__ == "__main__":
    main()
