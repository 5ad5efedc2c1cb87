#!/usr/bin/env python3
"""Reads an older-line .dsb record file block by block, and its sample table disturb.asc.

    dsb_reader.py FILE.dsb [--asc disturb.asc] [--expect rec.json]

A .dsb file is a sequence of blocks: tag a and tag b (16 bits), the data length L (32 bits), a
16-bit 0, L bytes and a 4-byte trailer 0, all little-endian, in the order (0,0) header, (3,1)
analog channels (56 bytes each), (3,4) digital channels (38 bytes each), (3,3) and (3,6) sample
information, (3,2) analog samples (signed 32 bits, sample by sample), (3,5) digital samples.
disturb.asc has one line per sample: "%4u" and "        %7li" for every channel, the digital one
last. With --expect (a record of legacy_device_sim.py --record-dump) the samples, the trigger and
the time must be the simulated device's.

Prints "CHECK <name>" for every rule that holds, "FAIL <name>: <detail>" for every one that does
not, then a JSON summary line "SUMMARY {...}" and "DONE <failures>"; exits 1 on any failure.
Python standard library only.
"""
import argparse
import json
import struct
import sys

failures = 0


def check(name, condition, detail=""):
    global failures
    if condition:
        print("CHECK " + name)
    else:
        failures += 1
        print("FAIL %s: %s" % (name, detail))


def text(field):
    return field.split(b"\0", 1)[0].decode("latin-1")


def read_blocks(data):
    blocks = []
    at = 0
    while at < len(data):
        if at + 10 > len(data):
            check("block header complete", False, "at %d" % at)
            break
        tag_a, tag_b, length, zero = struct.unpack_from("<HHIH", data, at)
        end = at + 10 + length
        if end + 4 > len(data):
            check("block (%d,%d) complete" % (tag_a, tag_b), False, "length %d at %d" % (length, at))
            break
        trailer = struct.unpack_from("<I", data, end)[0]
        check("block (%d,%d) field and trailer 0" % (tag_a, tag_b), zero == 0 and trailer == 0,
              "%d %d" % (zero, trailer))
        blocks.append((tag_a, tag_b, data[at + 10:end]))
        at = end + 4
    return blocks


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("dsb")
    parser.add_argument("--asc")
    parser.add_argument("--expect")
    options = parser.parse_args()
    with open(options.dsb, "rb") as file:
        blocks = read_blocks(file.read())
    tags = [(a, b) for a, b, _ in blocks]
    order = [(0, 0), (3, 1), (3, 4), (3, 3), (3, 6), (3, 2), (3, 5)]
    check("block order", tags == order, repr(tags))
    if tags != order:
        print("DONE %d" % failures)
        return 1
    data = {tag: body for tag, body in ((b[:2], b[2]) for b in blocks)}
    header = data[(0, 0)]
    check("header length 100", len(header) == 100, len(header))
    device_line, time_line = text(header[:64]), text(header[64:96])
    check("device line within 62", len(device_line) <= 62 and header[62:64] == b"\0\0", device_line)
    check("time line within 31", len(time_line) <= 31 and header[95] == 0, time_line)
    one, version = struct.unpack_from("<HH", header, 96)
    check("header 1", one == 1, one)
    analog = []
    body = data[(3, 1)]
    check("analog records of 56", len(body) % 56 == 0, len(body))
    for at in range(0, len(body) - len(body) % 56, 56):
        zero, factor, offset, skew = struct.unpack_from("<Iiii", body, at + 40)
        analog.append({"name": text(body[at:at + 32]), "unit": text(body[at + 32:at + 40]), "factor": factor,
                       "offset": offset, "skew": skew})
        check("analog record %d field 0" % len(analog), zero == 0, zero)
    digital = []
    body = data[(3, 4)]
    check("digital records of 38", len(body) % 38 == 0, len(body))
    for at in range(0, len(body) - len(body) % 38, 38):
        bit, = struct.unpack_from("<H", body, at)
        skew, = struct.unpack_from("<i", body, at + 34)
        digital.append({"bit": bit, "name": text(body[at + 2:at + 34]), "skew": skew})
    info_digital = struct.unpack("<IIII", data[(3, 3)]) if len(data[(3, 3)]) == 16 else None
    info_analog = struct.unpack("<IIII", data[(3, 6)]) if len(data[(3, 6)]) == 16 else None
    check("information blocks of 16", info_digital is not None and info_analog is not None)
    if info_digital is None or info_analog is None:
        print("DONE %d" % failures)
        return 1
    period, tracks, samples, trigger = info_digital
    check("digital information", tracks == len(digital), repr(info_digital))
    check("analog information", info_analog == (period, len(analog), samples, trigger), repr(info_analog))
    check("analog samples length", len(data[(3, 2)]) == 4 * len(analog) * samples, len(data[(3, 2)]))
    check("digital samples length", len(data[(3, 5)]) == 4 * samples, len(data[(3, 5)]))
    columns = [[] for _ in analog]
    for s in range(min(samples, len(data[(3, 2)]) // max(4 * len(analog), 1))):
        for c in range(len(analog)):
            columns[c].append(struct.unpack_from("<i", data[(3, 2)], 4 * (s * len(analog) + c))[0])
    digital_samples = [struct.unpack_from("<I", data[(3, 5)], 4 * s)[0] for s in range(len(data[(3, 5)]) // 4)]
    if options.asc:
        with open(options.asc, "rb") as file:
            lines = file.read().split(b"\n")
        check("asc ends with a line feed", lines[-1] == b"", repr(lines[-1:]))
        lines = lines[:-1]
        check("asc one line a sample", len(lines) == samples, len(lines))
        for s, line in enumerate(lines):
            wanted = "%4u" % (s + 1) + "".join("        %7li" % column[s] for column in columns)
            wanted += "        %7li" % (digital_samples[s] if digital_samples[s] < 2 ** 31 else digital_samples[s] - 2 ** 32)
            if line.decode("latin-1") != wanted:
                check("asc line %d" % (s + 1), False, "%r != %r" % (line, wanted))
                break
        else:
            check("asc lines equal the samples", True)
    if options.expect:
        with open(options.expect) as file:
            expect = json.load(file)
        check("samples per channel", samples == expect["samples_per_channel"], samples)
        check("analog samples", columns == list(expect["analog"].values()), "differ")
        check("digital samples", digital_samples == expect["digital"], "differ")
        check("trigger sample", trigger == expect["trigger"], trigger)
        c = expect["clock"]
        milliseconds = c[0] | c[1] << 8
        wanted = "TIME: %02u.%02u.%04u  %02u:%02u:%02u:%03u" % (c[5], c[4], c[6] | c[7] << 8, c[3], c[2],
                                                              milliseconds // 1000, milliseconds % 1000)
        check("time line", time_line == wanted, "%r != %r" % (time_line, wanted))
    print("SUMMARY " + json.dumps({"device": device_line, "time": time_line, "version": version,
                                   "analog": analog, "digital": digital, "period": period,
                                   "samples": samples, "trigger": trigger}))
    print("DONE %d" % failures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
