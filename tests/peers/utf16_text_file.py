#!/usr/bin/env python3
"""Text files written by our code as UTF-16 with byte-order mark, read back by python's codecs."""
import codecs
import os
import sys
import tempfile

from container_format import run

CLI = sys.argv[1]

TEXTS = {
    'empty': '',
    'ascii': 'IED name;Value\r\nKSRF400;1\r\n',
    'umlauts': 'Überstromzeitschutz, Schütz, Größe ß',
    'symbols': '°C, Ω/km, kA²s, €',
    'cjk': '继电保护 リレー',
    'beyond the basic plane': 'trip \U0001F6A8 and \U00010348 \U0010FFFF',
}


def main():
    with tempfile.TemporaryDirectory(prefix='utf16-text-') as folder:
        for name, text in TEXTS.items():
            source = os.path.join(folder, 'in.txt')
            target = os.path.join(folder, name + '.txt')
            with open(source, 'wb') as f:
                f.write(text.encode('utf-8'))
            rc, out = run(CLI, 'write-utf16', target, source)
            assert rc == 0 and out['messages'] == [], (name, out)
            with open(target, 'rb') as f:
                raw = f.read()
            assert raw[:2] == codecs.BOM_UTF16_LE, (name, raw[:4])
            assert codecs.decode(raw, 'utf-16') == text, (name, raw)
            assert raw[2:].decode('utf-16-le') == text, name
            assert len(raw) == 2 + len(text.encode('utf-16-le')), name
            assert not raw.endswith(b'\x00\x00') or text.endswith('\x00'), name
        # A text that cannot be written leaves a message and no file.
        rc, out = run(CLI, 'write-utf16', os.path.join(folder, 'missing', 'x.txt'), source)
        assert rc == 1 and len(out['messages']) == 1, out
    print('%d UTF-16 texts read back by python codecs' % len(TEXTS))
    return 0


if __name__ == '__main__':
    sys.exit(main())
