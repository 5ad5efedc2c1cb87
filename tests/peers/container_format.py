"""The container format as an independent python writer and checker sees it (standard library only).

Shared by the container peers: MetaData texts in the XML kit's layout, the checksum tail, and a
runner for the container_cli driver that tells a crash from a refusal.
"""
import hashlib
import json
import re
import subprocess

DECLARATION = '<?xml version="1.0" encoding="UTF-8"?>\n'
TAIL_RE = re.compile(rb'<!--CHECKSUM:([0-9a-f]{32}) LENGTH:([0-9]{8,})-->\n$')
BLANKS = ' ' * 32


def md5(data: bytes) -> str:
    return hashlib.md5(data).hexdigest() if data else BLANKS


def tail(digested: bytes, line_feed: bool = True) -> bytes:
    return b'<!--CHECKSUM:%s LENGTH:%08d-->%s' % (md5(digested).encode(), len(digested),
                                                    b'\n' if line_feed else b'')


def metadata(attributes) -> bytes:
    """A parameter or device MetaData entry with the attributes in the order given."""
    element = '<MetaData' + ''.join(' %s="%s"' % (k, v) for k, v in attributes) + '/>\n'
    digested = (DECLARATION + element).encode('utf-8')
    return digested + tail(digested)


def generic_metadata(files, version='3', userdata='') -> bytes:
    """files: (name, checksum, userdata attributes text or '')."""
    element = '<MetaData versionSyntax="%s">\n\t<files>\n' % version
    for name, checksum, data in files:
        element += '\t\t<file name="%s" checksum="%s"' % (name, checksum)
        element += '>\n\t\t\t<userdata %s/>\n\t\t</file>\n' % data if data else '/>\n'
    element += '\t</files>\n' + userdata + '</MetaData>\n'
    digested = element.encode('utf-8')
    return digested + tail(digested, line_feed=False)


def check_tail(entry: bytes) -> str:
    """Checks a written MetaData entry's own checksum; returns the element line."""
    match = TAIL_RE.search(entry)
    assert match and match.start() == len(entry) - 65, entry[-80:]
    assert match.group(1).decode() == md5(entry[:-65]), 'MetaData checksum'
    assert int(match.group(2)) == len(entry) - 65, 'MetaData LENGTH'
    text = entry[:-65].decode('utf-8')
    assert text.startswith(DECLARATION), text
    return text[len(DECLARATION):]


def attributes(element: str):
    return re.findall(r' ([A-Za-z]+)="([^"]*)"', element)


def run(cli, *args, timeout=60):
    """Runs the driver; a signal or an unexpected exit code is a crash."""
    result = subprocess.run([cli, *map(str, args)], capture_output=True, text=True, timeout=timeout)
    if result.returncode not in (0, 1):
        raise AssertionError('driver crashed or refused usage (%d): %s %s' %
                             (result.returncode, args, result.stderr[-2000:]))
    return result.returncode, json.loads(result.stdout)
