#!/usr/bin/env python3
"""The far end of the serial eRPC link on a pseudo-terminal, as a relay speaks it.

It opens a pseudo-terminal pair and prints "PTY <path of the far end>"; the program under test
opens that path (through a COM port binding). Its layers, from the line up, can be imported by
other peers:

- crc32_mpeg2, encode_frame, line_units, LineDecoder: the frame and its line coding. A frame is
  length (n + 6), control (sequence << 4 | retry), n payload bytes and the low 16 bits of
  CRC-32/MPEG-2 over everything before them, little-endian; on the line DLE 03 <frame> DLE 02
  with every DLE (0x10) of the frame doubled. DLE 06 is ACK, DLE 15 NAK.
- Link: stop-and-wait; every good frame is answered with ACK, a damaged one with NAK; a frame of
  its own is resent 150 ms after it was sent when no answer came (retry + 1, up to 15), at once
  after a NAK; a frame with a retry count other than 0 and the sequence of the last one taken is
  a repeat, acknowledged and not taken again.
- fragments_of, FragmentAssembler: fragments of a message: a header word (marker, pad, last,
  first, request, 10 bits of each half of the transport ID, index modulo 64) and up to 64 payload
  bytes, the first carrying the message's interface hash before its bytes.
- parse_header, reply_header: the eRPC message header (version 1, service, method, type) and
  its sequence.

As a relay it answers every request (type 0) through reply_to, which another peer may replace:
method 1 with the request's parameters (an echo), method 2 with a reply of the total length its
first parameter (u32) asks for, filled with (i % 251) for parameter byte i; any other method with
the header alone. A reply has type 2, the
request's sequence and interface hash, and the transport ID's halves swapped with bit 31 clear.

Faults are chosen by options; commands on standard input drive the link by hand ("send HEX",
"frame HEX SEQUENCE RETRY", "raw HEX", "quit"). It prints one line per event the caller may need
("REQUEST ...", and with --verbose "RX-FRAME ...", "RX-ACK", ...). It ends when its standard input
closes, after --max-seconds, or after --max-frames received frames.
"""

import argparse
import binascii
import collections
import heapq
import os
import select
import struct
import sys
import time
import tty

DLE = 0x10
STX = 0x03
ETX = 0x02
ACK = 0x06
NAK = 0x15
CONTROL = 0x80
MAX_FRAME = 74
ANSWER_WAIT = 0.150
MAX_RETRY = 15
LARGEST_FRAGMENT = 64
# 10 bit times (start, 8 data bits, stop) at 57600 baud.
BYTE_TIME_57600 = 10.0 / 57600.0


def _crc_table():
    table = []
    for i in range(256):
        value = i << 24
        for _ in range(8):
            value = ((value << 1) ^ 0x04C11DB7) if value & 0x80000000 else (value << 1)
            value &= 0xFFFFFFFF
        table.append(value)
    return table


_CRC_TABLE = _crc_table()


def crc32_mpeg2(data):
    crc = 0xFFFFFFFF
    for byte in data:
        crc = ((crc << 8) & 0xFFFFFFFF) ^ _CRC_TABLE[((crc >> 24) ^ byte) & 0xFF]
    return crc


def encode_frame(sequence, retry, payload):
    """The frame's bytes, without line coding."""
    head = struct.pack("<HH", len(payload) + 6, ((sequence & 0xFFF) << 4) | (retry & 0xF)) + bytes(payload)
    return head + struct.pack("<H", crc32_mpeg2(head) & 0xFFFF)


def line_units(frame):
    """The line units of a frame: start, each byte (a DLE doubled), end."""
    units = [bytes([DLE, STX])]
    for byte in frame:
        units.append(bytes([DLE, DLE]) if byte == DLE else bytes([byte]))
    units.append(bytes([DLE, ETX]))
    return units


def check_frame(raw):
    """(sequence, retry, payload) of a good frame, or None for a damaged one."""
    if len(raw) < 6:
        return None
    length, control = struct.unpack_from("<HH", raw, 0)
    (check,) = struct.unpack_from("<H", raw, len(raw) - 2)
    if length != len(raw) or check != crc32_mpeg2(raw[:-2]) & 0xFFFF:
        return None
    return control >> 4, control & 0xF, bytes(raw[4:-2])


def self_test():
    assert crc32_mpeg2(b"123456789") == 0x0376E6E7
    sync = struct.pack("<I", 0x12345678)
    assert encode_frame(0, 0, sync) == bytes.fromhex("0a000000785634 12ded2".replace(" ", ""))
    assert b"".join(line_units(encode_frame(0, 0, sync))) == bytes.fromhex("10030a00000078563412ded21002")
    assert b"".join(line_units(encode_frame(1, 0, sync))) == bytes.fromhex("10030a0010100078563412e9181002")


class LineDecoder:
    """Bytes from the line to events: ("frame", bytes), ("ack",), ("nak",), ("control", c, d),
    ("line", bytes) with the raw line bytes of a finished frame."""

    def __init__(self):
        self.dle = False
        self.in_frame = False
        self.frame = bytearray()
        self.line = bytearray()
        self.control = []
        self.control_left = 0

    def feed(self, byte):
        if self.control_left:
            self.control.append(byte)
            self.control_left -= 1
            if not self.control_left:
                return [("control", self.control[0], self.control[1])]
            return []
        if self.in_frame:
            self.line.append(byte)
        if not self.dle:
            if byte == DLE:
                self.dle = True
            else:
                self._append(byte)
            return []
        self.dle = False
        if byte == ETX:
            if self.in_frame:
                self.in_frame = False
                return [("line", bytes(self.line)), ("frame", bytes(self.frame))]
        elif byte == STX:
            self.in_frame = True
            self.frame = bytearray()
            self.line = bytearray([DLE, STX])
        elif byte == ACK:
            return [("ack",)]
        elif byte == NAK:
            return [("nak",)]
        elif byte == DLE:
            self._append(DLE)
        elif byte == CONTROL:
            self.control = []
            self.control_left = 2
        else:
            self.in_frame = False
        return []

    def _append(self, byte):
        if not self.in_frame:
            return
        if len(self.frame) >= MAX_FRAME:
            self.in_frame = False
            return
        self.frame.append(byte)


def fragment_header(transport_id, pad, first, last, index):
    return (0x80000000 | (pad & 3) << 29 | (last and 1 or 0) << 28 | (first and 1 or 0) << 27
            | ((transport_id >> 31) & 1) << 26 | ((transport_id >> 16) & 0x3FF) << 16
            | (transport_id & 0x3FF) << 6 | (index & 0x3F))


def transport_id_of(header):
    return ((header >> 26) & 1) << 31 | 0x8000 | (header & 0x03FF0000) | ((header >> 6) & 0x3FF)


def fragments_of(transport_id, interface_hash, message):
    """The payloads (header word and words) of a message's fragments."""
    result = []
    data = struct.pack("<I", interface_hash) + bytes(message)
    offset = 0
    index = 0
    while True:
        chunk = data[offset:offset + LARGEST_FRAGMENT]
        offset += len(chunk)
        last = offset >= len(data)
        pad = (4 - len(chunk) % 4) % 4
        header = fragment_header(transport_id, pad, index == 0, last, index)
        result.append(struct.pack("<I", header) + chunk + bytes(pad))
        index += 1
        if last:
            return result


class FragmentAssembler:
    """Fragments back to messages; calls on_message(transport_id, hash, bytes) for each one and
    on_error(text) for fragments it cannot place."""

    def __init__(self, on_message, on_error):
        self.on_message = on_message
        self.on_error = on_error
        self.partial = {}

    def feed(self, payload):
        if len(payload) < 4 or len(payload) % 4:
            return self.on_error("payload of %d bytes" % len(payload))
        (header,) = struct.unpack_from("<I", payload, 0)
        words = payload[4:]
        if not header & 0x80000000:
            return self.on_error("header 0x%08X without marker" % header)
        pad = (header >> 29) & 3
        last = bool(header & 0x10000000)
        first = bool(header & 0x08000000)
        index = header & 0x3F
        if pad and not last:
            return self.on_error("header 0x%08X with pad on a fragment that is not the last" % header)
        transport_id = transport_id_of(header)
        data = words[:len(words) - pad]
        if first:
            if len(data) < 4:
                return self.on_error("first fragment without interface hash")
            if index != 0:
                return self.on_error("first fragment with index %d" % index)
            (interface_hash,) = struct.unpack_from("<I", data, 0)
            self.partial[transport_id] = [interface_hash, bytearray(data[4:]), 1]
        else:
            entry = self.partial.get(transport_id)
            if entry is None:
                return self.on_error("fragment %d of 0x%08X without its first" % (index, transport_id))
            if index != entry[2] % 64:
                del self.partial[transport_id]
                return self.on_error("fragment %d of 0x%08X out of order" % (index, transport_id))
            entry[1] += data
            entry[2] += 1
        if last:
            interface_hash, message, _ = self.partial.pop(transport_id)
            self.on_message(transport_id, interface_hash, bytes(message))


def parse_header(message):
    """(type, service, method, sequence) of an eRPC message, or None."""
    if len(message) < 8:
        return None
    header, sequence = struct.unpack_from("<II", message, 0)
    if header >> 24 != 1:
        return None
    return header & 0xFF, (header >> 16) & 0xFF, (header >> 8) & 0xFF, sequence


def reply_header(service, method, sequence, message_type=2):
    return struct.pack("<II", 0x01000000 | (service & 0xFF) << 16 | (method & 0xFF) << 8 | (message_type & 0xFF),
                       sequence & 0xFFFFFFFF)


def reply_transport_id(request_id):
    """The halves swapped, bit 31 clear."""
    swapped = ((request_id & 0xFFFF) << 16) | (request_id >> 16)
    return swapped & 0x7FFFFFFF


def sized_parameters(count):
    return bytes(i % 251 for i in range(count))


class Peer:
    def __init__(self, options):
        self.options = options
        self.master, self.slave = os.openpty()
        tty.setraw(self.slave)
        os.set_blocking(self.master, False)
        self.path = os.ttyname(self.slave)
        self.byte_time = BYTE_TIME_57600 if options.pace else 0.0
        self.start = time.monotonic()
        self.running = True
        self.line_open = True
        self.decoder = LineDecoder()
        self.assembler = FragmentAssembler(self.on_message, self.on_fragment_error)
        # Received bytes with the time at which they have crossed the line.
        self.rx_pending = collections.deque()
        self.rx_clock = 0.0
        # Line units to send; each is (bytes, callback when written or None).
        self.tx_units = collections.deque()
        self.tx_clock = 0.0
        self.timers = []
        self.timer_count = 0
        # The link's sending side.
        self.send_queue = collections.deque()
        self.current = None
        self.awaiting = False
        self.answer_timer = None
        self.sequence = 0
        self.frames_sent = 0
        # The link's receiving side.
        self.last_sequence = None
        self.frames_received = 0
        self.replies = 0
        self.stdin_buffer = b""

    # Output.
    def say(self, text):
        sys.stdout.write(text + "\n")
        sys.stdout.flush()

    def verbose(self, text):
        if self.options.verbose:
            self.say(text)

    # Timers.
    def after(self, delay, action):
        self.timer_count += 1
        entry = [time.monotonic() + delay, self.timer_count, action, True]
        heapq.heappush(self.timers, entry)
        return entry

    @staticmethod
    def cancel(entry):
        if entry is not None:
            entry[3] = False

    # The line.
    def put_units(self, units, on_end=None, front=False):
        # A line that has gone quiet starts again now; while it is busy, units follow back to back.
        if self.byte_time and not self.tx_units:
            self.tx_clock = max(self.tx_clock, time.monotonic())
        if front:
            for unit in reversed(units):
                self.tx_units.appendleft((unit, None))
            return
        for i, unit in enumerate(units):
            self.tx_units.append((unit, on_end if i == len(units) - 1 else None))

    def send_handshake(self, byte, delay=0.0):
        if delay:
            self.after(delay, lambda: self.put_units([bytes([DLE, byte])], front=True))
        else:
            self.put_units([bytes([DLE, byte])], front=True)

    def flush_tx(self, now):
        chunk = bytearray()
        callbacks = []
        while self.tx_units and (self.byte_time == 0.0 or self.tx_clock <= now):
            unit, on_end = self.tx_units.popleft()
            chunk += unit
            if self.byte_time:
                self.tx_clock += len(unit) * self.byte_time
            if on_end is not None:
                callbacks.append(on_end)
        if not chunk or not self.line_open:
            return
        written = 0
        deadline = now + 1.0
        while written < len(chunk) and time.monotonic() < deadline:
            try:
                written += os.write(self.master, chunk[written:])
            except BlockingIOError:
                select.select([], [self.master], [], 0.01)
            except OSError:
                break
        for callback in callbacks:
            callback()

    def line_done_time(self):
        return max(self.tx_clock, time.monotonic()) if self.byte_time else time.monotonic()

    # The sending side of the link.
    def queue_payload(self, payload, duplicate_retry=None):
        self.send_queue.append((payload, duplicate_retry))
        self.start_next()

    def start_next(self):
        if self.current is not None or not self.send_queue:
            return
        payload, duplicate_retry = self.send_queue.popleft()
        self.frames_sent += 1
        self.current = {"payload": payload, "sequence": self.sequence, "retry": 0, "number": self.frames_sent,
                        "attempt": 0, "duplicate": duplicate_retry}
        self.sequence = (self.sequence + 1) & 0xFFF
        self.transmit()

    def transmit(self):
        current = self.current
        current["attempt"] += 1
        units = line_units(encode_frame(current["sequence"], current["retry"], current["payload"]))
        first_attempt = current["attempt"] == 1
        if first_attempt and current["number"] == self.options.drop_tx:
            self.verbose("TX-DROPPED seq=%d" % current["sequence"])
            self.frame_ended()
            return
        if first_attempt and current["number"] == self.options.flip_tx:
            # A bit of the first payload byte; a doubled DLE would change the coding instead.
            index = 5 if units[5] != bytes([DLE, DLE]) else 4
            units[index] = bytes([units[index][0] ^ 0x01])
            self.verbose("TX-FLIPPED seq=%d" % current["sequence"])
        self.put_units(units, on_end=self.frame_ended)

    def frame_ended(self):
        self.awaiting = True
        wait = ANSWER_WAIT + (self.line_done_time() - time.monotonic())
        self.answer_timer = self.after(wait, self.answer_timed_out)

    def answer_timed_out(self):
        if not self.awaiting or self.current is None:
            return
        self.awaiting = False
        self.current["retry"] = min(self.current["retry"] + 1, MAX_RETRY)
        self.verbose("TX-RESEND seq=%d retry=%d" % (self.current["sequence"], self.current["retry"]))
        if self.current["attempt"] > 200:
            self.current = None
            self.start_next()
            return
        self.transmit()

    def on_ack(self):
        self.verbose("RX-ACK")
        if not self.awaiting:
            return
        self.awaiting = False
        self.cancel(self.answer_timer)
        current = self.current
        self.current = None
        if current is not None and current["duplicate"] is not None:
            # The same frame once more, as a fresh frame with the given retry count.
            self.current = dict(current, retry=current["duplicate"], duplicate=None, attempt=1)
            self.put_units(line_units(encode_frame(current["sequence"], current["duplicate"], current["payload"])),
                           on_end=self.frame_ended)
            return
        self.start_next()

    def on_nak(self):
        self.verbose("RX-NAK")
        if not self.awaiting or self.current is None:
            return
        self.awaiting = False
        self.cancel(self.answer_timer)
        self.transmit()

    # The receiving side of the link.
    def on_frame(self, raw):
        checked = check_frame(raw)
        if checked is None:
            self.verbose("RX-BAD len=%d" % len(raw))
            if not self.options.silent:
                self.send_handshake(NAK)
            return
        sequence, retry, payload = checked
        self.frames_received += 1
        number = self.frames_received
        repeat = retry != 0 and sequence == self.last_sequence
        self.verbose("RX-FRAME seq=%d retry=%d len=%d repeat=%d payload=%s"
                     % (sequence, retry, len(payload), repeat and 1 or 0, payload.hex()))
        if self.options.close_after and number >= self.options.close_after:
            self.close_line()
            return
        if self.options.silent or number == self.options.drop_rx:
            return
        if number == self.options.nak_rx:
            self.send_handshake(NAK)
            return
        late = self.options.late_ack
        self.send_handshake(ACK, late[1] / 1000.0 if late and late[0] == number else 0.0)
        if number == self.options.dup_ack:
            self.send_handshake(ACK)
        if repeat:
            return
        self.last_sequence = sequence
        self.assembler.feed(payload)

    def on_fragment_error(self, text):
        self.say("BAD-FRAGMENT " + text)

    # The relay.
    def reply_to(self, transport_id, interface_hash, method, parameters):
        """The reply's bytes after its header for a request, or None for no reply at all. Another
        peer on these layers gives its own replies here."""
        if method == 1:
            return parameters
        if method == 2 and len(parameters) >= 4:
            (length,) = struct.unpack_from("<I", parameters, 0)
            return sized_parameters(max(length, 8) - 8)
        return b""

    def report_request(self, transport_id, interface_hash, message):
        self.say("REQUEST tid=0x%08X hash=0x%08X len=%d crc=%08X"
                 % (transport_id, interface_hash, len(message), binascii.crc32(message) & 0xFFFFFFFF))

    def on_message(self, transport_id, interface_hash, message):
        self.report_request(transport_id, interface_hash, message)
        header = parse_header(message)
        if header is None or not transport_id & 0x80000000 or header[0] != 0:
            return
        _, service, method, sequence = header
        reply = self.reply_to(transport_id, interface_hash, method, message[8:])
        if reply is None:
            return
        self.replies += 1
        first = self.replies == 1
        options = self.options
        message_type = 0 if first and options.type0 else 2
        if first and options.stale_sequence:
            sequence -= 1
        if first and options.wrong_hash:
            interface_hash = (interface_hash + 1) & 0xFFFFFFFF
        if first and options.oversized:
            reply = sized_parameters(8200 - 8)
        payloads = fragments_of(reply_transport_id(transport_id), interface_hash,
                                reply_header(service, method, sequence, message_type) + reply)
        if options.drop_fragment is not None and len(payloads) > options.drop_fragment and not options.fragment_fault_done:
            del payloads[options.drop_fragment]
            options.fragment_fault_done = True
        if options.swap_fragments and len(payloads) >= 3 and not options.fragment_fault_done:
            payloads[1], payloads[2] = payloads[2], payloads[1]
            options.fragment_fault_done = True
        if first and options.short_payload:
            payloads[0:0] = [b"\x01\x02", b"\x01\x02\x03\x04\x05\x06"]
        if first and options.bit31_clear:
            payloads.insert(0, struct.pack("<I", fragment_header(reply_transport_id(transport_id), 0, True, True, 0)
                                           & 0x7FFFFFFF) + struct.pack("<III", interface_hash, 0, 0))
        delay = options.delay[0] / 1000.0 if options.delay and self.replies <= options.delay[1] else 0.0
        duplicate = options.dup_tx[1] if options.dup_tx and self.replies == options.dup_tx[0] else None

        def send():
            for i, payload in enumerate(payloads):
                self.queue_payload(payload, duplicate if i == 0 else None)

        if delay:
            self.after(delay, send)
        else:
            send()

    def close_line(self):
        if self.line_open:
            self.line_open = False
            os.close(self.master)
            os.close(self.slave)
            self.say("CLOSED")

    # Commands from standard input.
    def command(self, line):
        words = line.split()
        if not words:
            return
        if words[0] == "quit":
            self.running = False
        elif words[0] == "send":
            self.queue_payload(bytes.fromhex(words[1]))
        elif words[0] == "frame":
            self.put_units(line_units(encode_frame(int(words[2]), int(words[3]), bytes.fromhex(words[1]))))
        elif words[0] == "raw":
            self.put_units([bytes.fromhex(words[1])])
        self.say("OK " + words[0])

    def read_stdin(self):
        data = os.read(sys.stdin.fileno(), 4096)
        if not data:
            self.running = False
            return
        self.stdin_buffer += data
        while b"\n" in self.stdin_buffer:
            line, self.stdin_buffer = self.stdin_buffer.split(b"\n", 1)
            self.command(line.decode())

    def read_line(self, now):
        try:
            data = os.read(self.master, 4096)
        except BlockingIOError:
            return
        except OSError:
            # The program under test has closed its end.
            data = b""
        for byte in data:
            self.rx_clock = max(self.rx_clock, now) + self.byte_time
            self.rx_pending.append((self.rx_clock, byte))

    def process_received(self, now):
        while self.rx_pending and self.rx_pending[0][0] <= now:
            _, byte = self.rx_pending.popleft()
            for event in self.decoder.feed(byte):
                if event[0] == "frame":
                    self.on_frame(event[1])
                elif event[0] == "line":
                    if self.options.print_line:
                        self.say("RX-LINE " + event[1].hex())
                elif event[0] == "ack":
                    self.on_ack()
                elif event[0] == "nak":
                    self.on_nak()
            if not self.line_open:
                self.rx_pending.clear()

    def run(self):
        self.say("PTY " + self.path)
        stdin = sys.stdin.fileno()
        while self.running:
            now = time.monotonic()
            if now - self.start > self.options.max_seconds or self.frames_received >= self.options.max_frames:
                break
            self.process_received(now)
            while self.timers and self.timers[0][0] <= now:
                entry = heapq.heappop(self.timers)
                if entry[3]:
                    entry[2]()
            if self.line_open:
                self.flush_tx(now)
            wake = [now + 0.5]
            if self.rx_pending:
                wake.append(self.rx_pending[0][0])
            if self.timers:
                wake.append(self.timers[0][0])
            if self.tx_units and self.line_open:
                wake.append(self.tx_clock if self.byte_time else now)
            timeout = max(0.0, min(wake) - time.monotonic())
            readers = [stdin]
            if self.line_open and not self.options.deaf:
                readers.append(self.master)
            ready, _, _ = select.select(readers, [], [], timeout)
            now = time.monotonic()
            if stdin in ready:
                self.read_stdin()
            if self.line_open and self.master in ready:
                self.read_line(now)
        self.say("DONE received=%d sent=%d" % (self.frames_received, self.frames_sent))


def write_seeds(folder):
    """Seeds for the fuzz targets of the link: line bytes, fragment records and codec inputs."""
    reply_id = 0x000280C8
    reply = reply_header(2, 1, 0) + sized_parameters(192)
    payloads = fragments_of(reply_id, 0x7E57AB1E, reply)
    line = b"".join(line_units(encode_frame(0, 0, struct.pack("<I", 0x12345678)))) + bytes([DLE, ACK])
    for number, payload in enumerate(payloads):
        line += b"".join(line_units(encode_frame(16 + number, 0, payload)))
    line += bytes([DLE, NAK]) + b"".join(line_units(encode_frame(16, 1, payloads[0])))
    # A fragment record: its word count after the header, the header and the words.
    records = b"".join(bytes([(len(p) - 4) // 4]) + p for p in payloads)
    # A codec input: the number of fields, their kinds, then the message.
    kinds = bytes([3, 4, 5, 12, 13, 14, 15, 16, 0, 1, 2])
    seeds = {
        "erpc-line.bin": line,
        "erpc-fragments.bin": records,
        "erpc-message.bin": bytes([len(kinds)]) + kinds + reply,
        "erpc-message-fields.bin": bytes([4, 12, 13, 5, 3]) + reply_header(2, 1, 0)
        + struct.pack("<I", 3) + b"abc" + struct.pack("<I", 2) + b"\x00\xff" + b"\x01" + struct.pack("<I", 7),
    }
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


def pair(text):
    first, _, second = text.partition(":")
    return int(first), int(second or "1")


def add_link_options(parser):
    """The options of the link and its faults, which every peer on these layers takes."""
    parser.add_argument("--pace", action="store_true", help="the line at 57600 8N1 both ways")
    parser.add_argument("--verbose", action="store_true", help="a line per frame and answer")
    parser.add_argument("--print-line", action="store_true", help="the raw line bytes of every frame received")
    parser.add_argument("--max-seconds", type=float, default=60.0)
    parser.add_argument("--max-frames", type=int, default=200000)
    parser.add_argument("--drop-rx", type=int, default=0, help="the n-th frame received gets no answer")
    parser.add_argument("--nak-rx", type=int, default=0, help="the n-th frame received is answered NAK")
    parser.add_argument("--drop-tx", type=int, default=0, help="the n-th frame sent is lost once")
    parser.add_argument("--flip-tx", type=int, default=0, help="a bit of the n-th frame sent is flipped once")
    parser.add_argument("--dup-tx", type=pair, default=None, metavar="N:RETRY",
                        help="the first frame of the n-th reply is sent again after its ACK, with that retry count")
    parser.add_argument("--dup-ack", type=int, default=0, help="the ACK of the n-th frame received is sent twice")
    parser.add_argument("--late-ack", type=pair, default=None, metavar="N:MS",
                        help="the ACK of the n-th frame received is sent ms late")
    parser.add_argument("--delay", type=pair, default=None, metavar="MS:COUNT",
                        help="the first COUNT replies are sent ms late")
    parser.add_argument("--drop-fragment", type=int, default=None, metavar="INDEX",
                        help="that fragment of the first reply that has it is not sent")
    parser.add_argument("--swap-fragments", action="store_true",
                        help="fragments 1 and 2 of the first reply with three or more change places")
    parser.add_argument("--short-payload", action="store_true",
                        help="frames of 2 and 6 payload bytes before the first reply")
    parser.add_argument("--bit31-clear", action="store_true",
                        help="a fragment whose header lacks the marker before the first reply")
    parser.add_argument("--wrong-hash", action="store_true", help="the first reply carries another interface hash")
    parser.add_argument("--stale-sequence", action="store_true", help="the first reply carries the previous sequence")
    parser.add_argument("--type0", action="store_true", help="the first reply is of message type 0")
    parser.add_argument("--oversized", action="store_true", help="the first reply is 8,200 bytes long")
    parser.add_argument("--silent", action="store_true", help="frames are read and never answered")
    parser.add_argument("--deaf", action="store_true", help="the line is never read")
    parser.add_argument("--close-after", type=int, default=0, help="the line is closed after n frames received")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    add_link_options(parser)
    parser.add_argument("--write-seeds", metavar="FOLDER", help="writes fuzzing seeds into the folder and ends")
    options = parser.parse_args()
    options.fragment_fault_done = False
    self_test()
    if options.write_seeds:
        write_seeds(options.write_seeds)
        return
    Peer(options).run()


if __name__ == "__main__":
    main()
