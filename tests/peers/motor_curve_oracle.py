#!/usr/bin/env python3
"""The motor protection curves of a settings table, computed here from the curve equations
(decades D+ and D-, the locked-rotor curve t(m) = LRC^2 * LRTC / m^2, the point order), against
what motor_curve_cli prints. usage: motor_curve_oracle.py MOTOR_CURVE_CLI"""

import csv
import io
import math
import re
import subprocess
import sys

COLOURS = [(65, 105, 225), (0, 128, 0), (0, 0, 0), (173, 216, 230), (144, 238, 144), (169, 169, 169)]
NUMBER_PREFIX = re.compile(r"\s*[+-]?((\d+\.?\d*|\.\d+)([eE][+-]?\d+)?|inf(inity)?|nan)", re.IGNORECASE)


def number(text):
    """The C library's decimal conversion: the leading number, 0 without one."""
    match = NUMBER_PREFIX.match(text)
    if not match:
        return 0.0
    try:
        return float(match.group(0))
    except OverflowError:
        return math.inf


def d_plus(x):
    if not x > 0:
        return 0.0
    return 10.0 ** (math.trunc(abs(math.log10(x))) + 1)


def d_minus(x):
    return 10.0 ** (math.trunc(abs(math.log10(x))) - 1)


def curves(settings, set_number="1", speed2=False):
    """settings: {key: text} for every set, {key@set: text} for one; MODULEn: display text."""
    def read(key, set_text):
        if f"{key}@{set_text}" in settings:
            return settings[f"{key}@{set_text}"]
        return settings.get(key)

    def num(key, set_text="0"):
        text = read(key, set_text)
        return None if text is None else number(text)

    speed = "2" if speed2 else "1"
    result = []
    for n in range(1, 7):
        g = str(n)
        module = settings.get("MODULE" + g)
        if "PickupI" + g not in [k.split("@")[0] for k in settings] or module in (None, "-"):
            continue
        char = read("CharI" + g, set_number)
        if char is not None and not char.startswith("DEFT"):
            continue
        ioc = num("IOC")
        pickup = num("PickupI" + g, set_number)
        active = pickup is not None and read("ActiveI" + g, set_number) == "true"
        fla, ct = num("FLA" + speed), num("CTprim1")
        lrc, lrtc = num("LRC" + speed), num("LRTC" + speed)
        if None in (ioc, fla, ct, lrc, lrtc):
            continue
        stage = active and ct > 0
        x1 = fla * pickup / ct if stage else 0.0
        try:
            t = lambda m: lrc * lrc * lrtc / (m * m)
            locked = (t(x1), x1) if x1 > 0 else (lrtc, lrc)
            if read("kFactorFc", "0") == "true":
                k = num("kFactor")
                if k is None:
                    continue
                utc = k * fla / ct if ct > 0 else 0.0
            else:
                utc = num("UTC" + speed)
                if utc is None:
                    continue
            if not all(math.isfinite(v) for v in (ioc, pickup if stage else 0.0, fla, ct, lrc, lrtc, utc)):
                continue
            trip = (t(utc), utc) if utc > 0 else (0.0, 0.0)
            top = (d_plus(trip[0]), trip[1])
            if stage:
                points = [(ioc, d_plus(x1)), (ioc, x1)]
            elif lrtc > 0:
                points = [(d_minus(lrtc), d_plus(lrc))]
            else:
                points = []
            points += [locked, trip, top]
        except (OverflowError, ZeroDivisionError, ValueError):
            continue
        if not all(math.isfinite(v) for p in points for v in p):
            continue
        result.append((module, tuple(c / 255 for c in COLOURS[n - 1]), points))
    return result


def run_cli(cli, settings, set_number, speed2):
    args = [cli, "--set", set_number] + (["--speed2"] if speed2 else [])
    args += [f"{k}={v}" for k, v in settings.items()]
    out = subprocess.run(args, check=True, capture_output=True, text=True, timeout=30).stdout
    rows = list(csv.DictReader(io.StringIO(out)))
    got = []
    for row in rows:
        c = int(row["curve"])
        if c == len(got):
            got.append((row["name"], tuple(float(row[x]) for x in ("red", "green", "blue")), []))
        got[c][2].append((float(row["time"]), float(row["multiple"])))
    return got


def close(a, b):
    return a == b or abs(a - b) <= 1e-12 * max(abs(a), abs(b))


BASE = {"MODULE1": "Overcurrent I>", "PickupI1": "6", "ActiveI1": "true", "CharI1": "DEFT", "IOC": "0.1",
        "FLA1": "100", "CTprim1": "200", "LRC1": "6", "LRTC1": "10", "UTC1": "1.1", "kFactorFc": "false"}


def with_(changes, drop=()):
    settings = {k: v for k, v in BASE.items() if k not in drop}
    settings.update(changes)
    return settings


SIX = dict(BASE)
for g, char in zip("23456", ["DEFT2", "DEFT", "", "XDEFT", "DEFT"]):
    SIX.update({f"MODULE{g}": f"Element {g}", f"PickupI{g}": str(int(g) + 1.5), f"ActiveI{g}": "true",
                f"CharI{g}": char})
SIX["MODULE6"] = "-"

CASES = [
    ("first example", BASE, "1", False, [[(0.1, 10), (0.1, 3), (40, 3), (360 / 1.21, 1.1), (1000, 1.1)]]),
    ("stage off", with_({"ActiveI1": "false"}), "1", False,
     [[(1, 10), (10, 6), (360 / 1.21, 1.1), (1000, 1.1)]]),
    ("kFactorFc", with_({"kFactorFc": "true", "kFactor": "1.1"}), "1", False, None),
    ("CT 0", with_({"CTprim1": "0"}), "1", False, None),
    ("kFactorFc with CT 0", with_({"CTprim1": "0", "kFactorFc": "true", "kFactor": "1.1"}), "1", False, None),
    ("no characteristic", with_({}, drop=("CharI1",)), "1", False, None),
    ("empty characteristic", with_({"CharI1": ""}), "1", False, []),
    ("XDEFT", with_({"CharI1": "XDEFT"}), "1", False, []),
    ("DEFT2", with_({"CharI1": "DEFT2"}), "1", False, None),
    ("not projected", with_({"MODULE1": "-"}), "1", False, []),
    ("no module", with_({}, drop=("MODULE1",)), "1", False, []),
    ("second speed", with_({"FLA2": "50", "LRC2": "5", "LRTC2": "8", "UTC2": "1.2"}), "1", True, None),
    ("LRTC 0", with_({"ActiveI1": "false", "LRTC1": "0"}), "1", False, None),
    ("LRTC negative", with_({"ActiveI1": "false", "LRTC1": "-3"}), "1", False, None),
    ("set 2", with_({"PickupI1@2": "8", "ActiveI1@2": "true", "CharI1@2": "DEFT"}), "2", False, None),
    ("set 2 switched off", with_({"ActiveI1@2": "false"}), "2", False, None),
    ("six groups and colours", SIX, "1", False, None),
    ("inf", with_({"LRC1": "inf"}), "1", False, []),
    ("nan", with_({"UTC1": "nan"}), "1", False, []),
    ("1e999", with_({"FLA1": "1e999"}), "1", False, []),
    ("overflow", with_({"LRC1": "1e200"}), "1", False, []),
    ("leading number", with_({"FLA1": "100A", "CTprim1": "x"}), "1", False, None),
    ("tiny multiple", with_({"PickupI1": "0.0004"}), "1", False, None),
]
for key in ("IOC", "FLA1", "CTprim1", "LRC1", "LRTC1", "UTC1"):
    CASES.append((f"{key} missing", with_({}, drop=(key,)), "1", False, []))
CASES.append(("kFactor missing", with_({"kFactorFc": "true"}), "1", False, []))
CASES.append(("kFactorFc missing", with_({}, drop=("kFactorFc",)), "1", False, None))
CASES.append(("PickupI1 without value: stage off", with_({"MODULE1": "Overcurrent I>"}, drop=("ActiveI1",)),
              "1", False, None))


def main():
    cli = sys.argv[1]
    failures = 0
    for name, settings, set_number, speed2, expected_points in CASES:
        want = curves(settings, set_number, speed2)
        got = run_cli(cli, settings, set_number, speed2)
        ok = len(want) == len(got) and all(
            w[0] == g[0] and all(close(a, b) for a, b in zip(w[1], g[1])) and len(w[2]) == len(g[2]) and
            all(close(a[0], b[0]) and close(a[1], b[1]) for a, b in zip(w[2], g[2])) for w, g in zip(want, got))
        if expected_points is not None:
            mine = [[p for p in c[2]] for c in want]
            ok = ok and len(mine) == len(expected_points) and all(
                len(m) == len(e) and all(close(a[0], b[0]) and close(a[1], b[1]) for a, b in zip(m, e))
                for m, e in zip(mine, expected_points))
        if not ok:
            failures += 1
            print(f"FAIL {name}:\n  oracle {want}\n  cli    {got}")
    # The three worked examples.
    assert close(curves(with_({"kFactorFc": "true", "kFactor": "1.1"}))[0][2][3][1], 0.55)
    print(f"{len(CASES) - failures} of {len(CASES)} settings tables agree")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
