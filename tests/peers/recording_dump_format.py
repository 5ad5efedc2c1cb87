"""The output of tools/recording_dump as python's csv reads it, and a runner that tells a crash
from a refusal."""
import csv
import io
import subprocess


def run_dump(dump, plugin, recording, *args, timeout=120):
    result = subprocess.run([dump, plugin, recording, *map(str, args)], capture_output=True, timeout=timeout)
    if result.returncode not in (0, 1):
        raise AssertionError('recording_dump crashed or refused its usage (%d) on %s: %s'
                             % (result.returncode, recording, result.stderr.decode(errors='replace')[-3000:]))
    return result.returncode, result.stdout.decode('utf-8', errors='replace'), result.stderr.decode('utf-8', errors='replace')


def parse(text):
    """(header dict, channel rows, sample rows) of a dump."""
    blocks = text.split('\n\n')
    header = {row[0]: row[1] if len(row) > 1 else '' for row in list(csv.reader(io.StringIO(blocks[0])))[1:]}
    channels = list(csv.DictReader(io.StringIO(blocks[1])))
    samples = list(csv.DictReader(io.StringIO(blocks[2]))) if len(blocks) > 2 else []
    return header, channels, samples
