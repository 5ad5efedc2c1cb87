#!/usr/bin/env python3
"""A COMTRADE 1999 pair that the viewer wrote through its export dialog, against recording_dump's
view of the recording it came from: every channel and every value within half a step, then the
pair read back through Mardusk.

  check_exported_pair.py PEERS_FOLDER RECORDING_DUMP TREVALIN MARDUSK RECORDING CFG
"""
import sys


def main():
    peers, dump, trevalin, mardusk, recording, cfg_path = sys.argv[1:7]
    sys.path.insert(0, peers)
    from comtrade_export_check import check_comtrade, check_read_back, fail, lines_of, parse_cfg, parse_dat
    from recording_dump_format import parse, run_dump

    code, text, error = run_dump(dump, trevalin, recording)
    if code != 0:
        fail('recording_dump does not open %s: %s' % (recording, error))
    header, channels, samples = parse(text)
    with open(cfg_path, 'rb') as f:
        cfg = parse_cfg(lines_of(f.read()), b'1999')
    with open(cfg_path[:-4] + '.dat', 'rb') as f:
        rows = parse_dat(lines_of(f.read()), len(cfg['analog']), len(cfg['digital']))
    check_comtrade('dialog export', cfg, rows, header, channels, samples, False)
    check_read_back('dialog export', dump, mardusk, cfg_path, header, channels, samples)
    print('the exported pair agrees with recording_dump: %d samples, %d channels' % (len(samples), len(channels)))


if __name__ == '__main__':
    main()
