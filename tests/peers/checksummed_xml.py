#!/usr/bin/env python3
"""An independent writer and checker of checksummed XML, run against ours.

A checksummed document is the declaration line, the root element in the stored layout (one tab per
level, a line feed after every node) and the line "<!--CHECKSUM:<md5> LENGTH:<8 digits>-->\\n"; the
digest covers all bytes but the last 65. The writer here formats the document itself with the
layout of xml.dom.minidom's toprettyxml (and proves it equals minidom's output wherever the two
escape alike); the checker uses hashlib and minidom.

Verbs:
  ours_pass_python <checksum_cli>   our writer's texts equal this writer's, byte for byte, and pass here
  python_pass_ours <checksum_cli>   texts written here, and by minidom itself, pass our checker
  damaged_fail_both <checksum_cli>  damaged texts fail both checkers; harmless changes pass both
  tool <xml_checksum>               the checksum tool rewrites files without losing the original
  write <in> <out>, check <file> [tail]   for use by hand
"""
import hashlib
import os
import re
import subprocess
import sys
import tempfile
import xml.dom.minidom
from xml.dom import Node
from xml.parsers.expat import ExpatError

TAIL = 65
DECLARATION = '<?xml version="1.0" encoding="UTF-8"?>\n'
BLANKS = " \t\r\n"


def md5_hex(data: bytes) -> str:
    return hashlib.md5(data).hexdigest() if data else " " * 32


# ---- writer ----------------------------------------------------------------------------------

def escape_text(text: str) -> str:
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace("\r", "&#13;")


def escape_attribute(value: str) -> str:
    return (escape_text(value).replace('"', "&quot;").replace("\t", "&#9;").replace("\n", "&#10;"))


def text_of(node) -> str:
    if node.nodeType == Node.CDATA_SECTION_NODE:
        return "<![CDATA[" + node.data.replace("]]>", "]]]]><![CDATA[>") + "]]>"
    return escape_text(node.data)


def format_node(node, depth: int, out: list) -> None:
    indent = "\t" * depth
    kind = node.nodeType
    if kind == Node.ELEMENT_NODE:
        attributes = "".join(f' {name}="{escape_attribute(value)}"' for name, value in node.attributes.items())
        out.append(f"{indent}<{node.tagName}{attributes}")
        children = node.childNodes
        if not children:
            out.append("/>\n")
        elif len(children) == 1 and children[0].nodeType in (Node.TEXT_NODE, Node.CDATA_SECTION_NODE):
            out.append(f">{text_of(children[0])}</{node.tagName}>\n")
        else:
            out.append(">\n")
            for child in children:
                format_node(child, depth + 1, out)
            out.append(f"{indent}</{node.tagName}>\n")
    elif kind in (Node.TEXT_NODE, Node.CDATA_SECTION_NODE):
        out.append(indent + text_of(node) + "\n")
    elif kind == Node.COMMENT_NODE:
        out.append(f"{indent}<!--{node.data}-->\n")
    elif kind == Node.PROCESSING_INSTRUCTION_NODE:
        out.append(f"{indent}<?{node.target}{' ' + node.data if node.data else ''}?>\n")
    else:
        raise ValueError(f"unexpected node kind {kind}")


def drop_blank_text(node) -> None:
    """Our kit makes no nodes of text that is white space only; minidom keeps them."""
    for child in list(node.childNodes):
        if child.nodeType == Node.TEXT_NODE and child.data.strip(BLANKS) == "":
            node.removeChild(child)
        else:
            drop_blank_text(child)


def load(text: bytes):
    dom = xml.dom.minidom.parseString(text)
    drop_blank_text(dom)
    # A checksum comment already there is replaced by the writer.
    for child in list(dom.childNodes):
        if child.nodeType == Node.COMMENT_NODE and child.data.startswith("CHECKSUM:"):
            dom.removeChild(child)
    return dom


def head_of(dom) -> bytes:
    out = [DECLARATION]
    format_node(dom.documentElement, 0, out)
    return "".join(out).encode("utf-8")


def checksum_line(head: bytes, digits: int = 8) -> bytes:
    return f"<!--CHECKSUM:{md5_hex(head)} LENGTH:{len(head):0{digits}d}-->\n".encode("ascii")


def write_checksummed(text: bytes) -> bytes:
    head = head_of(load(text))
    return head + checksum_line(head)


# ---- checker ---------------------------------------------------------------------------------

def python_check(data: bytes, tail: int = TAIL) -> bool:
    if len(data) < tail:
        return False
    expected = md5_hex(data[: len(data) - tail])
    try:
        dom = xml.dom.minidom.parseString(data)
    except ExpatError:
        return False
    # minidom keeps no node for the declaration, which counts as the first top-level node.
    nodes = list(dom.childNodes)
    if re.match(rb"(\xef\xbb\xbf)?<\?xml[ \t\r\n?]", data):
        nodes.insert(0, None)
    if len(nodes) < 3:
        return False
    value = getattr(nodes[2], "data", "") or ""
    colon = value.find(":")
    start = colon + 1 if colon >= 0 else 0
    end = value.find(" LENGTH:", start)
    return end >= 0 and value[start:end] == expected


# ---- samples ---------------------------------------------------------------------------------

def deep_sample(levels: int) -> str:
    opening = "".join(f"<n{i} level=\"{i}\">" for i in range(levels))
    closing = "".join(f"</n{i}>" for i in reversed(range(levels)))
    return DECLARATION + opening + "<leaf>deep</leaf>" + closing


# (name, text, whether minidom's own toprettyxml writes the same bytes). Text beside elements
# (mixed content) gains the layout's white space each time it is read and written again, in
# minidom as in our kit; the one sample that has it is left out of the rewrite check.
MIXED = "mixed_content"
SAMPLES = [
    ("model", """<?xml version="1.0" encoding="UTF-8"?>
<DeviceModel device="KX-100" versionContent="3" multiSets="4" versionSyntax="9">
  <section type="sectionMDM" name="Main">
    <P1 type="entry" unit="A">12.5</P1>
    <P2 type="bool" style="list"/>
    <Group>
       <Sub><Leaf/></Sub>
    </Group>
  </section>
  <empty></empty>
</DeviceModel>
<!--CHECKSUM:00000000000000000000000000000000 LENGTH:00000000-->
""", True),
    ("minimal", '<?xml version="1.0" encoding="UTF-8"?><root/>', True),
    ("comments_and_pis", """<?xml version="1.0" encoding="UTF-8"?>
<Ger\u00e4t Name="\u00dcberstrom I&gt;&gt;" unit="\u00b0C">
\t<!-- a comment inside -->
\t<?app-hint keep this?>
\t<Text>Zeile 1
Zeile 2</Text>
\t<onlyComment><!--c--></onlyComment>
</Ger\u00e4t>""", True),
    ("crlf_and_single_quotes",
     "<?xml version='1.0' encoding='UTF-8'?>\r\n<a x='1' y='&apos;two&apos;'>\r\n  <b>t\r\nu</b>\r\n</a>\r\n", True),
    ("character_references", '<?xml version="1.0" encoding="UTF-8"?><a v="&#228;&#x20AC;"><b>&#x1F600;</b></a>',
     True),
    ("deep", deep_sample(40), True),
    (MIXED, '<?xml version="1.0" encoding="UTF-8"?><r><m>before<b/>after<!--c-->end</m></r>', True),
    ("escaping", """<?xml version="1.0" encoding="UTF-8"?>
<r a="x &amp; y &lt; z &gt; w &quot;q&quot; 'apos'" b='single "quoted"' c="tab&#9;lf&#10;cr&#13;end" d="literal\ttab and
newline">Text with &amp; &lt; &gt; " ' and &#13; a carriage return</r>""", False),
    ("bare_pi", '<?xml version="1.0" encoding="UTF-8"?><r><?bare?><q>"quoted"</q></r>', False),
]


def minidom_pretty(text: bytes) -> bytes:
    return load(text).toprettyxml(indent="\t", newl="\n", encoding="UTF-8")


# ---- runs ------------------------------------------------------------------------------------

def run(args, timeout=60):
    return subprocess.run(args, capture_output=True, text=True, timeout=timeout)


class Failures:
    def __init__(self):
        self.items = []

    def expect(self, condition: bool, message: str) -> None:
        if not condition:
            self.items.append(message)

    def report(self) -> int:
        for item in self.items:
            print("FAIL:", item)
        print("failures:", len(self.items))
        return 1 if self.items else 0


def ours_pass_python(cli: str) -> int:
    failures = Failures()
    with tempfile.TemporaryDirectory() as folder:
        for name, text, like_minidom in SAMPLES:
            source = text.encode("utf-8")
            expected = write_checksummed(source)
            if like_minidom:
                failures.expect(minidom_pretty(source) == expected[:-TAIL],
                                f"{name}: this writer's layout differs from minidom's")
            path_in = os.path.join(folder, name + ".in.xml")
            path_out = os.path.join(folder, name + ".out.xml")
            with open(path_in, "wb") as f:
                f.write(source)
            result = run([cli, "write", path_in, path_out])
            failures.expect(result.returncode == 0, f"{name}: our writer failed: {result.stdout}")
            if result.returncode != 0:
                continue
            with open(path_out, "rb") as f:
                ours = f.read()
            failures.expect(ours == expected, f"{name}: our text differs\n ours:   {ours!r}\n python: {expected!r}")
            failures.expect(python_check(ours), f"{name}: our text fails the python check")
    return failures.report()


def python_pass_ours(cli: str) -> int:
    failures = Failures()
    with tempfile.TemporaryDirectory() as folder:
        texts = [(name, write_checksummed(text.encode("utf-8"))) for name, text, _ in SAMPLES]
        for name, text, like_minidom in SAMPLES:
            if like_minidom:
                head = minidom_pretty(text.encode("utf-8"))
                texts.append((name + "_minidom", head + checksum_line(head)))
        for name, data in texts:
            path = os.path.join(folder, name + ".xml")
            with open(path, "wb") as f:
                f.write(data)
            result = run([cli, "check", path])
            failures.expect(result.returncode == 0, f"{name}: our checker rejects it: {result.stdout.strip()}")
            if name.startswith(MIXED):
                continue
            # Our writer reproduces a document written in the stored layout byte for byte.
            again = path + ".again"
            result = run([cli, "write", path, again])
            if result.returncode == 0:
                with open(again, "rb") as f:
                    failures.expect(f.read() == data, f"{name}: our writer changes a stored text")
            else:
                failures.expect(False, f"{name}: our writer failed: {result.stdout}")
    return failures.report()


def damaged_cases():
    source = SAMPLES[0][1].encode("utf-8")
    base = write_checksummed(source)
    head = base[:-TAIL]
    digest = md5_hex(head)

    def with_prolog(extra: bytes) -> bytes:
        changed = DECLARATION.encode() + extra + head[len(DECLARATION):]
        return changed + checksum_line(changed)

    assert b"12.5" in head
    yield "as written", base, TAIL, True
    yield "one byte changed before the tail", base.replace(b"12.5", b"12.6", 1), TAIL, False
    yield "LENGTH digits changed", base[:-12] + b"99999999-->\n", TAIL, True
    yield "word before the first colon changed", base.replace(b"CHECKSUM:", b"CHECKSUX:"), TAIL, True
    yield "CRLF after the comment", base[:-1] + b"\r\n", TAIL, False
    yield "comment between declaration and root", with_prolog(b"<!--extra-->\n"), TAIL, False
    yield "PI between declaration and root", with_prolog(b"<?extra data?>\n"), TAIL, False
    yield "upper-case digest", base.replace(digest.encode(), digest.upper().encode()), TAIL, False
    yield "no LENGTH mark", base.replace(b" LENGTH:", b" LENGTH="), TAIL, False
    yield "nine LENGTH digits", head + checksum_line(head, digits=9), TAIL, False
    yield "truncated", base[: len(base) // 2], TAIL, False
    yield "generic container tail of 64", base[:-1], 64, True
    yield "tail of 64 read with 65", base[:-1], TAIL, False
    yield "short text, empty digest before LENGTH", b'<?xml version="1.0"?>\n<a/>\n<!--: LENGTH:-->\n', TAIL, False
    yield "short text without LENGTH", b'<?xml version="1.0"?>\n<a/>\n<!--x-->\n', TAIL, False
    yield "four bytes", b"<a/>", TAIL, False
    yield "empty", b"", TAIL, False


def damaged_fail_both(cli: str) -> int:
    failures = Failures()
    with tempfile.TemporaryDirectory() as folder:
        for index, (name, data, tail, ok) in enumerate(damaged_cases()):
            failures.expect(python_check(data, tail) == ok, f"{name}: python check is not {ok}")
            path = os.path.join(folder, f"case{index}.xml")
            with open(path, "wb") as f:
                f.write(data)
            result = run([cli, "check", path, str(tail)])
            failures.expect(result.returncode in (0, 1, 2), f"{name}: our checker crashed: {result.returncode}")
            failures.expect((result.returncode == 0) == ok,
                            f"{name}: our check says {result.stdout.strip()!r}, expected ok={ok}")
    return failures.report()


def tool(program: str) -> int:
    failures = Failures()
    hand_written = ("<?xml version='1.0' encoding='UTF-8'?>\r\n<Sample  device = 'X' >\r\n"
                    "   <Value unit='V'>230</Value>\r\n   <Empty></Empty>\r\n</Sample>\r\n")
    with tempfile.TemporaryDirectory() as folder:
        def path(name):
            return os.path.join(folder, name)

        def read(name):
            with open(path(name), "rb") as f:
                return f.read()

        def write(name, data, mode=0o644):
            with open(path(name), "wb") as f:
                f.write(data)
            os.chmod(path(name), mode)

        # In place: the file becomes the stored text and keeps its permissions.
        write("inplace.xml", hand_written.encode(), 0o640)
        result = run([program, path("inplace.xml")])
        failures.expect(result.returncode == 0, f"in place: {result.stderr}")
        failures.expect(read("inplace.xml") == write_checksummed(hand_written.encode()), "in place: wrong text")
        failures.expect(python_check(read("inplace.xml")), "in place: fails the python check")
        failures.expect(os.stat(path("inplace.xml")).st_mode & 0o777 == 0o640, "in place: permissions changed")

        # To another file: the input stays as it was.
        write("source.xml", hand_written.encode())
        result = run([program, path("source.xml"), path("target.xml")])
        failures.expect(result.returncode == 0, f"to another file: {result.stderr}")
        failures.expect(read("source.xml") == hand_written.encode(), "to another file: input changed")
        failures.expect(python_check(read("target.xml")), "to another file: fails the python check")

        # Without a declaration one is added.
        write("bare.xml", b"<a><b>1</b></a>")
        result = run([program, path("bare.xml")])
        failures.expect(result.returncode == 0, f"no declaration: {result.stderr}")
        failures.expect(read("bare.xml").startswith(DECLARATION.encode()), "no declaration: none added")
        failures.expect(python_check(read("bare.xml")), "no declaration: fails the python check")

        # Failures leave the original and no temporary file behind.
        bad = {
            "broken.xml": b"<?xml version=\"1.0\"?>\n<a><b></a>\n",
            "four_nodes.xml": b"<?xml version=\"1.0\"?>\n<a/>\n<!--one-->\n<!--two-->\n",
        }
        for name, data in bad.items():
            write(name, data)
            result = run([program, path(name)])
            failures.expect(result.returncode != 0, f"{name}: accepted")
            failures.expect(result.stderr.strip() != "", f"{name}: no message")
            failures.expect(read(name) == data, f"{name}: original changed")
        result = run([program, path("broken.xml")])
        failures.expect("line 2" in result.stderr, f"broken.xml: no line in {result.stderr!r}")
        result = run([program, path("missing.xml")])
        failures.expect(result.returncode != 0, "missing input accepted")
        result = run([program, path("source.xml"), path("no_such_folder/target.xml")])
        failures.expect(result.returncode != 0, "unwritable target accepted")
        leftovers = [n for n in os.listdir(folder) if n.startswith(".")]
        failures.expect(not leftovers, f"temporary files left: {leftovers}")
    return failures.report()


def main() -> int:
    verbs = {
        "ours_pass_python": ours_pass_python,
        "python_pass_ours": python_pass_ours,
        "damaged_fail_both": damaged_fail_both,
        "tool": tool,
    }
    if len(sys.argv) == 3 and sys.argv[1] in verbs:
        return verbs[sys.argv[1]](sys.argv[2])
    if len(sys.argv) == 4 and sys.argv[1] == "write":
        with open(sys.argv[2], "rb") as f:
            data = write_checksummed(f.read())
        with open(sys.argv[3], "wb") as f:
            f.write(data)
        return 0
    if len(sys.argv) in (3, 4) and sys.argv[1] == "check":
        with open(sys.argv[2], "rb") as f:
            ok = python_check(f.read(), int(sys.argv[3]) if len(sys.argv) == 4 else TAIL)
        print("ok" if ok else "checksum_mismatch")
        return 0 if ok else 1
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main())
