#!/usr/bin/env python3
"""Access-control configurations written independently of the program, for its reader's tests.

    access_control_configs.py --out FOLDER

Writes one file per case into FOLDER and prints "done N" with the number of files. Each text is
laid out by hand and closed by the checksummed-XML tail that hashlib computes here:
"<!--CHECKSUM:<md5 of all bytes before the tail> LENGTH:<8 digits>-->\\n", 65 bytes. The cases that
damage a document do it on purpose, as their names say; the display texts refer to the sample
relay's model (samples/devicemodels/KSR-F400_V1.20.dm), whose "Device/AccessLevels" holds
Operator, Engineer, Administrator and Connection. Python standard library only.
"""
import argparse
import hashlib
import os
import sys

DECLARATION = '<?xml version="1.0" encoding="UTF-8"?>\n'
TEXTS = "Device/AccessLevels/"


def tail(head: bytes, digest=None, length=None) -> bytes:
    digest = hashlib.md5(head).hexdigest() if digest is None else digest
    length = len(head) if length is None else length
    line = "<!--CHECKSUM:%s LENGTH:%08d-->\n" % (digest, length)
    assert len(line) == 65
    return line.encode("ascii")


def document(root_body: str, root_attributes='type="AccessControl" versionSyntax="1"', prolog="",
             root="AccessControlConfig") -> bytes:
    return (DECLARATION + prolog + "<%s %s>\n%s</%s>\n" % (root, root_attributes, root_body, root)).encode(
        "utf-8")


def checksummed(head: bytes) -> bytes:
    return head + tail(head)


def levels(*entries: str, container='type="accessLevels"', configuration='type="configuration"') -> str:
    inner = "".join("\t\t\t%s\n" % entry for entry in entries)
    return "\t<Configuration %s>\n\t\t<AccessLevels %s>\n%s\t\t</AccessLevels>\n\t</Configuration>\n" % (
        configuration, container, inner)


def assignments(*rows: str) -> str:
    return "\t<Assignments type=\"assignments\">\n%s\t</Assignments>\n" % "".join("\t\t%s\n" % r for r in rows)


def level(name, number, groups, show="true", text=None):
    ref = "" if text is False else ' textRef="%s"' % (text or TEXTS + name)
    return '<%s type="level" level="%s" groups="%s" show="%s"%s/>' % (name, number, groups, show, ref)


def password(name, remote="true", local="false", text=None):
    ref = "" if text is False else ' textRef="%s"' % (text or TEXTS + name)
    return '<%s type="password" visibleLocale="%s" visibleRemote="%s"%s/>' % (name, local, remote, ref)


OPERATOR = level("Operator", 1, "device")
ENGINEER = level("Engineer", 2, "device")
STANDARD_ASSIGNMENTS = assignments('<DateTime key="hmiDateTime" al="Operator"/>',
                                   '<TcpIp key="hmiTcpIpConfig" al="Engineer"/>')

# The configuration the access manager's tests work with: levels L1 < L2 < L3 of group A, L5 of
# group B, the top level Top of its own group, a level that is not shown, two password entries,
# and assignments to a level, to a password entry, to no entry at all and without al.
MANAGER_LEVELS = levels(
    level("L1", 1, "A", text=TEXTS + "Operator"),
    level("L2", 2, "A", text=TEXTS + "Engineer"),
    level("L3", 3, "A", text=TEXTS + "Administrator"),
    level("Hidden", 7, "A", show="false", text=TEXTS + "Administrator"),
    level("L5", 5, "B", text=TEXTS + "Supervisor"),
    level("Top", 9, "Z", text=TEXTS + "Administrator"),
    password("Connection"),
    password("PW_COMMUNICATION2", text=TEXTS + "Connection"),
    password("LocalOnly", remote="false", text=TEXTS + "Connection"))
MANAGER_ASSIGNMENTS = assignments('<DateTime key="hmiDateTime" al="L1"/>',
                                  '<TcpIp key="hmiTcpIpConfig" al="L3"/>',
                                  '<Iec61850 key="hmiIEC61850" al="Unknown"/>',
                                  '<Scada key="hmiScada" al="Connection"/>',
                                  '<Disturbance key="hmiDisturbanceRecorder"/>',
                                  '<DateTimeAgain key="hmiDateTime" al="L2"/>')


def cases():
    plain = document(levels(OPERATOR, ENGINEER) + STANDARD_ASSIGNMENTS)
    yield "plain", checksummed(plain)
    yield "manager", checksummed(document(MANAGER_LEVELS + MANAGER_ASSIGNMENTS))
    digest = hashlib.md5(plain).hexdigest()
    yield "upper_case_digest", plain + tail(plain, digest=digest.upper())
    yield "digest_of_other_text", plain + tail(plain, digest=hashlib.md5(b"other").hexdigest())
    yield "wrong_length_value", plain + tail(plain, length=len(plain) + 17)
    yield "no_checksum_comment", plain + b"<!--a comment of sixty-five bytes or more, but no checksum in it-->\n"
    yield "no_tail_at_all", plain
    yield "comment_before_root", checksummed(document(levels(OPERATOR) + STANDARD_ASSIGNMENTS,
                                                      prolog="<!-- written by hand -->\n"))
    yield "pi_before_root", checksummed(document(levels(OPERATOR), prolog="<?editor keep?>\n"))
    yield "root_type_other_case", checksummed(document(levels(OPERATOR),
                                                       root_attributes='type="accessControl" versionSyntax="1"'))
    yield "root_type_missing", checksummed(document(levels(OPERATOR), root_attributes='versionSyntax="1"'))
    yield "any_root_name", checksummed(document(levels(OPERATOR), root="Zugriff"))
    yield "not_well_formed", checksummed(DECLARATION.encode() + b'<AccessControlConfig type="AccessControl" '
                                         b'versionSyntax="1">\n\t<Configuration type="configuration">\n'
                                         b'</AccessControlConfig>\n')
    for name, value in [("syntax_2", "2"), ("syntax_01", "01"), ("syntax_0", "0"), ("syntax_abc", "abc"),
                        ("syntax_1x", "1x"), ("syntax_empty", "")]:
        yield name, checksummed(document(levels(OPERATOR), 'type="AccessControl" versionSyntax="%s"' % value))
    yield "syntax_missing", checksummed(document(levels(OPERATOR), 'type="AccessControl"'))
    yield "no_entries", checksummed(document(levels() + STANDARD_ASSIGNMENTS))
    yield "no_assignments", checksummed(document(levels(OPERATOR, ENGINEER)))
    yield "equal_top_levels", checksummed(document(levels(
        level("First", 4, "x", text=TEXTS + "Operator"), level("Second", 4, "y", text=TEXTS + "Engineer"),
        level("Lower", 3, "x"), level("Unshown", 8, "x", show="false"))))
    yield "level_zero", checksummed(document(levels(level("Zero", 0, "x", text=TEXTS + "Operator"),
                                                    level("Negative", -2, "x"), level("NoNumber", "high", "x"),
                                                    password("Hidden", remote="false"))))
    yield "password_entry", checksummed(document(levels(OPERATOR, password("Connection"))))
    yield "missing_text_ref", checksummed(document(levels(level("Operator", 1, "device", text=False),
                                                          level("Stranger", 2, "device", text=TEXTS + "Nowhere"))))
    yield "missing_al", checksummed(document(levels(OPERATOR) + assignments(
        '<DateTime key="hmiDateTime"/>', '<TcpIp al="Operator"/>', '<Empty key="" al=""/>')))
    # Containers of each kind side by side, children without a type skipped, containers matched by
    # their type only, an entry of another type kept as it is.
    yield "containers", checksummed(document(
        levels(OPERATOR, '<Untyped level="5" show="true"/>', '<EmptyType type="" level="6" show="true"/>')
        + levels(ENGINEER, '<Badge type="token" textRef="%sOperator" level="8" show="true"/>' % TEXTS)
        + levels(level("Wrong", 5, "device"), container='type="AccessLevels"')
        + levels(level("Outside", 6, "device"), configuration='type="Configuration"')
        + '\t<Stray type="level" level="9" show="true"/>\n'
        + STANDARD_ASSIGNMENTS
        + assignments('<IEC key="hmiIEC61850" al="Engineer"/>', '<!-- no assignment -->')))
    # Well formed and of the right type, but too short to hold the checksum line.
    short = b'<?xml version="1.0"?><a type="AccessControl" versionSyntax="1"/>'
    assert len(short) == 64
    yield "short_text", short
    yield "empty_text", b""


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    count = 0
    for name, data in cases():
        with open(os.path.join(args.out, name + ".xml"), "wb") as f:
            f.write(data)
        count += 1
    print("done", count, flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
