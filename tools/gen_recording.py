#!/usr/bin/env python3
"""Recorder data of the newer relay family (the "RecorderData" entry of a recorder container).

  gen_recording.py --sample --out FILE [--expected FILE]
      the recording of the sample relay KSR-F400 (samples/devicemodels): analog traces with two
      scales switched by a digital signal, a trace with a gap and one shifted by the x offset,
      digital events, a state image, lost events and a trigger before the first stored sample.
      --expected writes what a reader must show, as JSON: per channel its key, id, unit and one
      value per sample of the reader (null where the sample is invalid or undefined).
  gen_recording.py --start SPEED --out FILE [--expected FILE] [--samples S] [--variant V]
      a motor start recorded by the sample motor relay KSR-M200 (samples/motor) at speed 1 or 2:
      the motor current in RMS values every 10 ms (S stored samples, default 1210: 0.1 s before
      the start, then 12 s), the speed signal "Speed2" from the state image (off at speed 1, on at
      speed 2) and the start signal from events. --expected writes, as JSON, what a reader must
      show of it: the current per sample and, with the sample parameter file's full-load current
      of that speed, the recorded start as (time in s, multiple of the full-load current).
      --variant: undefined-speed (an event was lost: every signal is undefined at sample 0),
      two-speed-channels (a second channel of the speed signal's id under another key), no-current (the current channel carries another id), gap
      (20 samples of the run-up are missing).
  gen_recording.py --traces T --samples S --digital D --events E --out FILE
      a large generated recording: T analog traces of S samples, D two-state signals and E events.

Python 3 standard library only; the same arguments always give the same bytes.
"""

import argparse
import json
import math
import random
import sys


def app_object_id(path: str) -> int:
    """The application object id of a device-model path."""
    data = path.encode('utf-8')
    h = ((data[0] if data else 0) << 7) & 0xFFFFFFFF
    for c in data:
        h = ((h * 1000003) & 0xFFFFFFFF) ^ c
    h ^= len(data) & 0xFFFFFFFF
    if h == 0xFFFFFFFF:
        return -2
    return h - (1 << 32) if h & 0x80000000 else h


def ident(key: str) -> int:
    return app_object_id('/' + key)


def attributes(**values):
    return ''.join(' %s="%s"' % (k.rstrip('_') if k != '_key' else k, v) for k, v in values.items())


class Writer:
    def __init__(self):
        self.lines = []

    def add(self, depth, text):
        self.lines.append('\t' * depth + text)

    def text(self):
        return '<?xml version="1.0" encoding="UTF-8"?>\n' + '\n'.join(self.lines) + '\n'


def header(w, device, version, duration, x_offset):
    w.add(0, '<DistRecord>')
    w.add(1, '<DistHeader>')
    w.add(2, '<Common>')
    w.add(3, '<Device Name="%s" Version="%s"/>' % (device, version))
    w.add(3, '<Timing sampleDuration="%s" timeAdjust1="1" timeAdjust2="1000000"/>' % duration)
    w.add(2, '</Common>')
    w.add(2, '<AnalogHeader xOffsetDefaultSamples="%d" viewExtension="withModuleNode">' % x_offset)


def analog(w, key, unit, unit_key, scales, x_offset=False):
    w.add(3, '<Analog id="%d" _key="%s" _unit="%s" unitId="%d" xOffsetEnabled="%s">'
          % (ident(key), key, unit, ident(unit_key), 'true' if x_offset else 'false'))
    for factor, offset, reference in scales:
        ref = ' refEnable="%d"' % ident(reference) if reference else ''
        w.add(4, '<Scale scaleFactor="%s" scaleOffset="%s"%s/>' % (factor, offset, ref))
    w.add(3, '</Analog>')


def digital(w, key, data_length=0):
    length = ' dataLength="%d"' % data_length if data_length else ''
    w.add(3, '<Digital id="%d" _key="%s"%s normalState="0"/>' % (ident(key), key, length))


def data_common(w, trigger_sample, lost):
    w.add(1, '<DistData>')
    w.add(2, '<Common>')
    w.add(3, '<Trigger timeCount="1709643899000000" timeOffset="250000" timeSample="%d" '
          'timezoneOffset="3600" dstOffset="0"/>' % trigger_sample)
    if lost:
        w.add(3, '<EventLost noOfLosts="%d"/>' % lost)
    w.add(2, '</Common>')


def state_image(w, states):
    w.add(2, '<StateImage>')
    for key, value in states:
        w.add(3, '<Data id="%d" value="%d"/>' % (ident(key), value))
    w.add(2, '</StateImage>')


def events(w, event_sets):
    w.add(2, '<Events>')
    for time, changes in event_sets:
        w.add(3, '<EventSet>')
        w.add(4, '<EGeneral timeSample="%d"/>' % time)
        for number, (key, previous, value) in enumerate(changes, 1):
            w.add(4, '<Event id="%d" no="%d" value="%d" previousValue="%d" _key="%s"/>'
                  % (ident(key), number, value, previous, key))
        w.add(3, '</EventSet>')
    w.add(2, '</Events>')


def trace(w, key, count, blocks):
    """blocks: (first stored sample, raw values)."""
    w.add(3, '<Trace>')
    w.add(4, '<TGeneral id="%d" numberOfSample="%d"/>' % (ident(key), count))
    for counter, values in blocks:
        w.add(4, '<Data sampleCount="%d" values="%s"/>' % (counter, ' '.join(str(v) for v in values)))
    w.add(3, '</Trace>')


# --- the sample relay's recording --------------------------------------------------------------

SAMPLES = 400          # stored samples
BASE = 120000          # sample counter of the first stored sample
TRIGGER = BASE - 10    # the trigger lies ten samples before it
FRONT = BASE - TRIGGER
X_OFFSET = 4
RANGE = 'MDM/Meas/Values/RangeHigh'
TWO_STATE = {
    'MDM/Device/Signals/GeneralStart': [(100, 0, 1), (300, 1, 0)],
    'MDM/Device/Signals/GeneralTrip': [(200, 0, 1), (320, 1, 0)],
    'MDM/Prot_I1/DDI/I1_Start': [(100, 0, 1), (300, 1, 0)],
    'MDM/Prot_I1/DDI/I1_Trip': [(200, 0, 1), (320, 1, 0)],
    'MDM/Device/Outputs/K1': [(205, 0, 1), (330, 1, 0)],
    RANGE: [(150, 0, 1), (310, 1, 0)],
    'MDM/Ctrl_AR/DDI/AR_Running': [],
    'MDM/Device/Outputs/LED1': [],
}
INITIAL = {'MDM/Device/Outputs/LED1': 1}
MULTI_VALUED = {'MDM/Ctrl_AR/Set/AR_Shots': [(330, 0, 1), (380, 1, 2)]}


def stored_states(changes, initial):
    """One value per stored sample from the changes (stored sample, previous, value)."""
    states = []
    value = changes[0][1] if changes else initial
    for s in range(SAMPLES):
        for time, previous, new in changes:
            if time == s:
                value = new
        states.append(value)
    return states


def reader_sequence(stored, lost):
    """What the reader shows: undefined before the first stored sample, and, since events were
    lost, undefined over the leading run of the stored values."""
    shown = list(stored)
    if lost:
        first = shown[0]
        for i, v in enumerate(shown):
            if v != first:
                break
            shown[i] = None
    return [None] * FRONT + shown


def current(s, phase, amplitude_before, amplitude_fault):
    amplitude = amplitude_fault if 100 <= s < 320 else (amplitude_before if s < 100 else 0.0)
    return amplitude * math.sin(2 * math.pi * s / 80 + phase)


def sample_recording():
    w = Writer()
    header(w, 'KSR-F400', '1.20', '0.00025', X_OFFSET)
    range_high = stored_states(TWO_STATE[RANGE], 0)
    expected = {'device': 'KSR-F400   1.20', 'dateTime': '2024-03-05  14:04:59.250', 'sampleCount': SAMPLES + FRONT,
                'triggerSample': 0, 'samplePeriod': 0.25, 'analog': [], 'digital': [], 'logical': []}

    traces = []
    for n, phase in (('IL1', 0.0), ('IL2', -2 * math.pi / 3), ('IL3', 2 * math.pi / 3)):
        key = 'MDM/Meas/Values/' + n
        analog(w, key, 'A', 'Units/A', [('0.01', '0', None), ('0.1', '0', RANGE)])
        if n == 'IL2':
            w.add(3, '<!-- a comment between the definitions keeps the ones after it -->')
        raw, shown = [], []
        for s in range(SAMPLES):
            factor = 0.1 if range_high[s] else 0.01
            r = round(current(s, phase, 100.0, 2000.0) / factor)
            raw.append(r)
            shown.append(float(r) * factor)
        traces.append((key, [(BASE, raw)]))
        expected['analog'].append({'key': key, 'id': ident(key), 'unit': 'A', 'values': [None] * FRONT + shown})

    key = 'MDM/Meas/Values/IE'
    analog(w, key, 'A', 'Units/A', [('0.001', '0', None)])
    raw = [round(current(s, 0.3, 2.0, 50.0) / 0.001) for s in range(SAMPLES)]
    # Samples 200 to 204 are missing: the second block starts at 205.
    traces.append((key, [(BASE, raw[:200]), (BASE + 205, raw[205:])]))
    shown = [float(r) * 0.001 for r in raw]
    shown[200:205] = [None] * 5
    expected['analog'].append({'key': key, 'id': ident(key), 'unit': 'A', 'values': [None] * FRONT + shown})

    key = 'MDM/Meas/Values/UL1'
    analog(w, key, 'kV', 'Units/kV', [('0.01', '0', None)], x_offset=True)
    raw = [round(11.5 * math.sin(2 * math.pi * s / 80) / 0.01) for s in range(SAMPLES)]
    traces.append((key, [(BASE, raw)]))
    # Shifted by the x offset: the first samples are shifted in and invalid.
    lengthened = [None] * FRONT + [float(r) * 0.01 for r in raw]
    expected['analog'].append({'key': key, 'id': ident(key), 'unit': 'kV',
                               'values': [None] * X_OFFSET + lengthened[:len(lengthened) - X_OFFSET]})

    # A reserve trace (hidden unless reserve traces are shown) and a definition without a trace.
    key = 'MDM/Meas/Values/Reserve1'
    analog(w, key, 'A', 'Units/A', [('1', '0', None)])
    traces.append((key, [(BASE, [0] * SAMPLES)]))
    analog(w, 'MDM/Meas/Values/UL2', 'kV', 'Units/kV', [('0.01', '0', None)])
    w.add(2, '</AnalogHeader>')

    w.add(2, '<DigitalHeader>')
    for key in TWO_STATE:
        digital(w, key)
    for key in MULTI_VALUED:
        digital(w, key, 2)
    w.add(2, '</DigitalHeader>')
    w.add(1, '</DistHeader>')

    data_common(w, TRIGGER, lost=1)
    state_image(w, [(key, INITIAL.get(key, 0)) for key in list(TWO_STATE) + list(MULTI_VALUED)])
    times = {}
    for key, changes in list(TWO_STATE.items()) + list(MULTI_VALUED.items()):
        for time, previous, value in changes:
            times.setdefault(time, []).append((key, previous, value))
    events(w, [(BASE + t, times[t]) for t in sorted(times)])
    w.add(2, '<Traces>')
    for number, (key, blocks) in enumerate(traces):
        trace(w, key, SAMPLES, blocks)
        if number == 0:
            w.add(3, '<!-- a comment between the traces keeps the ones after it -->')
    w.add(2, '</Traces>')
    w.add(1, '</DistData>')
    w.add(0, '</DistRecord>')

    for key, changes in TWO_STATE.items():
        states = reader_sequence(stored_states(changes, INITIAL.get(key, 0)), lost=True)
        expected['digital'].append({'key': key, 'id': ident(key), 'static': not changes, 'states': states})
    for key, changes in MULTI_VALUED.items():
        values = reader_sequence(stored_states(changes, 0), lost=True)
        expected['logical'].append({'key': key, 'id': ident(key), 'static': not changes, 'values': values})
    return w.text(), expected


# --- a motor start of the sample motor relay ---------------------------------------------------

MOTOR_CURRENT = 'MDM/Motor/Values/IMotor'
MOTOR_SPEED2 = 'MDM/Motor/DDI/Speed2'
MOTOR_START = 'MDM/Motor/DDI/MotorStart'
START_PERIOD_MS = 10
START_FRONT = 10                 # stored samples before the start (the trigger)
START_SCALE = 0.1                # A per count
# Per speed: the full-load current of the sample parameter file, the starting current as a
# multiple of it, the run-up time in s and the running current as a multiple.
MOTOR_SPEEDS = {1: (100.0, 5.8, 4.2, 0.92), 2: (60.0, 4.9, 6.5, 0.88)}


def motor_current(t, speed):
    """The RMS motor current t seconds after the start: the starting current sinks slowly while the
    motor runs up, then falls to the running current."""
    fla, start, run_up, running = MOTOR_SPEEDS[speed]
    if t < 0:
        return 0.0
    if t < run_up:
        return fla * start * (1 - 0.12 * t / run_up)
    at_speed = start * 0.88
    return fla * (running + (at_speed - running) * math.exp(-(t - run_up) / 0.25))


MOTOR_SPEED2_SECOND = 'MDM/Motor/DDI/Speed2Copy'
MOTOR_SPARE = 'MDM/Motor/Values/ISpare'
GAP = range(110, 130)


def start_recording(speed, samples, variant=None):
    w = Writer()
    header(w, 'KSR-M200', '1.00', '%g' % (START_PERIOD_MS / 1000), 0)
    current_key = MOTOR_SPARE if variant == 'no-current' else MOTOR_CURRENT
    analog(w, current_key, 'A', 'Units/A', [(str(START_SCALE), '0', None)])
    w.add(2, '</AnalogHeader>')
    w.add(2, '<DigitalHeader>')
    digital(w, MOTOR_SPEED2)
    if variant == 'two-speed-channels':
        # The same signal once more: the id of the speed signal under another key.
        w.add(3, '<Digital id="%d" _key="%s" normalState="0"/>' % (ident(MOTOR_SPEED2), MOTOR_SPEED2_SECOND))
    digital(w, MOTOR_START)
    w.add(2, '</DigitalHeader>')
    w.add(1, '</DistHeader>')
    data_common(w, BASE + START_FRONT, lost=1 if variant == 'undefined-speed' else 0)
    state_image(w, [(MOTOR_SPEED2, speed - 1), (MOTOR_START, 0)])
    run_up = MOTOR_SPEEDS[speed][2]
    end = START_FRONT + round(run_up * 1000 / START_PERIOD_MS)
    events(w, [(BASE + START_FRONT, [(MOTOR_START, 0, 1)]), (BASE + end, [(MOTOR_START, 1, 0)])])
    raw = [round(motor_current((s - START_FRONT) * START_PERIOD_MS / 1000, speed) / START_SCALE)
           for s in range(samples)]
    w.add(2, '<Traces>')
    blocks = [(BASE, raw)]
    if variant == 'gap':
        blocks = [(BASE, raw[:GAP.start]), (BASE + GAP.stop, raw[GAP.stop:])]
    trace(w, current_key, samples, blocks)
    w.add(2, '</Traces>')
    w.add(1, '</DistData>')
    w.add(0, '</DistRecord>')

    speed2 = speed == 2 and variant != 'undefined-speed'
    fla = MOTOR_SPEEDS[2 if speed2 else 1][0]
    times = [(s - START_FRONT) * START_PERIOD_MS / 1000 for s in range(samples)]
    values = [None if variant == 'gap' and s in GAP else raw[s] * START_SCALE for s in range(samples)]
    start = [] if variant == 'no-current' else [[t, v / fla] for t, v in zip(times, values) if v is not None]
    expected = {'device': 'KSR-M200   1.00', 'speed2': speed2, 'fullLoadCurrent': fla, 'sampleCount': samples,
                'channel': {'key': current_key, 'id': ident(current_key), 'unit': 'A', 'values': values},
                'speedId': ident(MOTOR_SPEED2), 'times': times, 'start': start}
    return w.text(), expected


# --- large generated recordings ----------------------------------------------------------------

def generated_recording(traces, samples, signals, event_count):
    rng = random.Random(20240305)
    w = Writer()
    header(w, 'KSR-F400', '1.20', '0.00025', 0)
    keys = ['MDM/Gen/Trace%d' % k for k in range(traces)]
    for key in keys:
        analog(w, key, 'A', 'Units/A', [('0.01', '0', None)])
    w.add(2, '</AnalogHeader>')
    w.add(2, '<DigitalHeader>')
    signal_keys = ['MDM/Gen/Signal%d' % k for k in range(signals)]
    for key in signal_keys:
        digital(w, key)
    w.add(2, '</DigitalHeader>')
    w.add(1, '</DistHeader>')
    data_common(w, BASE + samples // 10, lost=0)
    state = {key: rng.randrange(2) for key in signal_keys}
    state_image(w, list(state.items()))
    sets = []
    for number in range(event_count):
        time = BASE + (number * samples) // max(event_count, 1)
        key = signal_keys[rng.randrange(signals)] if signals else None
        if key is None:
            break
        sets.append((time, [(key, state[key], 1 - state[key])]))
        state[key] = 1 - state[key]
    events(w, sets)
    w.add(2, '<Traces>')
    wave = [round(10000 * math.sin(2 * math.pi * s / 80)) for s in range(80)]
    text = ' '.join(str(wave[s % 80]) for s in range(samples))
    for key in keys:
        w.add(3, '<Trace>')
        w.add(4, '<TGeneral id="%d" numberOfSample="%d"/>' % (ident(key), samples))
        w.add(4, '<Data sampleCount="%d" values="%s"/>' % (BASE, text))
        w.add(3, '</Trace>')
    w.add(2, '</Traces>')
    w.add(1, '</DistData>')
    w.add(0, '</DistRecord>')
    return w.text()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--sample', action='store_true')
    parser.add_argument('--start', type=int, choices=sorted(MOTOR_SPEEDS))
    parser.add_argument('--variant', choices=['undefined-speed', 'two-speed-channels', 'no-current', 'gap'])
    parser.add_argument('--traces', type=int, default=32)
    parser.add_argument('--samples', type=int)
    parser.add_argument('--digital', type=int, default=500)
    parser.add_argument('--events', type=int, default=20000)
    parser.add_argument('--out', required=True)
    parser.add_argument('--expected')
    args = parser.parse_args()
    expected = None
    if args.sample:
        text, expected = sample_recording()
    elif args.start:
        text, expected = start_recording(args.start, args.samples or 1210, args.variant)
    else:
        text = generated_recording(args.traces, args.samples or 200000, args.digital, args.events)
    if args.expected and expected is not None:
        with open(args.expected, 'w', encoding='utf-8') as f:
            json.dump(expected, f, indent=1)
    with open(args.out, 'w', encoding='utf-8', newline='\n') as f:
        f.write(text)
    return 0


if __name__ == '__main__':
    sys.exit(main())
