#!/usr/bin/env python3
"""Writes the files of the KSR-F400 sample family that are made from the hand-written ones.

  make_sample_family.py [--out DIR]

From samples/devicemodels/KSR-F400_V1.20.dm and its German variant, the single-line page
samples/singleline/KSR-F400_Feeder.slvp, the access-control configuration
samples/accesscontrol/KSR-F400_AccessControl.xml and the master ICD
samples/iec61850/KSR-F400_V1.20_MasterICD.xml it writes:

  devicemodels/KSR-F400_V1.2x.dm_L_ENG     the English variants of both versions: the model's own
                                           texts are English, so each is a copy of its model
  devicemodels/KSR-F400_V1.20.dm_c         the model as a zlib stream
  devicemodels/KSR-F400_V1.20.dm_L_DEU_c   the German variant as a zlib stream
  devicemodels/KSR-F400_V1.20.dm_L_ENG_c   the English variant as a zlib stream
  singleline/KSR-F400_Feeder.slvp          the page with its preview picture (Base64 of a
                                           zlib-compressed bitmap file) and a new checksum
  devicemodels/KSR-F400_V1.20.CDT_C        the master ICD as a zlib stream, the companion file
                                           beside the model that a download without container
                                           writes
  devicemodels/KSR-F400_V1.20.DeCon        a device container as a download from the relay
                                           stores it: model, German and English variants, page,
                                           master ICD ("MasterICD"), access control
  singleline/KSR-F400_Feeder.KsnPage       a single-line page file: a generic container with
                                           the page as "Slvp.xml"
  olderline/MTR312_V0012.34FF.07.DeCon   the older-line model samples/olderline/MTR312_V0012.34FF.07.dm
                                           in a device container with its English variant
  singleline/KSR-F400_Feeder_Q8Disconnector.KsnPage
                                           the same page with Q8 a disconnector instead of an
                                           earthing switch
  motor/KSR-M200_V1.00.dm_L_ENG            the English variant of the motor relay's model
                                           samples/motor/KSR-M200_V1.00.dm: a copy of it

The output goes into samples/ unless --out names another folder (which then receives the same
sub-folders). The same sources always give the same bytes. Python 3 standard library only.
"""
import argparse
import base64
import hashlib
import os
import shutil
import struct
import sys
import xml.etree.ElementTree as ET
import zipfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gen_model  # noqa: E402  (the XML kit's layout and the checksum line)

SOURCE = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), 'samples')
MODEL = 'KSR-F400_V1.20.dm'
NEXT_MODEL = 'KSR-F400_V1.21.dm'
OLDER_MODEL = 'MTR312_V0012.34FF.07.dm'
MOTOR_MODEL = 'KSR-M200_V1.00.dm'
PAGE = 'KSR-F400_Feeder.slvp'
ACCESS = 'KSR-F400_AccessControl.xml'
MASTER_ICD = 'KSR-F400_V1.20_MasterICD.xml'
GENERATOR = 'Kestrion, 1.0.0'
CREATED = '20260105 09:30:00'
ZIP_TIME = (2026, 1, 5, 9, 30, 0)
DECLARATION = '<?xml version="1.0" encoding="UTF-8"?>\n'


def md5(data):
    return hashlib.md5(data).hexdigest() if data else ' ' * 32


def read(*parts):
    with open(os.path.join(*parts), 'rb') as f:
        return f.read()


# --- the preview picture -------------------------------------------------------------------

WIDTH, HEIGHT = 200, 120
INK = (0x60, 0x30, 0x10)  # blue-grey, stored as B, G, R
BUSBAR = (0x20, 0x20, 0xC0)


def preview_bitmap():
    """A small drawing of the feeder: busbar, disconnector Q1, breaker Q0, earthing switch Q8."""
    pixels = [[(0xFF, 0xFF, 0xFF)] * WIDTH for _ in range(HEIGHT)]

    def box(x0, y0, x1, y1, colour=INK, fill=False):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                if fill or y in (y0, y1) or x in (x0, x1):
                    pixels[y][x] = colour

    def line(x0, y0, x1, y1, colour=INK):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            pixels[y0 + (y1 - y0) * i // steps][x0 + (x1 - x0) * i // steps] = colour

    box(20, 14, 180, 16, BUSBAR, fill=True)          # busbar
    line(100, 17, 100, 26)
    line(100, 26, 108, 38)                            # Q1, drawn open-ended as a disconnector
    line(100, 40, 100, 54)
    box(92, 56, 108, 72)                              # Q0
    line(92, 56, 108, 72)
    line(100, 73, 100, 110)                           # feeder cable
    line(100, 92, 132, 92)
    line(132, 92, 140, 100)                           # Q8
    line(140, 102, 140, 106)
    box(132, 107, 148, 107, fill=True)                # earth
    box(135, 110, 145, 110, fill=True)
    box(138, 113, 142, 113, fill=True)
    for x0 in (8, 28, 48):                            # start, trip and auto-reclose lamps
        box(x0, 100, x0 + 8, 108)

    rows = b''.join(bytes(c for pixel in pixels[y] for c in pixel) for y in range(HEIGHT - 1, -1, -1))
    info = struct.pack('<IiiHHIIiiII', 40, WIDTH, HEIGHT, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    header = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(rows), 0, 0, 14 + len(info))
    return header + info + rows


def page_with_preview(page):
    root = ET.fromstring(page)
    preview = next(e for e in root if e.get('type') == 'sectionPreview')
    preview.set('data', base64.b64encode(zlib.compress(preview_bitmap(), 9)).decode('ascii'))
    return gen_model.checksummed_bytes(root)


# --- containers -----------------------------------------------------------------------------

def write_zip(path, entries):
    tmp = path + '.tmp%d' % os.getpid()
    with zipfile.ZipFile(tmp, 'w') as archive:
        for name, data in entries:
            info = zipfile.ZipInfo(name, ZIP_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            archive.writestr(info, data)
    os.replace(tmp, path)


def tail(digested, line_feed):
    return b'<!--CHECKSUM:%s LENGTH:%08d-->%s' % (md5(digested).encode(), len(digested),
                                                    b'\n' if line_feed else b'')


def device_container(path, model, german, english, page, icd, access):
    """Entries in the order of a download; the MetaData digest covers them in that order."""
    entries = [('DeviceModel', model), ('DeviceModel_l_deu', german), ('DeviceModel_l_eng', english),
               ('SLVP', page), ('MasterICD', icd), ('AccessControlConfig', access)]
    write_container(path, entries, [('nameSLVP', os.path.splitext(PAGE)[0]),
                                    ('nameAccessControlConfig', os.path.splitext(ACCESS)[0])])


def write_container(path, entries, names):
    attributes = [('versionSyntax', '2'), ('generator', GENERATOR), ('created', CREATED)] + names + [
        ('checksumContainerData', md5(b''.join(data for _, data in entries)))]
    element = '<MetaData' + ''.join(' %s="%s"' % pair for pair in attributes) + '/>\n'
    digested = (DECLARATION + element).encode('utf-8')
    write_zip(path, entries + [('MetaData', digested + tail(digested, True))])


def page_file(path, page):
    """A generic container: the MetaData element first, its checksum comment without a line feed."""
    element = ('<MetaData versionSyntax="3">\n\t<files>\n\t\t<file name="Slvp.xml" checksum="%s">\n'
               '\t\t\t<userdata target_name="default"/>\n\t\t</file>\n\t</files>\n</MetaData>\n' % md5(page))
    digested = element.encode('utf-8')
    write_zip(path, [('Slvp.xml', page), ('MetaData', digested + tail(digested, False))])


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--out', default=SOURCE)
    args = ap.parse_args(argv)
    models = os.path.join(args.out, 'devicemodels')
    pages = os.path.join(args.out, 'singleline')
    os.makedirs(models, exist_ok=True)
    os.makedirs(pages, exist_ok=True)

    model = read(SOURCE, 'devicemodels', MODEL)
    german = read(SOURCE, 'devicemodels', MODEL + '_L_DEU')
    access = read(SOURCE, 'accesscontrol', ACCESS)
    icd = read(SOURCE, 'iec61850', MASTER_ICD)
    page = page_with_preview(read(SOURCE, 'singleline', PAGE))

    # The models carry English texts: each one is its own English variant.
    for version in (MODEL, NEXT_MODEL):
        gen_model.write_file(os.path.join(models, version + '_L_ENG'), read(SOURCE, 'devicemodels', version))
    gen_model.write_file(os.path.join(models, MODEL + '_c'), zlib.compress(model, 9))
    gen_model.write_file(os.path.join(models, MODEL + '_L_DEU_c'), zlib.compress(german, 9))
    gen_model.write_file(os.path.join(models, MODEL + '_L_ENG_c'), zlib.compress(model, 9))
    gen_model.write_file(os.path.join(models, os.path.splitext(MODEL)[0] + '.CDT_C'), zlib.compress(icd, 9))
    gen_model.write_file(os.path.join(pages, PAGE), page)
    device_container(os.path.join(models, os.path.splitext(MODEL)[0] + '.DeCon'), model, german, model, page,
                     icd, access)
    page_file(os.path.join(pages, os.path.splitext(PAGE)[0] + '.KsnPage'), page)
    page_file(os.path.join(pages, os.path.splitext(PAGE)[0] + '_Q8Disconnector.KsnPage'),
              page_with_preview(read(SOURCE, 'singleline', PAGE).replace(
                  b'type="sgEarthingSwitch" sgType="earthingSwitch"', b'type="sgDisconnector" sgType="disconnector"')))
    # The older line's model: the repository lists that line's models from device containers only.
    older = os.path.join(args.out, 'olderline')
    os.makedirs(older, exist_ok=True)
    older_model = read(SOURCE, 'olderline', OLDER_MODEL)
    write_container(os.path.join(older, os.path.splitext(OLDER_MODEL)[0] + '.DeCon'),
                    [('DeviceModel', older_model), ('DeviceModel_l_eng', older_model)], [])
    motor = os.path.join(args.out, 'motor')
    os.makedirs(motor, exist_ok=True)
    gen_model.write_file(os.path.join(motor, MOTOR_MODEL + '_L_ENG'), read(SOURCE, 'motor', MOTOR_MODEL))
    if os.path.abspath(args.out) != os.path.abspath(SOURCE):
        os.makedirs(os.path.join(args.out, 'accesscontrol'), exist_ok=True)
        shutil.copyfile(os.path.join(SOURCE, 'accesscontrol', ACCESS), os.path.join(args.out, 'accesscontrol', ACCESS))
    return 0


if __name__ == '__main__':
    sys.exit(main())
