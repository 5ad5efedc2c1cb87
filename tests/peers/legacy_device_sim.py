#!/usr/bin/env python3
"""A simulated bus of older-line relays on a pseudo-terminal: native frames or Modbus RTU.

    legacy_device_sim.py [options]

It opens a pseudo-terminal pair (os.openpty), prints "PTY <path of the far end>" and answers on
that line as the devices of --slave ADDR:TYPE:VARIANT (default 1:0x0012:0x3456) would. Each device
holds its objects as one byte-addressed memory, object n at byte n (--object ADDR:NUMBER=HEX sets some; the rest
read as the low byte of their offset), a password (--password, default 1234), a clock and a ring
of disturbance records. With --modbus it speaks Modbus RTU instead: register r holds bytes 2r and
2r + 1 of the objects as one big-endian word, function 17 reports type and variant.

The line: --echo sends every byte it hears straight back (a direct line that hears itself);
--modem answers "AT" with "OK", the set-up commands with "OK" and the dial with "CONNECT 9600"
(--no-connect: never). Every request is printed as "RX <hex>" (the native frame unstuffed, or the
Modbus request) and every reply as "TX <hex>" (before stuffing).

Faults of the n-th request (1-based, "@*" every one, "@2-4" a range): --fault KIND@N with KIND
drop (no reply), badcrc, garbage (bytes without a start byte before the reply), delay (the reply
after 300 ms), dead (the line stays silent from then on), foreign (the reply of another address),
wrongcode (a reply with another code), n0 and n255 (a length byte of 0 or 255), short (one data
byte fewer), long92 (a 0x92 item of 9 bytes), exception (Modbus exception code 2), late (the
previous request's reply first, then this one's), status=N (a write answered with status N).

Disturbance records: --records 8,9,1,2 fills each device's ring (oldest first) with records of
--samples N samples per channel on the analog channels --analog 1,2 and the digital channel
--digital 16 (two words a value, bit 0 set from sample --trigger on). Natively request 0x30 lists,
reads headers and data blocks (32 samples a block), deletes the oldest and triggers; on Modbus each
record is a COMTRADE .cfg and .dat pair behind the file window (objects 256-260 the list, 262 the
record, 264 the file, 266 its length in words, 284/286 the offset, 288 the window, coil object 8
deletes the oldest). --record-dump FOLDER writes rec<N>.json (what a download must store) and
rec<N>.cfg / rec<N>.dat (the files' bytes). --quiet prints no RX/TX lines.

Ends when standard input closes, after --max-seconds or after --max-requests requests. With
--write-seeds FOLDER it writes seeds of the reply fuzz targets and ends.
Python standard library only.
"""
import argparse
import os
import select
import sys
import time
import tty

START = 0x5A
STUFF = 0xFD


def crc16(data):
    crc = 0xFFFF
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def with_crc(data):
    crc = crc16(data)
    return bytes(data) + bytes([crc & 0xFF, crc >> 8])


def native_frame(address, code, data):
    return bytes([START]) + with_crc(bytes([address, len(data) & 0xFF, code]) + bytes(data))


def stuff(frame):
    out = bytearray(frame[:1])
    for byte in frame[1:]:
        out.append(byte)
        if byte == START:
            out.append(STUFF)
    return bytes(out)


def analog_sample(channel, sample):
    value = (channel * 1237 + sample * 331) % 65536
    return value - 65536 if value >= 32768 else value


def digital_value(pair, trigger):
    value = ((pair % 7) << 17) | ((pair * 6) & 0xFFFE)
    return value | 1 if 2 * pair >= trigger else value


class Record:
    def __init__(self, number, options):
        self.number = number
        self.samples = options.samples
        self.analog = options.analog
        self.digital = options.digital
        self.trigger = options.trigger
        milliseconds = 12000 + number * 37
        self.clock = bytes([milliseconds & 0xFF, milliseconds >> 8, (number * 5) % 60, 14, 17, 12, 2026 & 0xFF,
                            2026 >> 8])
        self.cfg = ("MTR312,1,1999\r\n%dT,%dA,1D\r\n" % (len(self.analog) + 1, len(self.analog)) +
                    "".join("%d,CH%d,,,A,0.01,0,0,-32768,32767,1,1,P\r\n" % (i + 1, c)
                            for i, c in enumerate(self.analog)) +
                    "1,Trip,,,0\r\n50\r\n1\r\n800,%d\r\n" % self.samples +
                    "17/12/2026,14:%02d:00.000000\r\n17/12/2026,14:%02d:%02d.%03d000\r\nBINARY\r\n1\r\n"
                    % (number, number, number, 50 + number)).encode()
        if len(self.cfg) % 2:
            self.cfg += b" "
        self.dat = bytes((number * 31 + i * 7 + (i >> 8)) & 0xFF for i in range(self.samples * 14))

    def words(self, channel):
        if channel in self.analog:
            return [analog_sample(channel, s) & 0xFFFF for s in range(self.samples)]
        out = []
        for s in range(self.samples):
            value = digital_value(s // 2, self.trigger)
            out.append(value & 0xFFFF if s % 2 == 0 else value >> 16)
        return out

    def expected(self):
        return {"record": self.number, "clock": list(self.clock), "samples_per_channel": self.samples,
                "analog": {str(c): [analog_sample(c, s) for s in range(self.samples)] for c in self.analog},
                "digital": [digital_value(s // 2, self.trigger) for s in range(self.samples)],
                "trigger": next((s for s in range(0, self.samples, 2) if digital_value(s // 2, self.trigger) & 1),
                                0)}


class Device:
    def __init__(self, address, type_word, variant, password):
        self.address = address
        self.type_word = type_word
        self.variant = variant
        self.password = password
        # The objects are one byte-addressed memory: an object of several bytes runs into the next
        # numbers (240 holds the type word, 242 the variant word).
        self.memory = bytearray(n & 0xFF for n in range(0x10000))
        # 17 December 2026, 14:30:12.000 until a broadcast sets it.
        self.clock = bytes([0xE0, 0x2E, 30, 14, 17, 12, 2026 & 0xFF, 2026 >> 8])
        self.records = []
        self.file_offset = 0
        self.store(240, bytes([type_word & 0xFF, type_word >> 8]))
        self.store(242, bytes([variant & 0xFF, variant >> 8]))

    def store(self, number, data):
        self.memory[number:number + len(data)] = data

    def read(self, number, count):
        return bytes(self.memory[number:number + count])

    def write(self, number, value):
        self.store(number, bytes(value[:2]))


def parse_selector(text):
    kind, _, when = text.partition("@")
    if not when:
        return kind, lambda n: n == 1
    if when == "*":
        return kind, lambda n: True
    if "-" in when:
        low, high = (int(v) for v in when.split("-"))
        return kind, lambda n: low <= n <= high
    return kind, lambda n, at=int(when): n == at


class Sim:
    def __init__(self, options):
        self.options = options
        self.master, slave = os.openpty()
        tty.setraw(slave)
        self.slave = slave
        self.path = os.ttyname(slave)
        os.set_blocking(self.master, False)
        self.devices = {}
        for text in options.slave or ["1:0x0012:0x3456"]:
            address, type_word, variant = (int(v, 0) for v in text.split(":"))
            self.devices[address] = Device(address, type_word, variant, options.password)
        for text in options.object:
            where, _, value = text.partition("=")
            address, number = (int(v, 0) for v in where.split(":"))
            self.devices[address].store(number, bytes.fromhex(value))
        for device in self.devices.values():
            device.records = [Record(int(n), options) for n in options.records.split(",") if n]
        if options.record_dump:
            import json
            for record in next(iter(self.devices.values())).records:
                base = os.path.join(options.record_dump, "rec%d" % record.number)
                with open(base + ".json", "w") as out:
                    json.dump(record.expected(), out)
                with open(base + ".cfg", "wb") as out:
                    out.write(record.cfg)
                with open(base + ".dat", "wb") as out:
                    out.write(record.dat)
        self.faults = [parse_selector(f) for f in options.fault]
        self.buffer = bytearray()
        self.requests = 0
        self.dead = False
        self.modem_state = "command" if options.modem else "data"
        self.previous_reply = None

    def say(self, text):
        if self.options.quiet and text[:3] in ("RX ", "TX "):
            return
        sys.stdout.write(text + "\n")
        sys.stdout.flush()

    def faults_now(self):
        return [kind for kind, matches in self.faults if matches(self.requests)]

    def send(self, data):
        view = memoryview(data)
        deadline = time.monotonic() + 2
        while view and time.monotonic() < deadline:
            try:
                written = os.write(self.master, view)
                view = view[written:]
            except BlockingIOError:
                select.select([], [self.master], [], 0.01)

    # Modem ------------------------------------------------------------------------------------
    def modem_lines(self):
        while b"\r\n" in self.buffer:
            line, _, rest = bytes(self.buffer).partition(b"\r\n")
            self.buffer = bytearray(rest)
            text = line.decode("latin-1")
            self.say("AT " + text)
            if text.startswith("ATX3DT"):
                if not self.options.no_connect:
                    self.send(b"CONNECT 9600\r\n")
                    self.modem_state = "data"
                return
            if text.startswith("AT"):
                self.send(b"OK\r\n")

    # Native frames ----------------------------------------------------------------------------
    def take_native(self):
        """One unstuffed frame from the buffer: (frame) or None when incomplete; drops garbage."""
        while self.buffer and self.buffer[0] != START:
            del self.buffer[0]
        if not self.buffer:
            return None
        frame = bytearray([START])
        i = 1
        while True:
            if i >= len(self.buffer):
                return None
            byte = self.buffer[i]
            i += 1
            if byte == START:
                if i >= len(self.buffer):
                    return None
                if self.buffer[i] == STUFF:
                    i += 1
            frame.append(byte)
            if len(frame) >= 4 and len(frame) == 4 + frame[2] + 2:
                del self.buffer[:i]
                if crc16(frame[1:-2]) != frame[-2] | frame[-1] << 8:
                    self.say("BADCRC " + frame.hex())
                    return b""
                return bytes(frame)

    def answer_native(self, frame):
        address, n, code = frame[1], frame[2], frame[3]
        data = frame[4:4 + n]
        self.say("RX " + frame.hex())
        if address == 0xFF:
            if code == 0x28:
                for device in self.devices.values():
                    device.clock = bytes(data[:8])
            elif code == 0x30:
                pass
            return None
        device = self.devices.get(address)
        if device is None:
            return None
        if code in (0x02, 0x03):
            number = data[0] if code == 0x02 else 0xFF00 | data[0]
            return code | 0x80, bytes([data[0]]) + device.read(number, data[1])
        if code == 0x09:
            number = data[0]
            password = data[1] | data[2] << 8
            for kind in self.faults_now():
                if kind.startswith("status="):
                    return 0x89, bytes([number, int(kind[7:], 0)])
            if password != device.password:
                return 0x89, bytes([number, 16])
            device.write(number, data[3:5])
            return 0x89, bytes([number, 0]) + bytes(data[3:5])
        if code in (0x08, 0x20):
            return code | 0x80, b""
        if code == 0x29:
            return 0xA9, bytes([0x81, 0]) + device.clock
        if code == 0x30:
            return 0xB0, self.recorder(device, data)
        return None

    def recorder(self, device, data):
        records = device.records
        sub = data[0]
        if sub == 1:
            if not records:
                return bytes([1, 0, 0, 0])
            return bytes([1, len(records), records[-1].number, records[0].number])
        if sub == 2:
            record = next((r for r in records if r.number == data[1]), None)
            if record is None:
                return bytes([2, 0, 0, 0]) + bytes(10)
            return bytes([2, record.number, 0, 0]) + record.clock + bytes([record.samples & 0xFF, record.samples >> 8])
        if sub == 3:
            record = next((r for r in records if r.number == data[1]), None)
            channel, block = data[2], data[3] | data[4] << 8
            if record is None:
                return bytes([3, 0, channel, 0, data[3], data[4]])
            words = record.words(channel) if channel in record.analog or channel == record.digital else []
            chunk = words[block - 1:block - 1 + 32] if block >= 1 else []
            return bytes([3, record.number, channel, len(chunk), data[3], data[4]]) + b"".join(
                bytes([w & 0xFF, w >> 8]) for w in chunk)
        if sub == 4:
            if not records:
                return bytes([4, 0])
            self.say("DELETED %d" % records[0].number)
            return bytes([4, records.pop(0).number])
        if sub == 5:
            self.say("TRIGGERED")
        return bytes([sub])

    def modbus_recorder_registers(self, device, register):
        """Refreshes the objects behind the record list, the file length and the file window (of a
        device given --records; the others keep their plain objects there)."""
        if not self.options.records:
            return
        records = device.records
        if records:
            device.store(256, bytes([len(records), 0, records[-1].number, 0, records[0].number, 0]))
        else:
            device.store(256, bytes(6))
        number = device.memory[262]
        record = next((r for r in records if r.number == number), None)
        content = b"" if record is None else (record.cfg if device.memory[264] == 1 else record.dat)
        words = len(content) // 2
        device.store(266, bytes([words & 0xFF, (words >> 8) & 0xFF, (words >> 16) & 0xFF, words >> 24]))
        if register == 144:
            start = 2 * device.file_offset
            window = content[start:start + 32].ljust(32, b"\0")
            # Register r holds bytes 2r and 2r + 1 as one big-endian word: the window's bytes go out
            # in the file's order.
            device.store(288, bytes(b for i in range(0, 32, 2) for b in (window[i + 1], window[i])))
            device.file_offset += 16

    def native_reply_bytes(self, address, code, data, faults):
        if "foreign" in faults:
            address = (address % 32) + 1
        if "wrongcode" in faults:
            code = 0x82 if code != 0x82 else 0x83
        if "short" in faults and data:
            data = data[:-1]
        if "long92" in faults:
            code, data = 0x92, bytes([9]) + bytes(9)
        frame = bytearray(native_frame(address, code, data))
        if "n0" in faults:
            frame[2] = 0
            frame[-2:] = with_crc(frame[1:4 + len(data)])[-2:]
        if "n255" in faults:
            frame[2] = 255
        if "badcrc" in faults:
            frame[-1] ^= 0xFF
        return bytes(frame)

    # Modbus -----------------------------------------------------------------------------------
    def take_modbus(self):
        while len(self.buffer) >= 4:
            function = self.buffer[1]
            size = {3: 8, 5: 8, 6: 8, 17: 4}.get(function)
            if function == 16 and len(self.buffer) >= 7:
                size = 9 + self.buffer[6]
            if size is None:
                del self.buffer[0]
                continue
            if len(self.buffer) < size:
                return None
            frame = bytes(self.buffer[:size])
            if crc16(frame[:-2]) != frame[-2] | frame[-1] << 8:
                del self.buffer[0]
                continue
            del self.buffer[:size]
            return frame
        return None

    def answer_modbus(self, frame, faults):
        self.say("RX " + frame.hex())
        slave, function = frame[0], frame[1]
        device = self.devices.get(slave)
        if device is None:
            return None
        if "exception" in faults:
            return bytes([slave, function | 0x80, 2])
        if function == 3:
            register = frame[2] << 8 | frame[3]
            self.modbus_recorder_registers(device, register)
            quantity = frame[4] << 8 | frame[5]
            data = bytearray()
            for r in range(register, register + quantity):
                low, high = device.read(2 * r, 2)
                data += bytes([high, low])
            return bytes([slave, 3, len(data)]) + bytes(data)
        if function == 17:
            return bytes([slave, 17, 8, slave, 0xFF, device.type_word >> 8, device.type_word & 0xFF,
                          device.variant >> 8, device.variant & 0xFF, 0, 0])
        if function in (5, 6):
            register = frame[2] << 8 | frame[3]
            if function == 6:
                device.write(2 * register, bytes([frame[5], frame[4]]))
                if register in (142, 143):
                    device.file_offset = device.memory[284] | device.memory[285] << 8 | (
                        device.memory[286] | device.memory[287] << 8) << 16
            else:
                self.say("COIL %d" % register)
                if register == 4 and device.records:
                    self.say("DELETED %d" % device.records[0].number)
                    device.records.pop(0)
            return frame[:-2]
        return None

    # Loop -------------------------------------------------------------------------------------
    def on_bytes(self, data):
        if self.options.echo:
            self.send(data)
        if self.dead:
            return
        self.buffer += data
        if self.modem_state == "command":
            self.modem_lines()
            return
        while True:
            frame = self.take_modbus() if self.options.modbus else self.take_native()
            if frame is None:
                return
            if frame == b"":
                continue
            self.requests += 1
            faults = self.faults_now()
            if "dead" in faults:
                self.dead = True
                return
            if self.options.modbus:
                reply = self.answer_modbus(frame, faults)
                line = reply and with_crc(reply)
                if line and "badcrc" in faults:
                    line = line[:-1] + bytes([line[-1] ^ 0xFF])
            else:
                answer = self.answer_native(frame)
                line = answer and self.native_reply_bytes(frame[1], answer[0], answer[1], faults)
            if not line or "drop" in faults:
                continue
            self.say("TX " + line.hex())
            if "delay" in faults:
                time.sleep(0.3)
            if "garbage" in faults:
                self.send(bytes([0x11, 0x22, 0x33, 0x44, 0x55]))
            if "late" in faults and self.previous_reply:
                self.send(self.previous_reply)
            self.send(line if self.options.modbus else stuff(line))
            self.previous_reply = line if self.options.modbus else stuff(line)

    def run(self):
        self.say("PTY " + self.path)
        start = time.monotonic()
        stdin = sys.stdin.fileno()
        while time.monotonic() - start < self.options.max_seconds and self.requests < self.options.max_requests:
            ready, _, _ = select.select([stdin, self.master], [], [], 0.5)
            if stdin in ready and not os.read(stdin, 4096):
                break
            if self.master in ready:
                try:
                    data = os.read(self.master, 4096)
                except (BlockingIOError, OSError):
                    data = b""
                if data:
                    self.on_bytes(data)
        self.say("DONE requests=%d" % self.requests)


def write_seeds(folder):
    """Seeds of the reply fuzz targets: a byte choosing the request, one its count, the line bytes."""
    device = Device(1, 0x12, 0x3456, 1234)
    device.store(0x5A, bytes([0x5A, 1, 0x5A]))
    native = {
        "read": (0x00, 0x5A + 1, 0x82, bytes([0x5A]) + device.read(0x5A, 0x5A % 64 + 1)),
        "write": (2 << 5, 1, 0x89, bytes([20, 0, 0x34, 0x12])),
        "clock": (5 << 5, 7, 0xA9, bytes([0x81, 0]) + bytes(range(8))),
        "items": (6 << 5, 0, 0x92, bytes([2, 1, 2, 8]) + bytes(range(8))),
        "recorder": (7 << 5, 20, 0xB0, bytes([1]) + bytes(range(1, 9))),
    }
    for name, (request, count, code, data) in native.items():
        line = bytes([request, max(count - 1, 0)]) + stuff(native_frame(1, code, data))
        with open(os.path.join(folder, "legacy-native-" + name), "wb") as out:
            out.write(line)
    modbus = {
        "read": (0, 3, with_crc(bytes([1, 3, 4, 0x12, 0x34, 0x56, 0x78]))),
        "identity": (1, 3, with_crc(bytes([1, 17, 8, 1, 0xFF, 0, 0x12, 0x34, 0x56, 0, 0]))),
        "write": (2, 1, with_crc(bytes([1, 6, 0, 0, 0, 1]))),
        "exception": (0, 3, with_crc(bytes([1, 0x83, 2]))),
    }
    keys = ["P/U1_ID_0010_FACTOR_0.01_OFFSET_-10=2.34", "P/MODE_ID_0021_BITS_0F00_SELECTION=_2",
            "P/T_ID_0005_NSIGN=-2", "P/TRIP_ID_00A3_BITS_0040=1"]
    for number, key in enumerate(keys):
        with open(os.path.join(folder, "legacy-key-%d" % number), "wb") as out:
            out.write(bytes([0x12, 0x03]) + key.encode())
    for name, (request, count, line) in modbus.items():
        with open(os.path.join(folder, "legacy-modbus-" + name), "wb") as out:
            out.write(bytes([request, max(count - 1, 0)]) + line)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--write-seeds":
        write_seeds(sys.argv[2])
        return
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--slave", action="append", metavar="ADDR:TYPE:VARIANT")
    parser.add_argument("--object", action="append", default=[], metavar="ADDR:NUMBER=HEX")
    parser.add_argument("--password", type=int, default=1234)
    parser.add_argument("--modbus", action="store_true")
    parser.add_argument("--echo", action="store_true")
    parser.add_argument("--modem", action="store_true")
    parser.add_argument("--no-connect", action="store_true")
    parser.add_argument("--fault", action="append", default=[], metavar="KIND@N")
    parser.add_argument("--records", default="")
    parser.add_argument("--samples", type=int, default=100)
    parser.add_argument("--analog", type=lambda t: [int(v) for v in t.split(",")], default=[1, 2])
    parser.add_argument("--digital", type=int, default=16)
    parser.add_argument("--trigger", type=int, default=40)
    parser.add_argument("--record-dump")
    parser.add_argument("--quiet", action="store_true")
    parser.add_argument("--max-seconds", type=float, default=60)
    parser.add_argument("--max-requests", type=int, default=100000)
    Sim(parser.parse_args()).run()


if __name__ == "__main__":
    main()
