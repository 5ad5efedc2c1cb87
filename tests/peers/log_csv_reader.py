#!/usr/bin/env python3
"""Reads the rolling CSV log of log_writer_cli back with python's csv module."""
import csv
import glob
import os
import subprocess
import sys
import tempfile

HEADER = ["Date", "Time", "Severity", "TID", "This", "Function", "Message"]


def main() -> int:
    writer = sys.argv[1]
    limit = 20000
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "omnivel_.CSV")
        subprocess.run([writer, path, "300", str(limit)], check=True, timeout=60)
        files = sorted(glob.glob(os.path.join(folder, "*")))
        if len(files) != 5:
            print("expected 5 files, found", files)
            return 1
        severities = set()
        last_info = -1
        for name in files:
            if os.path.getsize(name) > limit:
                print(name, "is larger than the limit")
                return 1
            with open(name, newline="") as f:
                rows = list(csv.reader(f, delimiter=";"))
            if rows[0] != HEADER:
                print(name, "does not start with the header:", rows[0])
                return 1
            for row in rows[1:]:
                if len(row) != 7 or row == HEADER:
                    print(name, "bad row:", row)
                    return 1
                severities.add(row[2])
                if row[2] == "ERROR" and not (row[6].endswith('with "quotes"; semicolons and a\nline break')):
                    print("message not read back:", row[6])
                    return 1
                if row[2] == "INFO" and row[6].startswith("info "):
                    if row[4] in ("0", "0x0", "(nil)"):
                        print("INFO record lost its object pointer:", row)
                        return 1
                    if row[5] != "main":
                        print("wrong function column:", row)
                        return 1
                    last_info = max(last_info, int(row[6].split()[1]))
        if severities != {"FATAL", "ERROR", "WARN", "INFO"}:
            print("severities seen:", severities)
            return 1
        if last_info != 299:
            print("the newest record is missing:", last_info)
            return 1
    print("rolling CSV log read back by python csv")
    return 0


if __name__ == "__main__":
    sys.exit(main())
