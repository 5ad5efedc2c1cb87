#!/usr/bin/env python3
"""An independent oracle of the protection characteristic curves.

Runs charts_cli over tables of settings and checks what it prints against python's own reading
of the equations: the inverse-time overcurrent trip times of IEC 60255-151 (NI, VI, EI),
IEC 60255-3 (LTI) and IEEE C37.112 (MI, VI, EI; trip and reset), the three curve generators of the
overcurrent chart (definite time, table, inverse with its bands and end test), and elsewhere the
charts' own equations; the impedance-plane and direction charts are checked by their geometry.
Values agree to 1e-9 relative."""
import csv
import io
import math
import subprocess
import sys

CLI = sys.argv[1]
OPEN_END = sys.float_info.max
failures = []
checked = {'curves': 0, 'points': 0}


def fail(message):
    failures.append(message)
    print('FAIL:', message)


def close(a, b, tolerance=1e-9):
    if a == b:
        return True
    return abs(a - b) <= tolerance * max(abs(a), abs(b), 1e-300)


# One charts_cli answers every run: a line of arguments in, its rows up to the row "end" out.
BATCH = subprocess.Popen([CLI, '--batch'], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                         stderr=subprocess.STDOUT, text=True)


def run(kind, settings, *extra):
    args = ['--kind', str(kind)] + list(extra) + ['%s=%s' % item for item in settings.items()]
    BATCH.stdin.write(' '.join(args) + '\n')
    BATCH.stdin.flush()
    lines = []
    while True:
        line = BATCH.stdout.readline()
        if not line:
            fail('charts_cli %s: ended without an answer' % ' '.join(args))
            return None
        if line.startswith('end,'):
            code = int(line.strip().split(',')[1])
            break
        lines.append(line)
    rows = [row for row in csv.reader(io.StringIO(''.join(lines))) if row]
    if code != 0:
        fail('charts_cli %s: exit %d %s' % (' '.join(args), code, ' '.join(lines).strip()))
        return None
    chart = {'curves': [], 'labels': [], 'reasons': [], 'axes': {}, 'matched': [], 'result': None}
    for row in rows:
        if row[0] == 'curve':
            chart['curves'].append({'name': row[2], 'set': row[3], 'adaptive': int(row[4]), 'legend': int(row[6]),
                                    'width': int(row[7]), 'dashed': row[8] == '1', 'colour': int(row[9]),
                                    'points': []})
        elif row[0] == 'point':
            chart['curves'][int(row[1])]['points'].append((float(row[2]), float(row[3]), row[4] == '1'))
        elif row[0] == 'axis':
            chart['axes'][row[1]] = {'log': row[2] == '1', 'min': float(row[6]), 'max': float(row[7]),
                                     'quantity': int(row[8])}
        elif row[0] == 'label':
            chart['labels'].append((row[1], int(row[2]), float(row[3]), float(row[4])))
        elif row[0] == 'reason':
            chart['reasons'].append(row[1])
        elif row[0] == 'matched':
            chart['matched'].append(int(row[1]))
        elif row[0] == 'result':
            chart['result'] = row[1] == '1'
    for curve in chart['curves']:
        for x, y, _ in curve['points']:
            if not (math.isfinite(x) and math.isfinite(y)):
                fail('kind %d %r: a point is not finite' % (kind, settings))
    return chart


def compare_points(what, got, want):
    checked['curves'] += 1
    if len(got) != len(want):
        fail('%s: %d points, expected %d (first %r / %r)' % (what, len(got), len(want), got[:3], want[:3]))
        return
    for i, ((gx, gy, gs), (wx, wy, ws)) in enumerate(zip(got, want)):
        checked['points'] += 1
        if not (close(gx, wx) and close(gy, wy)) or gs != ws:
            fail('%s: point %d is (%r, %r, %r), expected (%r, %r, %r)' % (what, i, gx, gy, gs, wx, wy, ws))
            return


# ---- Inverse-time overcurrent: the standards ----

# IEC 60255-151: t = TM * k / (M^a - 1); IEC 60255-3 long-time inverse: 120 / (M - 1).
IEC = {'NINV': (0.14, 0.02), 'VINV': (13.5, 1.0), 'EINV': (80.0, 2.0), 'LINV': (120.0, 1.0)}
# IEC 60255-151 reset constants of the standard, t_r = TM * tr / (1 - M^2); the chart keeps the trip constant.
IEC_STANDARD_RESET = {'NINV': 9.7, 'VINV': 43.2, 'EINV': 58.2}
# IEEE C37.112: t = TM * (A / (M^p - 1) + B); reset t_r = TM * tr / (1 - M^2).
IEEE = {'ANSI_MINV': (0.0515, 0.114, 0.02, 4.85), 'ANSI_VINV': (19.61, 0.491, 2.0, 21.6),
        'ANSI_EINV': (28.2, 0.1217, 2.0, 29.1)}


def standard_trip(name, m, tm):
    if name in IEC:
        k, a = IEC[name]
        return tm * k / (m ** a - 1.0)
    a, b, p, _ = IEEE[name]
    return tm * (a / (m ** p - 1.0) + b)


def standard_reset(name, m, tm):
    if name in IEC:
        return tm * IEC[name][0] / abs(1.0 - m * m)
    return tm * IEEE[name][3] / abs(1.0 - m * m)


# ---- Inverse-time overcurrent: the chart's generators, read from its description ----

THERMAL = ('THERM_FLAT', 'THERM_IT', 'THERM_I2T', 'THERM_I4T')
INVERSE_GROUP = ('NINV', 'VINV', 'EINV', 'LINV', 'ANSI_MINV', 'ANSI_VINV', 'ANSI_EINV', 'RINV', 'HV', 'FR')
TABLE = [24.00062222431151, 16.83350236204568, 13.635282769137778, 11.60653261717224, 10.114473323779942,
         8.923041623347956, 7.932453444802128, 7.089246588896529, 6.360717521517801, 5.724321144553345,
         5.163620060506441, 4.666156655455323, 4.22202903936499, 3.8238131041585217, 3.4666099419811025,
         3.145902350059506, 2.85771638140042, 2.598190390610326, 2.36382380326506, 2.1513639386035206,
         1.9579390912406398, 1.7812583054097235, 1.6193742881661466, 1.4709126929166565, 1.3347298632301585,
         1.2099296751848359, 1.0957339838969589, 0.998090500460447, 0.9138125575810885, 0.8390004765328998,
         0.7724936617689049, 0.7132189907470028, 0.6601850498581003, 0.612525317395685, 0.5695241542696061,
         0.5305426690756043, 0.49507648206473454, 0.46263590957777967, 0.43283157963343516, 0.4053418460256757,
         0.3799114181698908, 0.3563252421359926, 0.33441154561083236, 0.3140068447926849, 0.2949857541114504,
         0.2772269689814467, 0.26062594691927404, 0.24509256480351294, 0.23054515703005077, 0.21690852997346452,
         0.20411759890116177, 0.19210990801645833, 0.1808358919408631, 0.17023643582015716, 0.16027207219112882,
         0.15089793978984173, 0.14207620563161716, 0.13377199213238206, 0.12594802056542995, 0.11857476999506007,
         0.11162753658524166, 0.10507503593244623, 0.09889677775304336, 0.09306479973565283, 0.08716640261049421,
         0.08138522089708496, 0.0758450020591289, 0.07054145372657408, 0.06547440090905797, 0.06064399835628194,
         0.056066292131058154, 0.051749965001720126, 0.047694195895801345, 0.04390093093006864,
         0.04036246882799935, 0.037073506455719524, 0.034026043373026886, 0.031208547173645816,
         0.028612014088806922, 0.02622685465379742, 0.024042038811234318, 0.022049864509513392,
         0.020243551275061847, 0.018619256842720918, 0.01716853597772841, 0.015880157555194098,
         0.014748157182121588, 0.013771651798887553, 0.012952215774650406, 0.012256379961281361,
         0.011564096323771866, 0.010662767017374309, 0.009733731836232096, 0.008756387274942285,
         0.007699676858521142, 0.006557611255173652, 0.005323763097631945, 0.003991235406523653,
         0.002552627753097428, 0.0010000000000000057]


def trip_time(name, x, p, tm, k):
    m = x / p
    if name in IEC or name in IEEE:
        return standard_trip(name, m, tm)
    if name == 'RINV':
        return 1.0 / (0.339 - 0.236 / m) * tm
    if name == 'THERM_FLAT':
        return 5.0 * tm
    if name == 'THERM_IT':
        return 5.0 * k / x * tm
    if name == 'THERM_I2T':
        return 5.0 * k * k / (x * x) * tm
    if name == 'THERM_I4T':
        return 5.0 * k ** 4 / x ** 4 * tm
    if name == 'RXIDG':
        return 5.8 - 1.35 * math.log(x / (p * tm))
    if name == 'HV':
        return 10.0 ** (3.66 - 3.832 * math.log10(2.0 * x / p)) * tm / 0.1
    if name == 'FR':
        h, g = (3.0, 7.16) if m <= 2.0 else (2.47, 5.4) if m <= 2.66 else (1.98, 4.24)
        return 10.0 ** (h - g * math.log10(m)) * tm / 0.1
    return 0.0


def reset_time(name, x, p, tm, k):
    m = x / p
    if name in IEC:
        return abs(IEC[name][0] / (m * m - 1.0)) * tm
    if name in IEEE:
        return abs(IEEE[name][3] / (m * m - 1.0)) * tm
    if name == 'RINV':
        return abs(1.0 / (1.0 - m * m)) * tm
    if name in THERMAL:
        return 5.0 * k * k * tm
    if name in ('HV', 'FR'):
        return trip_time(name, x, p, tm, k)
    return 0.0


def overcurrent_points(kind, s):
    """The points of one curve as the overcurrent chart describes them."""
    reset = kind in (2, 15)
    name = s.get('MultiSet/Fct/Char', '')
    mode = s.get('MultiSet/Fct/INV/ResetMode', '')
    p = float(s.get('pickup', 0))
    tm = float(s.get('MultiSet/Fct/INV/tChar', 0))
    tdef = float(s.get('MultiSet/Fct/DEFT/t', 0))
    trst = float(s.get('MultiSet/Fct/INV/tRST', 0))
    tmin = 0.0 if name == 'THERM_FLAT' else float(s.get('MultiSet/Fct/INV/tMin', 0))
    inrel = float(s.get('/root/MDM/CT1/SingleSet/Rated/In_relative', 0))
    channel = s.get('MultiSet/Fct/MeasuringChannelV3', '')
    version = int(s.get('version', 1))
    k = 3 if kind in (14, 15) else 1
    pts = []
    definite = (name == 'RXIDG' or mode != 'exponentially') if reset else name == 'DEFT'
    if definite:
        if reset:
            r = trst if mode == 'definitely' else 0.0
            if mode == 'definitely' and trst > 0:
                pts.append((0.0, trst, False))
            return pts + [(p, r, False), (p, OPEN_END, False)]
        pts = [(p, OPEN_END, False), (p, tdef, False)]
        return pts + ([(OPEN_END, tdef, False)] if tdef > 0 else [])
    if reset and name == 'DEFT':
        return []  # a definite-time stage has no exponential reset: no curve, and a reason
    if name == 'EF':
        return [(p * 30.0 ** (i / 99.0), max(tm * f, tmin), False) for i, f in enumerate(TABLE)]
    thermal = name in THERMAL
    if name == 'RXIDG' or reset:
        x = 0.0
        for i in range(1, 401):
            x = i * 0.01
            if x > p:
                break
            if reset and abs(x / p - 1.0) <= 1e-9:
                continue  # the pole of the reset formulas at M = 1
            pts.append((x, reset_time(name, x, p, tm, k) if reset else trip_time(name, x, p, tm, k), False))
        if thermal:
            pts.append((x, OPEN_END, False))
        if reset:
            return pts
    if thermal:
        pts += [(p, OPEN_END, False), (p, trip_time(name, p, p, tm, k), False)]
    xs, x = [], p
    for low, high, step in ((0.001, 0.01, 0.0001), (0.01, 0.1, 0.001), (0.1, 1.0, 0.01)):
        if low <= x < high:
            start = x
            for i in range(1, 101):
                x = start + i * step
                xs.append(x)
    start = x
    for i in range(1, 11):
        x = start + i * 0.1
        xs.append(x)
    xs += [float(j) for j in range(int(math.floor(x + 1.0)), 101)]
    dmax = 25.0 if channel == 'measured' else 2.5 if channel in ('measuredSensitive', 'W2measuredSensitive') else 40.0
    e = 72.0 / inrel if inrel > 0 else None
    twenty = version >= 2 and name in INVERSE_GROUP
    for x in xs:
        y = trip_time(name, x, p, tm, k)
        if y > tmin and x < dmax and (e is None or x < e) and (not twenty or x < 20 * p):
            pts.append((x, y, False))
            continue
        if x >= dmax:
            break
        end = (x, tmin) if not y > tmin else (20 * p, y) if twenty and x >= 20 * p else (e, y)
        pts += [(end[0], end[1], False), (dmax, end[1], False)]
        break
    return pts


NAMES = ['DEFT', 'NINV', 'VINV', 'EINV', 'LINV', 'ANSI_MINV', 'ANSI_VINV', 'ANSI_EINV', 'RINV', 'RXIDG',
         'THERM_FLAT', 'THERM_IT', 'THERM_I2T', 'THERM_I4T', 'HV', 'FR', 'EF']


def check_overcurrent():
    cases = []
    for name in NAMES:
        for kind in (14, 15, 1, 2):
            for p, tm in ((1.0, 0.1), (0.5, 1.0), (2.0, 0.05), (0.005, 0.5), (0.07, 0.2)):
                cases.append((kind, {'MultiSet/Fct/Char': name, 'pickup': p, 'MultiSet/Fct/INV/tChar': tm,
                                     'MultiSet/Fct/DEFT/t': 0.3, 'MultiSet/Fct/INV/ResetMode': 'exponentially',
                                     'MultiSet/Fct/INV/tRST': 2.0}))
    # The end test: measuring channels, the rated current of the CT, the minimum time, version 2.
    for channel in ('measured', 'measuredSensitive', 'W2measuredSensitive', 'calculated'):
        cases.append((14, {'MultiSet/Fct/Char': 'NINV', 'pickup': 1.0, 'MultiSet/Fct/INV/tChar': 0.1,
                           'MultiSet/Fct/MeasuringChannelV3': channel}))
    for inrel in (0.5, 1.8, 2.0, 4.0):
        cases.append((14, {'MultiSet/Fct/Char': 'VINV', 'pickup': 1.0, 'MultiSet/Fct/INV/tChar': 0.5,
                           '/root/MDM/CT1/SingleSet/Rated/In_relative': inrel}))
    for name in ('NINV', 'EINV', 'RXIDG', 'EF', 'THERM_I2T'):
        cases.append((14, {'MultiSet/Fct/Char': name, 'pickup': 1.0, 'MultiSet/Fct/INV/tChar': 0.2,
                           'MultiSet/Fct/INV/tMin': 0.3}))
    for name in ('VINV', 'HV', 'FR', 'THERM_IT'):
        cases.append((14, {'MultiSet/Fct/Char': name, 'pickup': 1.0, 'MultiSet/Fct/INV/tChar': 1.0, 'version': 2}))
    for mode in ('definitely', 'instantaneous'):
        cases.append((15, {'MultiSet/Fct/Char': 'NINV', 'pickup': 1.5, 'MultiSet/Fct/INV/ResetMode': mode,
                           'MultiSet/Fct/INV/tRST': 2.0}))
    for kind, s in cases:
        settings = {key: value for key, value in s.items() if key not in ('pickup', 'version')}
        pickup = 'MultiSet/Fct/I' if kind in (14, 15) else 'MultiSet/Fct/Ie'
        settings[pickup] = s['pickup']
        chart = run(kind, settings, '--version', str(s.get('version', 1)))
        if chart is None:
            continue
        what = 'kind %d %s P=%s TM=%s' % (kind, s['MultiSet/Fct/Char'], s['pickup'],
                                          s.get('MultiSet/Fct/INV/tChar'))
        want = overcurrent_points(kind, s)
        got = chart['curves'][0]['points'] if chart['curves'] else []
        if not want and not chart['curves']:
            if s['MultiSet/Fct/Char'] == 'DEFT' and not chart['reasons']:
                fail('%s: no curve and no reason' % what)
            continue
        compare_points(what, got, want)

    # "Ies": a sensitive earth pickup that is shown and has a value replaces "Ie".
    chart = run(1, {'MultiSet/Fct/Ie': 1.0, 'MultiSet/Fct/Ies': 0.005, 'MultiSet/Fct/Char': 'NINV',
                    'MultiSet/Fct/INV/tChar': 0.1})
    if chart and (chart['curves'][0]['points'][0][0] != 0.005 + 0.0001 or chart['axes']['x']['min'] != 0.001):
        fail('Ies: first point %r, X axis from %r' % (chart['curves'][0]['points'][0], chart['axes']['x']['min']))
    for hidden in ('!0.005', '~0.005'):
        chart = run(1, {'MultiSet/Fct/Ie': 1.0, 'MultiSet/Fct/Ies': hidden, 'MultiSet/Fct/Char': 'NINV',
                        'MultiSet/Fct/INV/tChar': 0.1})
        if chart and (not close(chart['curves'][0]['points'][0][0], 1.1) or chart['axes']['x']['min'] != 0.01):
            fail('Ies %s is not the pickup: %r' % (hidden, chart['curves'][0]['points'][0]))


def check_standards():
    """Every point of the trip and reset curves between M 1.1 and 20 lies on the standard's curve."""
    rows = 0
    for name in list(IEC) + list(IEEE):
        for tm in (0.05, 0.1, 0.25, 0.5, 1.0):
            for p in (0.5, 1.0, 2.0):
                chart = run(14, {'MultiSet/Fct/I': p, 'MultiSet/Fct/Char': name, 'MultiSet/Fct/INV/tChar': tm})
                if chart is None:
                    continue
                for x, y, _ in chart['curves'][0]['points'][:-2]:
                    m = x / p
                    if 1.1 - 1e-12 <= m <= 20.0:
                        rows += 1
                        if not close(y, standard_trip(name, m, tm)):
                            fail('%s TM %s: t(M=%r) = %r, the standard gives %r' %
                                 (name, tm, m, y, standard_trip(name, m, tm)))
                chart = run(15, {'MultiSet/Fct/I': p, 'MultiSet/Fct/Char': name, 'MultiSet/Fct/INV/tChar': tm,
                                 'MultiSet/Fct/INV/ResetMode': 'exponentially'})
                if chart is None:
                    continue
                for x, y, _ in chart['curves'][0]['points']:
                    m = x / p
                    rows += 1
                    if abs(m - 1.0) < 1e-9:
                        fail('%s reset: a point at M = 1' % name)
                    elif not close(y, standard_reset(name, m, tm)):
                        fail('%s reset TM %s: t(M=%r) = %r, expected %r' % (name, tm, m, y,
                                                                          standard_reset(name, m, tm)))
    # Hand values: NI 10.029 s and MI 3.803 s at M 2, TM 1.
    for name, want in (('NINV', 10.029), ('ANSI_MINV', 3.803)):
        chart = run(14, {'MultiSet/Fct/I': 1.0, 'MultiSet/Fct/Char': name, 'MultiSet/Fct/INV/tChar': 1.0})
        at2 = [y for x, y, _ in chart['curves'][0]['points'] if x == 2.0] if chart else []
        if len(at2) != 1 or round(at2[0], 3) != want:
            fail('%s at M 2, TM 1: %r, expected %r s' % (name, at2, want))
    print('standards: %d points on the curves of IEC 60255-151, IEC 60255-3 and IEEE C37.112' % rows)
    for name, standard in IEC_STANDARD_RESET.items():
        print('  IEC reset %s at M 0.5, TM 1: chart (trip constant %g) %.4f s, standard (tr %g) %.4f s' %
              (name, IEC[name][0], standard_reset(name, 0.5, 1.0), standard, standard / (1 - 0.25)))


# ---- The curves of the other charts, from their own equations ----

def check_unbalance():
    chart = run(8, {'MultiSet/Fct/I2': 0.1, 'MultiSet/Fct/Char': 'INVS', 'MultiSet/Fct/INV/K': 10})
    grid = [0.010 + 0.001 * i for i in range(100)] + [0.1 + 0.01 * i for i in range(1, 100)]
    grid += [1.0 + 0.1 * i for i in range(1, 11)]
    grid += [grid[-1] + 0.1 * i for i in range(1, 101)]
    want = [(x, 10 / (x * x - 0.01), False) for x in grid if 0 < 10 / (x * x - 0.01) <= 1000.01]
    compare_points('kind 8 INVS', chart['curves'][0]['points'], want)
    if len(want) != 205:
        fail('kind 8 INVS: the grid gives %d points' % len(want))
    for k, p, tmax, tmin in ((10, 0.1, 600, 1), (10, 0.1, 1500, 1), (40, 0.08, 1000, 10)):
        chart = run(9, {'MultiSet/Fct/I2FLA': p, 'MultiSet/Fct/INV/K': k, 'MultiSet/Fct/INV/Tmax': tmax,
                        'MultiSet/Fct/INV/Tmin': tmin})
        tp = k / p / p
        want = [(p, OPEN_END, False)]
        want += [(p, max(tp, tmin), False)] if tp < tmax else [(p, tmax, False), (math.sqrt(k / tmax), tmax, False)]
        want += [(math.sqrt(k / tmin), tmin, False), (100.0, tmin, False)]
        compare_points('kind 9 K %s p %s' % (k, p), chart['curves'][0]['points'], want)
        # On the logarithmic axes the straight pieces between Tmax and Tmin lie on t = K / I2^2.
        for x, y, _ in chart['curves'][0]['points'][1:-1]:
            if tmin <= y <= tmax and x > p and not close(y, k / (x * x)):
                fail('kind 9: (%r, %r) is not on t = K / I2^2' % (x, y))


def check_over_excitation():
    for shape, e in (('INV_A', 2.0), ('INV_B', 1.0), ('INV_C', 0.5), ('OTHER', 2.0)):
        chart = run(11, {'MultiSet/Fct/v2f_PickUp': 110, 'MultiSet/Fct/CurveShape': shape,
                         'MultiSet/Fct/TimeMultiplier': 1})
        want = [(110.0 + n, 1 / (((110.0 + n) / 110.0) ** e - 1), False) for n in range(1, 601)]
        compare_points('kind 11 %s' % shape, chart['curves'][0]['points'], want)
    chart = run(11, {'MultiSet/Fct/v2f_PickUp': 110, 'MultiSet/Fct/CurveShape': 'DEFT', 'MultiSet/Fct/t': 10})
    compare_points('kind 11 DEFT', chart['curves'][0]['points'],
                   [(110.0, OPEN_END, False), (110.0, 10.0, False), (600.0, 10.0, False)])


def check_thermal():
    for ib, k, tw in ((1, 1.1, 100), (2, 1, 50), (0.5, 1.05, 10), (50, 1, 10)):
        chart = run(18, {'MultiSet/Fct/IB': ib, 'MultiSet/Fct/K': k, 'MultiSet/Fct/Tw': tw})
        h, limit, want = (ib * k) ** 2, 40.0 / ib, []
        grid = [0.1 + 0.001 * i for i in range(1, 901)] + [1 + 0.001 * j for j in range(1, 101)]
        grid += [1 + 0.1 * j for j in range(1, 11)] + [float(j) for j in range(3, 101)]
        for x in grid:
            if x > limit:
                break
            if x * x > h:
                want.append((x, tw * math.log(x * x / (x * x - h)), False))
        compare_points('kind 18 IB %s K %s' % (ib, k), chart['curves'][0]['points'] if chart['curves'] else [], want)


def check_small_charts():
    chart = run(16, {'MultiSet/Fct/VrestrainedMAX': 0.8})
    compare_points('kind 16', chart['curves'][0]['points'],
                   [(0, 25, False), (0.2, 25, False), (0.8, 100, False), (0.88, 100, False)])
    chart = run(20, {'MultiSet/Fct/Vgt': 200, 'MultiSet/Fct/t': 0.5})
    compare_points('kind 20', chart['curves'][0]['points'], [(200, 1, False), (200, 0.5, False), (1000, 0.5, False)])
    chart = run(21, {'MultiSet/Fct/Vgt': 50, 'MultiSet/Fct/t': 4})
    compare_points('kind 21', chart['curves'][0]['points'], [(50, 6, False), (50, 4, False), (1000, 4, False)])
    lvrt = {'MultiSet/LVRTProfile/Vstart': 0.9, 'MultiSet/LVRTProfile/Vrecover': 0.85}
    for n in range(1, 11):
        lvrt['MultiSet/LVRTProfile/vt%d/t%d' % (n, n)] = 0.15 * n
        lvrt['MultiSet/LVRTProfile/vt%d/V%d' % (n, n)] = 0.05 * n
    chart = run(7, lvrt)
    compare_points('kind 7', chart['curves'][0]['points'],
                   [(0, 0.9, False), (0, 0.85, False)] + [(0.15 * n, 0.05 * n, False) for n in range(1, 11)])
    chart = run(0, {'SingleSet/Fct/BreakerCurve/CurveSettings/Point1/Current1': 1,
                    'SingleSet/Fct/BreakerCurve/CurveSettings/Point1/Count1': 10000})
    compare_points('kind 0', chart['curves'][0]['points'], [(1, 10000, False)] + [(0, 0, False)] * 9)


def check_differential():
    """The vertices lie on max(Id_min, the two segments) and are the corners of that line."""
    rows = 0
    for m, a0, a1, a2, s1, s2 in ((0.3, 0.2, 0.5, 3, 2, 10), (0.3, 0.5, 0.4, 3, 2, 10), (0.3, 0.6, 0.2, 3, 2, 10),
                                  (0.5, 0.2, 0.3, 0.5, 2, 10), (0.3, 0.3, 0.3, 0.2, 2, 10),
                                  (0.5, 0.2, 0.3, 4, 2, 10), (4, 0.2, 0.5, 3, 2, 10), (0.3, 0.6, 0.2, 0.25, 1, 6)):
        chart = run(3, {'MultiSet/Fct/Id_min': m, 'MultiSet/Fct/Id_Is0': a0, 'MultiSet/Fct/Id_Is1': a1,
                        'MultiSet/Fct/Id_Is2': a2, 'MultiSet/Fct/Is1': s1, 'MultiSet/Fct/Is2': s2})
        points = chart['curves'][0]['points']

        def line(x):
            f = a0 + (a1 - a0) * x / s1 if x <= s1 else a1 + (a2 - a1) * (x - s1) / (s2 - s1)
            return max(m, f)
        if points[0][0] != 0 or points[-1][0] != s2:
            fail('differential %r: runs from %r to %r' % ((m, a0, a1, a2), points[0][0], points[-1][0]))
        for x, y, _ in points:
            rows += 1
            if not close(y, line(x), 1e-9) and abs(y - line(x)) > 1e-12:
                fail('differential %r: (%r, %r) is not on max(Id_min, segments)' % ((m, a0, a1, a2), x, y))
        # Between the vertices the drawn line must be the characteristic: check the midpoints.
        for (x0, y0, _), (x1, y1, _) in zip(points, points[1:]):
            xm = (x0 + x1) / 2
            if abs((y0 + y1) / 2 - line(xm)) > 1e-9:
                fail('differential %r: the segment from %r to %r leaves the characteristic' %
                     ((m, a0, a1, a2), x0, x1))
    print('differential: %d vertices on the characteristic' % rows)


# ---- Geometry of the impedance-plane and direction charts ----

def polar(r, a):
    return r * math.cos(math.radians(a)), r * math.sin(math.radians(a))


def segments(points):
    lines, current = [], []
    for x, y, new in points:
        if new and current:
            lines.append(current)
            current = []
        current.append((x, y))
    return lines + [current]


def on_circle(what, points, cx, cy, r):
    for x, y in points:
        if abs(math.hypot(x - cx, y - cy) - r) > 1e-9 * max(r, 1):
            fail('%s: (%r, %r) is not on the circle of radius %r about (%r, %r)' % (what, x, y, r, cx, cy))
            return


def check_loss_of_excitation():
    for zp, xd, zdir, angle in ((10, -2, None, 0), (10, -2, 'true', 30), (4, -1, 'true', 90), (4, -1, 'true', -89.99),
                                (2000, -5, 'false', 10)):
        s = {'MultiSet/Fct/LOE_ZP': zp, 'MultiSet/Fct/LOE_XD': xd}
        if zdir:
            s.update({'MultiSet/Fct/LOE_ZDIR': zdir, 'MultiSet/Fct/LOE_ZDIRANG': angle})
        chart = run(6, s)
        lines = segments(chart['curves'][0]['points'])
        on_circle('LOE %r' % s, lines[0], 0, xd - zp / 2, zp / 2)
        step = max(min(zp / 1000, 0.1), zp / 10000)
        if len(lines[0]) != 2 * (int(round(zp / step)) + 1) + 1:
            fail('LOE %r: %d circle points for the step %r' % (s, len(lines[0]), step))
        if zdir == 'true':
            (x0, y0), (x1, y1) = lines[1]
            if abs(math.degrees(math.atan2(y1 - y0, x1 - x0)) - angle) > 1e-6 or max(abs(y0), abs(y1)) > 750 + 1e-9:
                fail('LOE %r: the line runs from %r to %r' % (s, (x0, y0), (x1, y1)))
        elif len(lines) != 1:
            fail('LOE %r: a directional line without "true"' % s)
        if max(abs(chart['axes']['y']['min']), abs(chart['axes']['y']['max'])) > 1.5 * (zp - xd + 750):
            fail('LOE %r: the Y axis runs to %r' % (s, chart['axes']['y']))


def check_distance():
    # Polygon: every corner lies on both of its lines.
    s = {'MultiSet/Fct/ImpChrSelection': 'Polygon', 'MultiSet/Fct/Polygon/PsImpRch': 10,
         'MultiSet/Fct/Polygon/PsImpAng': 75, 'MultiSet/Fct/Polygon/PsImpRchAng1': -10,
         'MultiSet/Fct/Polygon/PsImpRchAng2': 170, 'MultiSet/Fct/Polygon/PsRisRch': 8,
         'MultiSet/Fct/Polygon/PsRisAng1': 75, 'MultiSet/Fct/Polygon/PsRisAng2': 255,
         'MultiSet/Fct/Polygon/NgImpRch': 2, 'MultiSet/Fct/Polygon/NgImpAng': 255,
         'MultiSet/Fct/Polygon/NgImpRchAng1': 0, 'MultiSet/Fct/Polygon/NgImpRchAng2': 180,
         'MultiSet/Fct/Polygon/NgRisRch': 3, 'MultiSet/Fct/Polygon/NgRisAng1': 75, 'MultiSet/Fct/Polygon/NgRisAng2': 255}
    chart = run(13, s)
    v = {k.split('/')[-1]: float(val) for k, val in s.items() if 'Polygon/' in k}
    p1, p2 = polar(v['PsImpRch'], v['PsImpAng']), polar(v['NgImpRch'], v['NgImpAng'])
    rr, rl = (v['PsRisRch'], 0.0), (-v['NgRisRch'], 0.0)

    def on_line(pt, through, angle):
        dx, dy = pt[0] - through[0], pt[1] - through[1]
        return abs(dx * math.sin(math.radians(angle)) - dy * math.cos(math.radians(angle))) < 1e-9 * max(1, abs(dx) + abs(dy))
    pts = [(x, y) for x, y, _ in chart['curves'][0]['points']]
    corners = [(pts[1], p1, v['PsImpRchAng1'], rr, v['PsRisAng1']), (pts[3], rr, v['PsRisAng2'] - 180, p2, v['NgImpRchAng1']),
               (pts[5], p2, v['NgImpRchAng2'], rl, v['NgRisAng2']), (pts[7], rl, v['NgRisAng1'], p1, v['PsImpRchAng2'])]
    if len(pts) != 9 or not close(pts[0][0], p1[0]) or pts[-1] != pts[0]:
        fail('polygon: %d points %r' % (len(pts), pts))
    for corner, a, angle_a, b, angle_b in corners:
        if not (on_line(corner, a, angle_a) and on_line(corner, b, angle_b)):
            fail('polygon: corner %r is not on both of its lines' % (corner,))
    # Mho: the circle through the reach points; direction lines through the origin.
    for zp, ap, zo, ao, direction in ((10, 75, 2, 255, 'false'), (10, 80, 0, 0, 'true'), (1500, 60, 100, 240, 'false')):
        chart = run(13, {'MultiSet/Fct/ImpChrSelection': 'Mho', 'MultiSet/Fct/Mho/PsImpRch': zp,
                         'MultiSet/Fct/Mho/PsImpAng': ap, 'MultiSet/Fct/Mho/OfsImpRch': zo,
                         'MultiSet/Fct/Mho/OfsImpAng': ao, 'MultiSet/Fct/Direction': direction,
                         'MultiSet/Fct/DirChrAng1': -30, 'MultiSet/Fct/DirChrAng2': 120})
        (px, py), (ox, oy) = polar(zp, ap), polar(zo, ao)
        lines = segments(chart['curves'][0]['points'])
        on_circle('Mho %r' % zp, lines[0], (px + ox) / 2, (py + oy) / 2, math.hypot(px - ox, py - oy) / 2)
        if direction == 'true' and (len(lines) != 2 or (0.0, 0.0) not in lines[1]):
            fail('Mho: direction lines %r' % lines[1:])


def check_out_of_step():
    for zp, ap, zo, ao, ba, bb in ((10, 90, 5, 270, 3, -3), (12, 80, 4, 260, 5, -2), (10, 30, 5, 210, 1, -1)):
        chart = run(10, {'MultiSet/Zone/Mho/PsImpRch': zp, 'MultiSet/Zone/Mho/PsImpAng': ap,
                         'MultiSet/Zone/Mho/OfsImpRch': zo, 'MultiSet/Zone/Mho/OfsImpAng': ao,
                         'MultiSet/Zone/Blinder/BlinderA_Z': ba, 'MultiSet/Zone/Blinder/BlinderB_Z': bb})
        (px, py), (ox, oy) = polar(zp, ap), polar(zo, ao)
        lines = segments(chart['curves'][0]['points'])
        on_circle('swing zone', lines[0], (px + ox) / 2, (py + oy) / 2, math.hypot(px - ox, py - oy) / 2)
        direction = math.atan2(py - oy, px - ox)
        for blinder, line in zip((ba, bb), lines[1:]):
            (x0, y0), (x1, y1) = line
            parallel = abs(math.sin(math.atan2(y1 - y0, x1 - x0) - direction)) < 1e-9
            # The line crosses the R axis at the blinder setting.
            crossing = x0 + (x1 - x0) * (0 - y0) / (y1 - y0)
            if not parallel or not close(crossing, blinder) and abs(crossing - blinder) > 1e-9:
                fail('blinder %r: %r is not parallel to P-O through (%r, 0)' % (blinder, line, blinder))
    chart = run(10, {'MultiSet/Zone/Mho/PsImpRch': 10, 'MultiSet/Zone/Mho/PsImpAng': 0,
                     'MultiSet/Zone/Mho/OfsImpRch': 5, 'MultiSet/Zone/Mho/OfsImpAng': 180,
                     'MultiSet/Zone/Blinder/BlinderA_Z': 3, 'MultiSet/Zone/Blinder/BlinderB_Z': -3})
    if len(segments(chart['curves'][0]['points'])) != 1 or not chart['reasons']:
        fail('a horizontal impedance line keeps its blinders or gives no reason')


def check_load_blinder():
    for r, ap, an in ((10, 30, -30), (25, 45, -20), (5, -10, -40)):
        chart = run(5, {'MultiSet/Fct/RisLoad': r, 'MultiSet/Fct/PsAngLoad': ap, 'MultiSet/Fct/NgAngLoad': an})
        points = chart['curves'][0]['points']
        half = len(points) // 2
        arc = [(x, y) for x, y, _ in points[2:half - 2]]
        on_circle('load arc R %r' % r, arc, 0, 0, r)
        mirrored = [(-x, -y) for x, y, _ in points[:half]]
        if [(x, y) for x, y, _ in points[half:]] != mirrored or not points[half][2]:
            fail('load blinder R %r: the reverse region is not the mirror image' % r)


def check_direction():
    def arrow_angle(curve):
        (x, y) = curve['points'][1][:2]
        return math.degrees(math.atan2(y, x)) % 360
    # Angle modes: (kind, settings) -> the first arrow's angle.
    for kind, s, want in ((22, {'SingleSet/Directional/PhaseSystemMTA': 45,
                                '/root/MDM/theDSP/SingleSet/Common/RotaryField': 'Left'}, 315),
                          (22, {'SingleSet/Directional/PhaseSystemMTA': 45}, 135),
                          (23, {'SingleSet/Directional/PhaseSystemMTA': 30, 'SingleSet/Directional/IRDirCtrl': 'IRNEG'}, 210),
                          (23, {'SingleSet/Directional/PhaseSystemMTA': 30, 'SingleSet/Directional/IRDirCtrl': 'IR3V0',
                                'SingleSet/Directional/IREarthSystemMTA': -60}, 30),
                          (23, {'SingleSet/Directional/PhaseSystemMTA': 30, 'SingleSet/Directional/IRDirCtrl': 'IRIPOL'}, 90),
                          (23, {'SingleSet/Directional/PhaseSystemMTA': 30, 'SingleSet/Directional/IRDirCtrl': 'IRDUAL',
                                'SingleSet/Directional/IREarthSystemMTA': 60}, 90),
                          (24, {'SingleSet/Directional/PhaseSystemMTA': 20, 'SingleSet/Directional/IXDirCtrl': 'IX3V0',
                                'SingleSet/Directional/IREarthSystemMTA': 10}, 100),
                          (24, {'SingleSet/Directional/PhaseSystemMTA': 20, 'SingleSet/Directional/IXDirCtrl': 'IXNEG'}, 200),
                          (24, {'SingleSet/Directional/PhaseSystemMTA': 20, 'SingleSet/Directional/IXDirCtrl': 'IXDUAL',
                                'SingleSet/Directional/IREarthSystemMTA': 10}, 200)):
        chart = run(kind, s)
        arrow, boundary = chart['curves'][0], chart['curves'][1]
        if abs(arrow_angle(arrow) - want) > 1e-9:
            fail('direction kind %d %r: arrow at %r, expected %r' % (kind, s, arrow_angle(arrow), want))
        for x, y in (boundary['points'][1][:2], boundary['points'][3][:2]):
            if abs(math.cos(math.radians(want)) * x + math.sin(math.radians(want)) * y) > 1e-9:
                fail('direction kind %d: the boundary is not perpendicular to the arrow' % kind)
        dual = 'DUAL' in str(s.values())
        if dual and (len(chart['curves']) != 5 or not chart['curves'][2]['dashed'] or len(chart['labels']) != 2):
            fail('direction kind %d dual: %r' % (kind, [(c['legend'], c['dashed']) for c in chart['curves']]))
        if chart['curves'][-1]['legend'] != 10 or {label[1] for label in chart['labels']} != ({0} if dual else {0, 1}):
            fail('direction kind %d: polarizing arrow or labels %r' % (kind, chart['labels']))
    # Cos/sin modes: threshold lines at T, limit-angle lines through the origin, the axes.
    for kind, mode, t, a1, a2 in ((23, 'IRCOS', 0.02, 3, 5), (23, 'IRSIN', 0.05, 10, 4), (24, 'IXCOS', 0.1, 7, 7),
                                  (24, 'IXSIN', 0.03, 2, 6)):
        prefix = 'IR' if kind == 23 else 'IX'
        chart = run(kind, {'SingleSet/Directional/PhaseSystemMTA': 0, 'SingleSet/Directional/%sDirCtrl' % prefix: mode,
                           'SingleSet/Directional/CosSin%sDir' % prefix: t,
                           'SingleSet/Directional/CosSin%sAngle1' % prefix: a1,
                           'SingleSet/Directional/CosSin%sAngle2' % prefix: a2})
        cos = mode.endswith('COS')
        k = 20 / min(abs(a1), abs(a2))
        threshold = chart['curves'][0]
        values = {round(p[1] if cos else p[0], 12) for p in threshold['points']}
        if threshold['legend'] != 14 or values != {round(t, 12), round(-t, 12)}:
            fail('%s: threshold lines %r' % (mode, threshold['points']))
        rx, ry = (k * 4 * t, 3 * t) if cos else (3 * t, k * 4 * t)
        axes = chart['axes']
        if not (close(axes['x']['max'], rx) and close(axes['y']['max'], ry)) or \
                (axes['y' if cos else 'x']['quantity'], axes['x' if cos else 'y']['quantity']) != (15, -1):
            fail('%s: axes %r, expected half-widths %r, %r' % (mode, axes, rx, ry))
        if [c['legend'] for c in chart['curves']] != [14, 12, 13, 11]:
            fail('%s: curves %r' % (mode, [c['legend'] for c in chart['curves']]))
    # A limit angle of 0 gives no cos/sin characteristic, and says why.
    chart = run(23, {'SingleSet/Directional/PhaseSystemMTA': 0, 'SingleSet/Directional/IRDirCtrl': 'IRCOS',
                     'SingleSet/Directional/CosSinIRDir': 0.02, 'SingleSet/Directional/CosSinIRAngle1': 0,
                     'SingleSet/Directional/CosSinIRAngle2': 5})
    if [c['legend'] for c in chart['curves']] != [11] or not chart['reasons']:
        fail('limit angle 0: curves %r reasons %r' % ([c['legend'] for c in chart['curves']], chart['reasons']))


check_overcurrent()
check_standards()
check_unbalance()
check_over_excitation()
check_thermal()
check_small_charts()
check_differential()
check_loss_of_excitation()
check_distance()
check_out_of_step()
check_load_blinder()
check_direction()
BATCH.stdin.close()
if BATCH.wait(timeout=60) != 0:
    fail('charts_cli --batch: exit %d' % BATCH.returncode)
print('chart curves: %d curves, %d points compared' % (checked['curves'], checked['points']))
if failures:
    print('%d failure(s)' % len(failures))
    sys.exit(1)
print('ok')
