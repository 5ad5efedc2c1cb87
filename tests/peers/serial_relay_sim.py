#!/usr/bin/env python3
"""A simulated serial-line relay: the device services of the eRPC gateway on a pseudo-terminal.

    serial_relay_sim.py [options]

It speaks the framed link, the fragments and the eRPC messages of erpc_link_peer.py (whose
layers, link options and fault options it takes), prints "PTY <path>" and answers on that line
as the sample relay KSR-F400 of samples/ would: its values are the sample parameter file's, read
as relay_sim.py reads them, and held by localId as raw words (a float's bits, a selection's
position in its list, an integer's two's complement, 0 or 1 for a flag; strings as text).

Discovery answers in the variants of --variants (default C; the others answer false) from a
table of service entries: service number, device service id and interface key, by default

    1 Connection 11 62054    2 Value 12 14793    3 Password 13 3022    4 SystemRecorder 14 33148
    5 CDE 15 40310           6 FaultRecorder 16 7582    7 Time 17 8653

changed with --service N=ID:KEY[,ID:KEY...] (an empty list: the service is not offered); the
version range of variant C is --versions LO:HI (default 3:3).

Every call is printed as "CALL <Service>.<Method> <parameters as JSON>" (unless --quiet). Faults
of one call, the n-th of a method ("Value.GetValue@2", "@2-5" a range, "@*" every call, no "@"
the first): --no-reply (the call is never answered, a time-out), --false (the result flag is
false), --code ...=N (the device result code), --hostile-count (the reply's first list claims
0x40000000 elements), --endless (recorder pages that never move the start on). --short-descriptor
gives an identifier list shorter than the descriptor's counts. With --values-out FILE the values
the relay holds are written to FILE as JSON {"<localId> <set>": word or text} at the start and
after every write that took effect.

The recorders hold a few messages and records of their own (--system, --system-bulk,
--fault-record, --fault-bulk, --descriptor, --record-words); the clock is --timestamp and
--tick-rate. Each process ends when its standard input closes, after --max-seconds, or after
--max-frames frames. With --write-seeds FOLDER it writes its reply to each device-service call,
behind the number of the gateway's stub for that call, as seeds of the reply fuzz target, and ends.
Python standard library only.
"""
import argparse
import collections
import json
import os
import struct
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import erpc_link_peer as link  # noqa: E402
import relay_sim  # noqa: E402

DISCOVERY_HASHES = {"C": 56010, "B": 60773, "A": 48173}
DEFAULT_TABLE = {
    1: ("Connection", [(11, 62054)]),
    2: ("Value", [(12, 14793)]),
    3: ("Password", [(13, 3022)]),
    4: ("SystemRecorder", [(14, 33148)]),
    5: ("CDE", [(15, 40310)]),
    6: ("FaultRecorder", [(16, 7582)]),
    7: ("Time", [(17, 8653)]),
}
METHODS = {
    "Discovery": {1: "GetServiceEntry", 2: "SetServiceTimeout", 3: "GetVersionRange"},
    "Connection": {1: "Login", 2: "Logout", 3: "GetDeviceInfo"},
    "Password": {1: "CheckPassword", 2: "ChangePassword"},
    "SystemRecorder": {1: "GetSystemRecorder", 2: "DeleteSystemRecorderMessages"},
    "FaultRecorder": {1: "rpc_get_records", 2: "rpc_get_record", 3: "rpc_get_descriptor"},
    "Value": {1: "GetValue", 2: "GetStringValue", 3: "SetValue", 4: "SetSettingValue", 5: "ConfigSessionOpen",
              7: "ConfigSessionClose", 8: "GetValuePresentation"},
    "Time": {1: "GetTimestamp"},
    "CDE": {},
}
PAGE = 20
HOSTILE_COUNT = 0x40000000
SETS = 4


class Reader:
    """The fields of a request, little-endian as the codec writes them."""

    def __init__(self, data):
        self.data = data
        self.offset = 0

    def take(self, form):
        value = struct.unpack_from("<" + form, self.data, self.offset)[0]
        self.offset += struct.calcsize("<" + form)
        return value

    def text(self):
        count = self.take("I")
        value = self.data[self.offset:self.offset + count]
        self.offset += count
        return value.decode("utf-8", "replace")


def fixed(text, width):
    data = text.encode("utf-8")[:width]
    return data + bytes(width - len(data))


def float_word(value):
    return struct.unpack("<I", struct.pack("<f", value))[0]


def word_float(word):
    return struct.unpack("<f", struct.pack("<I", word & 0xFFFFFFFF))[0]


class Calls:
    """Which call of which method a fault option names."""

    def __init__(self, specs):
        self.rules = []
        for spec in specs:
            spec, _, value = spec.partition("=")
            method, _, which = spec.partition("@")
            if which in ("", "*") or "-" not in which:
                low = high = None if which == "*" else int(which or "1")
            else:
                low, high = (int(x) for x in which.split("-"))
            self.rules.append((method, low, high, value))

    def match(self, method, number):
        for name, low, high, value in self.rules:
            if name == method and (low is None or low <= number <= high):
                return value if value else True
        return None


class ValueStore:
    """The sample relay's values by localId, as the relay holds them: raw words and texts."""

    def __init__(self, model_path, parameters_path, values=()):
        args = argparse.Namespace(model=model_path, parameters=parameters_path, hostile=[], value=list(values),
                                  sequence=[],
                                  password="secret", password_reply=[], set_value_reply=[], login_reply=[])
        self.relay = relay_sim.Relay(args)
        root = ET.fromstring(self.relay.model_bytes)
        self.lists = {}
        for section in root:
            if section.get("type") == "sectionSelectionLists":
                for element in section:
                    self.lists["%s/%s" % (section.tag, element.tag)] = [item.tag for item in element]
        self.elements = {}  # localId -> (path, element)
        mdm = relay_sim.Relay.section(root)

        def walk(element, names):
            for child in element:
                path = names + [child.tag]
                if child.get("localId", "").isdigit():
                    self.elements[int(child.get("localId"))] = ("/".join(path), child)
                walk(child, path)
        walk(mdm, [])
        self.words = {}  # (localId, set) -> word or text
        for local_id, (path, element) in self.elements.items():
            key = self.relay.key_of(path)
            # A value of the parameter sets has a word per set; the model's default is set 0.
            sets = sorted(int(s) for k, s in self.relay.values if k == key)
            if sets and sets[-1] > 0:
                sets = [s for s in sets if s > 0]
            for set_number in sets or [0]:
                text = self.relay.values.get((key, str(set_number)), "")
                self.words[(local_id, set_number)] = self.word_of(element, text)

    def items_of(self, element):
        return self.lists.get(element.get("ref", ""), [])

    def word_of(self, element, text):
        kind = element.get("type", "")
        if kind == "string":
            return text
        items = self.items_of(element)
        if items:
            return items.index(text) if text in items else 0
        first = text.split(" ")[0] if text else "0"
        if kind == "float":
            return float_word(float(first))
        if kind == "bool":
            return 1 if first in ("true", "1") else 0
        return int(first) & 0xFFFFFFFF

    def text_of(self, element, word):
        """The text a program shows for a held word, as the parameter file writes it."""
        kind = element.get("type", "")
        if kind == "string":
            return word
        items = self.items_of(element)
        if items:
            return items[word] if word < len(items) else ""
        if kind == "float":
            return word_float(word)
        if kind == "bool":
            return "true" if word else "false"
        return str(word - (1 << 32) if word & 0x80000000 else word)

    def sets_of(self, local_id):
        return sorted(s for (i, s) in self.words if i == local_id)

    def dump(self, path):
        if not path:
            return
        with open(path + ".part", "w", encoding="utf-8") as out:
            json.dump({"%d %d" % key: value for key, value in sorted(self.words.items())}, out, sort_keys=True)
        os.replace(path + ".part", path)


class SerialRelay(link.Peer):
    def __init__(self, options):
        super().__init__(options)
        self.store = ValueStore(options.model, options.parameters, options.value)
        self.table = {number: list(entries) for number, (_, entries) in DEFAULT_TABLE.items()}
        for spec in options.service:
            number, _, entries = spec.partition("=")
            self.table[int(number)] = [tuple(int(x) for x in e.split(":")) for e in entries.split(",") if e]
        self.by_id = {}  # device service id -> (service name, interface key)
        for number, entries in self.table.items():
            for service_id, key in entries:
                self.by_id[service_id] = (DEFAULT_TABLE[number][0], key)
        self.calls = collections.Counter()
        self.no_reply = Calls(options.no_reply)
        self.false = Calls(options.false)
        self.codes = Calls(options.code)
        self.hostile = Calls(options.hostile_count)
        self.endless = Calls(options.endless)
        self.session = 0
        self.next_session = 0x51
        self.pending = {}
        self.system = self.system_messages()
        self.records = self.fault_records()
        self.store.dump(options.values_out)

    # Recorder contents.
    def system_messages(self):
        specs = self.options.system or ["2:5", "2:9", "0:7"]
        messages = []
        for spec in specs:
            message_class, _, record = spec.partition(":")
            number, _, sub = record.partition(".")
            messages.append((int(message_class), int(number), int(sub or "0")))
        for spec in self.options.system_bulk:
            message_class, _, count = spec.partition(":")
            messages += [(int(message_class), 100 + i, 0) for i in range(int(count))]
        return messages

    @staticmethod
    def system_message(record, sub):
        """A message that shows every kind of member: a plain value on even records, a value
        identifier on odd ones; an information text, a code, the type 'E' or 'X'."""
        stamp = (3 << 48) | ((record * 10) << 16) | sub
        value_id = -1 if record % 2 == 0 else struct.unpack("<i", struct.pack("<I", 0xF50C02BB))[0]
        return (struct.pack("<QiiHHi", stamp, -12, value_id, record, sub, -1) + fixed("Info %d" % record, 41)
                + fixed("C%d" % record, 5) + (b"E" if record % 3 else b"X") + (b"I" if record % 2 else b"\x00"))

    def fault_records(self):
        specs = self.options.fault_record or ["A:3:1:30000:0:0", "F:17:4:20000:5:7"]
        records = []
        for spec in specs:
            part, number, fault, stamp, pickup, trip = spec.split(":")
            records.append((part == "A", int(number), int(fault), int(stamp), int(pickup), int(trip)))
        for spec in self.options.fault_bulk:
            part, _, count = spec.partition(":")
            records += [(part == "A", 40 + i, i, 1000 * i, 1, 1) for i in range(int(count))]
        return records

    @staticmethod
    def fault_record(record):
        _, number, fault, stamp, pickup, trip = record
        return struct.pack("<QIIHBBH", (2 << 48) | stamp, 0, 1500, fault, pickup, trip, number)

    # Replies.
    def report_request(self, transport_id, interface_hash, message):
        pass

    def say_call(self, name, parameters):
        if not self.options.quiet:
            self.say("CALL %s %s" % (name, json.dumps(parameters, sort_keys=True)))

    def reply_to(self, transport_id, interface_hash, method, parameters):
        service_id = transport_id & 0x3FF
        if service_id == 0:
            variant = next((v for v, h in DISCOVERY_HASHES.items() if h == interface_hash), None)
            if variant is None:
                return None
            return self.discovery(variant, method, Reader(parameters))
        service = self.by_id.get(service_id)
        if service is None or service[1] != interface_hash:
            self.say("NOTE request for service id %d hash %d" % (service_id, interface_hash))
            return None
        name = METHODS[service[0]].get(method)
        if name is None:
            return b"\x00"
        full = "%s.%s" % (service[0], name)
        self.calls[full] += 1
        number = self.calls[full]
        handler = getattr(self, "do_%s_%s" % (service[0], name))
        reply, shown = handler(Reader(parameters), full, number)
        self.say_call(full, shown)
        if self.no_reply.match(full, number):
            return None
        return reply + (b"\x00" if self.false.match(full, number) else b"\x01")

    def code(self, full, number):
        return int(self.codes.match(full, number) or 0)

    def discovery(self, variant, method, request):
        name = "Discovery." + METHODS["Discovery"].get(method, "?")
        self.calls[name] += 1
        number = self.calls[name]
        if variant not in self.options.variants or (method == 2 and variant == "A") or (
                method == 3 and variant != "C"):
            return b"\x00" * {1: 8, 2: 0, 3: 4}.get(method, 0) + b"\x00"
        if self.no_reply.match(name, number):
            return None
        if method == 1:
            service_number, index = request.take("H"), request.take("h")
            entries = self.table.get(service_number, [])
            self.say_call(name, {"variant": variant, "service": service_number, "index": index})
            if index < 0 or index >= len(entries):
                return struct.pack("<hIh", -1, 0, -1) + b"\x01"
            service_id, key = entries[index]
            following = index + 1 if index + 1 < len(entries) else -1
            return struct.pack("<hIh", service_id, key, following) + b"\x01"
        if method == 2:
            service_id, timeout = request.take("h"), request.take("I")
            self.say_call(name, {"variant": variant, "id": service_id, "timeout": timeout})
            return b"\x00" if service_id in self.options.announce_false else b"\x01"
        lowest, highest = (int(x) for x in self.options.versions.split(":"))
        self.say_call(name, {"variant": variant, "service": request.take("H")})
        return struct.pack("<HH", lowest, highest) + b"\x01"

    def do_Connection_Login(self, request, full, number):
        return b"", {}

    def do_Connection_Logout(self, request, full, number):
        return b"", {}

    def do_Connection_GetDeviceInfo(self, request, full, number):
        relay = self.store.relay
        options = self.options
        reply = (fixed(options.version_text, 20) + fixed("", 10) + fixed(relay.version, 20)
                 + fixed(relay.device, 20) + fixed(options.device_id, 40) + struct.pack("<i", options.build))
        return reply, {}

    def do_Password_CheckPassword(self, request, full, number):
        first, second = request.text(), request.text()
        answer = 0 if first == self.options.password else -1
        return struct.pack("<i", answer), {"category": second, "granted": answer == 0}

    def do_Password_ChangePassword(self, request, full, number):
        first, second, third = request.text(), request.text(), request.text()
        answer = 0 if first == self.options.password else -1
        if answer == 0:
            self.options.password = second
        return struct.pack("<i", answer), {"category": third, "changed": answer == 0}

    def do_Value_GetValue(self, request, full, number):
        local_id = request.take("H")
        sets = self.store.sets_of(local_id)
        code = self.code(full, number)
        words = [0, 0, 0, 0]
        count = 0
        if not sets:
            code = code or 150
        elif sets != [0]:
            count = SETS
            for set_number in sets:
                if 1 <= set_number <= SETS:
                    words[set_number - 1] = self.store.words[(local_id, set_number)]
        else:
            count = 1
            words[0] = self.store.words[(local_id, 0)]
        words = [w if isinstance(w, int) else 0 for w in words]
        reply = struct.pack("<IIIIHBHH", *words, count, 0, self.options.presentation_version, code)
        return reply, {"valueId": local_id}

    def do_Value_GetStringValue(self, request, full, number):
        local_id, set_number = request.take("H"), request.take("H")
        text = self.store.words.get((local_id, set_number), self.store.words.get((local_id, 0), ""))
        data = str(text).encode("utf-8") + b"\x00"
        code = self.code(full, number)
        reply = struct.pack("<I", len(data)) + data + struct.pack("<HH", self.options.presentation_version, code)
        return reply, {"valueId": local_id, "set": set_number}

    def write(self, local_id, set_number, word):
        """A write that took effect: the words the relay now holds."""
        key = (local_id, set_number)
        if key not in self.store.words:
            return 150
        self.store.words[key] = word
        return 0

    def do_Value_SetValue(self, request, full, number):
        local_id, set_number, word = request.take("H"), request.take("H"), request.take("I")
        code = self.code(full, number) or self.write(local_id, set_number, word)
        if code == 0:
            self.store.dump(self.options.values_out)
        return struct.pack("<H", code), {"valueId": local_id, "set": set_number, "word": word}

    def do_Value_SetSettingValue(self, request, full, number):
        local_id, set_number, word, session = request.take("H"), request.take("H"), request.take("I"), request.take("H")
        code = self.code(full, number)
        if not code and (session != self.session or session == 0):
            code = 107
        if not code and (local_id, set_number) not in self.store.words:
            code = 150
        if not code:
            self.pending[(local_id, set_number)] = word
        return struct.pack("<H", code), {"valueId": local_id, "set": set_number, "word": word, "session": session}

    def do_Value_ConfigSessionOpen(self, request, full, number):
        request_word = request.take("H")
        code = self.code(full, number)
        session = 0
        if not code:
            self.session = session = self.next_session
            self.next_session += 1
            self.pending = {}
        return struct.pack("<HH", session, code), {"request": request_word, "session": session}

    def do_Value_ConfigSessionClose(self, request, full, number):
        commit, session = request.take("?"), request.take("H")
        code = self.code(full, number)
        if not code and session != self.session:
            code = 107
        if not code:
            if commit:
                for (local_id, set_number), word in self.pending.items():
                    self.write(local_id, set_number, word)
                self.store.dump(self.options.values_out)
            self.session = 0
            self.pending = {}
        return struct.pack("<H", code), {"commit": commit, "session": session, "written": commit and not code}

    def do_Value_GetValuePresentation(self, request, full, number):
        entries = []
        for spec in self.options.presentation or ["A:1:2", "kA:0.001:2", "kA:0.001:3"]:
            unit, factor, form = spec.split(":")
            entries.append(fixed(unit, 8) + struct.pack("<fHH", float(factor), int(form), 0))
        count = HOSTILE_COUNT if self.hostile.match(full, number) else len(entries)
        reply = struct.pack("<I", count) + b"".join(entries) + struct.pack(
            "<HH", self.options.presentation_version, self.code(full, number))
        return reply, {}

    def do_SystemRecorder_GetSystemRecorder(self, request, full, number):
        category, message_class, start, start_sub, count = (request.take(f) for f in ("H", "i", "I", "I", "I"))
        shown = {"category": category, "class": message_class, "start": start, "startSub": start_sub, "count": count}
        if self.endless.match(full, number):
            page = [(PAGE, 0)] * PAGE
        else:
            held = sorted((r, s) for c, r, s in self.system if c == message_class and (r, s) >= (start, start_sub))
            page = held[:min(count, PAGE)]
        listed = HOSTILE_COUNT if self.hostile.match(full, number) else len(page)
        body = b"".join(self.system_message(r, s) for r, s in page)
        return struct.pack("<II", len(page), listed) + body, shown

    def do_SystemRecorder_DeleteSystemRecorderMessages(self, request, full, number):
        record, sub = request.take("i"), request.take("i")
        self.system = [m for m in self.system if (m[1], m[2]) != (record, sub)]
        return b"", {"record": record, "sub": sub}

    def do_FaultRecorder_rpc_get_records(self, request, full, number):
        first, count_kind, start = request.take("?"), request.take("H"), request.take("H")
        alarm = bool(count_kind & 0x8000)
        shown = {"first": first, "count": count_kind & 0x7FFF, "alarm": alarm, "start": start}
        if self.endless.match(full, number):
            page = [(alarm, 0, 0, 0, 1, 1)] * PAGE
        else:
            held = sorted((r for r in self.records if r[0] == alarm and r[1] >= start), key=lambda r: r[1])
            page = held[:min(count_kind & 0x7FFF, PAGE)]
        listed = HOSTILE_COUNT if self.hostile.match(full, number) else len(page)
        return struct.pack("<I", listed) + b"".join(self.fault_record(r) for r in page), shown

    def do_FaultRecorder_rpc_get_record(self, request, full, number):
        selector = request.take("H")
        alarm, record_number = bool(selector & 0x8000), selector & 0x7FFF
        found = next((r for r in self.records if r[0] == alarm and r[1] == record_number), None)
        words = [int(w, 0) for w in self.options.record_words.split(",") if w]
        record = self.fault_record(found or (alarm, record_number, 0, 0, 0, 0))
        listed = HOSTILE_COUNT if self.hostile.match(full, number) else len(words)
        return record + struct.pack("<I%dI" % len(words), listed, *words), {"selector": selector}

    def do_FaultRecorder_rpc_get_descriptor(self, request, full, number):
        analog, groups, rate, identifiers = self.options.descriptor.split(":")
        identifiers = [int(i) for i in identifiers.split(",") if i]
        if self.options.short_descriptor:
            identifiers = identifiers[:1]
        listed = HOSTILE_COUNT if self.hostile.match(full, number) else len(identifiers)
        reply = struct.pack("<HHHI", 0, int(analog), int(groups), int(rate)) + struct.pack(
            "<I%dH" % len(identifiers), listed, *identifiers)
        return reply, {}

    def do_Time_GetTimestamp(self, request, full, number):
        return struct.pack("<QI", int(self.options.timestamp, 0), self.options.tick_rate), {}


def text_field(text):
    data = text.encode("utf-8")
    return struct.pack("<I", len(data)) + data


# Each stub of the gateway by its number in fuzz_erpc_replies, with a request it may send.
STUB_REQUESTS = [
    ("Discovery", 1, struct.pack("<Hh", 1, 0)), ("Discovery", 2, struct.pack("<hI", 11, 1000)),
    ("Discovery", 3, struct.pack("<H", 1)), ("Connection", 1, b""), ("Connection", 2, b""), ("Connection", 3, b""),
    ("Password", 1, text_field("secret") + text_field("")),
    ("Password", 2, text_field("secret") + text_field("other") + text_field("")),
    ("Value", 1, struct.pack("<H", 1034)), ("Value", 2, struct.pack("<HH", 1001, 0)),
    ("Value", 3, struct.pack("<HHI", 1034, 0, 0x41C80000)), ("Value", 4, struct.pack("<HHIH", 1034, 0, 0x41C80000, 0)),
    ("Value", 5, struct.pack("<H", 1)), ("Value", 7, struct.pack("<?H", True, 0)), ("Value", 8, b""),
    ("SystemRecorder", 1, struct.pack("<HiIII", 0, 2, 0, 0, 20)), ("SystemRecorder", 2, struct.pack("<ii", 5, 0)),
    ("FaultRecorder", 1, struct.pack("<?HH", True, 0x8014, 0)), ("FaultRecorder", 2, struct.pack("<H", 0x8003)),
    ("FaultRecorder", 3, b""), ("Time", 1, b""),
]


def write_seeds(relay, folder):
    for number, (service, method, request) in enumerate(STUB_REQUESTS):
        if service == "Discovery":
            reply = relay.discovery("C", method, Reader(request))
        else:
            full = "%s.%s" % (service, METHODS[service][method])
            reply = getattr(relay, "do_" + full.replace(".", "_"))(Reader(request), full, 1)[0] + b"\x01"
        name = "erpc-reply-%02d-%s-%d.bin" % (number, service, method)
        with open(os.path.join(folder, name), "wb") as out:
            out.write(bytes([number]) + reply)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    link.add_link_options(parser)
    parser.add_argument("--model", default=os.path.join(relay_sim.SAMPLES, "devicemodels", "KSR-F400_V1.20.dm"))
    parser.add_argument("--parameters",
                        default=os.path.join(relay_sim.SAMPLES, "parameterfiles", "KSR-F400_V1.20.KsnPara"))
    parser.add_argument("--value", action="append", default=[], metavar="PATH@SET=TEXT",
                        help="a value instead of the parameter file's (PATH below the model's MDM section)")
    parser.add_argument("--quiet", action="store_true", help="no CALL lines")
    parser.add_argument("--variants", default="C")
    parser.add_argument("--versions", default="3:3")
    parser.add_argument("--service", action="append", default=[], metavar="N=ID:KEY[,ID:KEY]")
    parser.add_argument("--announce-false", action="append", type=int, default=[], metavar="ID")
    parser.add_argument("--no-reply", action="append", default=[], metavar="METHOD[@N]")
    parser.add_argument("--false", action="append", default=[], metavar="METHOD[@N]")
    parser.add_argument("--code", action="append", default=[], metavar="METHOD[@N]=CODE")
    parser.add_argument("--hostile-count", action="append", default=[], metavar="METHOD[@N]")
    parser.add_argument("--endless", action="append", default=[], metavar="METHOD[@N]")
    parser.add_argument("--short-descriptor", action="store_true")
    parser.add_argument("--values-out")
    parser.add_argument("--password", default="secret")
    parser.add_argument("--version-text", default="2.0")
    parser.add_argument("--device-id", default="KS0001234")
    parser.add_argument("--build", type=int, default=4711)
    parser.add_argument("--presentation", action="append", default=[], metavar="UNIT:FACTOR:FORMAT")
    parser.add_argument("--presentation-version", type=int, default=1)
    parser.add_argument("--system", action="append", default=[], metavar="CLASS:RECORD[.SUB]")
    parser.add_argument("--system-bulk", action="append", default=[], metavar="CLASS:COUNT")
    parser.add_argument("--fault-record", action="append", default=[], metavar="A|F:RECORD:FAULT:TICKS:PICKUP:TRIP")
    parser.add_argument("--fault-bulk", action="append", default=[], metavar="A|F:COUNT")
    parser.add_argument("--descriptor", default="2:1:1000:1111,1112,0,1121,1122,1123,0",
                        metavar="ANALOG:GROUPS:RATE:IDS")
    parser.add_argument("--record-words", default="0x3FC00000,0x40100000,5")
    parser.add_argument("--timestamp", default="0x2000000002710")
    parser.add_argument("--tick-rate", type=int, default=1000)
    parser.add_argument("--write-seeds", metavar="FOLDER")
    options = parser.parse_args()
    options.fragment_fault_done = False
    options.quiet = options.quiet or bool(options.write_seeds)
    relay = SerialRelay(options)
    if options.write_seeds:
        write_seeds(relay, options.write_seeds)
        return
    relay.run()


if __name__ == "__main__":
    main()
