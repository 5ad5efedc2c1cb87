#!/usr/bin/env python3
"""Reads a parameter-list CSV export as a spreadsheet would: UTF-16LE with its byte-order mark,
lines ended by a line feed alone, fields split by python's csv reader. Checks the layout and prints
the rows, one per line with the fields joined by "|", for the caller to compare.

    csv_export_rows.py FILE COLUMNS     COLUMNS: 4 (plain) or 12 (extended)
"""
import codecs
import csv
import io
import sys


def main():
    path, columns = sys.argv[1], int(sys.argv[2])
    with open(path, 'rb') as f:
        raw = f.read()
    assert raw[:2] == codecs.BOM_UTF16_LE, raw[:4]
    text = raw[2:].decode('utf-16-le')
    assert text.endswith('\n'), 'the last line ends with a line feed'
    assert '\r' not in text, 'lines end with a line feed alone'
    rows = list(csv.reader(io.StringIO(text, newline='')))
    assert len(rows) == text.count('\n'), 'one row per line: no field spans lines'
    assert len(rows[0]) == columns + 3, rows[0]
    for row in rows[1:]:
        assert len(row) == columns, row
    for row in rows:
        sys.stdout.write('|'.join(row) + '\n')


if __name__ == '__main__':
    main()
