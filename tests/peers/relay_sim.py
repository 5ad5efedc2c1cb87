#!/usr/bin/env python3
"""A simulated relay of the newer family, answering the device services over XML-RPC.

The relay is the sample KSR-F400 of samples/: its device model gives the model transfer and the
object ids of its values, its parameter file the values, the single-line page and the
access-control configuration of samples/ the files it hands over. Python standard library only.

    relay_sim.py --address 127.0.0.N [--port P] [options]

It listens on the address and port a test gives it (port 0: a free one) and prints "port N" once it
listens. Before it answers a call it prints one line "call <wire method> <parameters as JSON>"
(base64 values as {"base64": ...}), so a test sees exactly what the client sent; anything odd it
notices is printed as "note <text>". It ends when its standard input closes, after --lifetime
seconds or after --max-calls calls, whichever comes first.

Services (any revision letter is accepted; the wire name is printed as sent):
  Connection  Login, Logout, GetDeviceInfo
  Password    CheckPassword, ChangePassword, GetAccessControlConfig
  Value       GetValue, SetValue, GetSLVP
  AppTML4     OpenDeviceModelForRead, ReadDeviceModel, CloseDeviceModel
  IEC61850    GetConfiguration, GetMasterICD
  RemoteHMI   GetDisplayBitmap, SetKeyEvent (the front panel of console_display.py)
Further services are classes of the SERVICES list below, each a group of methods.

Options:
  --address A, --port P        where it listens (loopback only)
  --lifetime S                 seconds until it stops by itself (default 60)
  --max-calls N                calls until it stops by itself (default 100000)
  --close                      closes the connection after every reply, as a relay on the LAN
  --model FILE                 the device model (default samples/devicemodels/KSR-F400_V1.20.dm);
                               language variants are FILE_L_<CODE> beside it
  --parameters FILE            the parameter file (container with a "Parameter" entry, or the
                               document itself; default samples/parameterfiles/KSR-F400_V1.20.KsnPara)
  --slvp FILE                  the single-line page (default samples/singleline/KSR-F400_Feeder.slvp)
  --access-control FILE        the access-control configuration (default samples/accesscontrol/...)
  --icd FILE, --iec61850-data FILE, --iec61850-ext FILE
                               the master ICD (default samples/iec61850/KSR-F400_V1.20_MasterICD.xml)
                               and the IEC 61850 configuration (default small texts)
  --iec61850-out FILE          IEC61850.SetConfiguration answers true only when "Data" inflates to an
                               SCL document and "ExtData" to a KsnExt one; it keeps both (as sent,
                               compressed), answers them in GetConfiguration and writes them to FILE
                               as JSON {"Data": base64, "ExtData": base64}
  --scada-mapping FILE         the "Data" GetConfiguration (SCADA) answers for "Modbus" until a
                               mapping is sent (default a small mapping text)
  --scada-out FILE             SCADA.SetConfiguration keeps "Data", "ExtData", "ProtocolType" and the
                               version tag per protocol and writes them to FILE as JSON, protocol ->
                               {"Data": base64 (inflated), "ExtData": base64 (inflated), "VersiontagName",
                               "VersiontagVersion"}
  --info NAME=TYPED            sets (or adds) a member of the GetDeviceInfo reply
  --omit NAME                  leaves a member out of the GetDeviceInfo reply
  --login TYPED                the reply of Login (default bool:true)
  --password TEXT              the password CheckPassword compares with (default "secret")
  --password-reply TYPED       scripted replies of CheckPassword and ChangePassword, in order;
                               once they are used up the password is compared
  --value PATH@SET=TEXT        sets a value (PATH relative to the model root)
  --sequence PATH=T1|T2|...    GetValue answers T1 at the first request of that value (PATH as for
                               --value, any set), T2 at the second and so on, then keeps answering
                               the last; any text, "?" too; before --value and written values;
                               repeatable
  --set-value-reply JSON       scripted replies of SetValue (a JSON struct), in order; once they are
                               used up every write is stored and answered with Result "0"
  --slvp-reply JSON, --access-control-reply JSON
                               the struct of the data reply instead of the file ("Data" is
                               compressed from a text member "Text" when given); JSON that is no
                               struct is the whole reply
  --chunk N                    the most bytes of one model chunk (default 8192, never above ReadMax)
  --hostile MODE[@METHOD]      a hostile mode for one method (the name after the '.') or for all;
                               repeatable; a line "hostile MODE[@METHOD]" on standard input adds
                               one while the relay runs, a line "calm" ends them all
  --console-port P             also listens on P of the same address as the device's own console
                               ("GetDisplayBitmap", "KeyEvent" with a key code), same panel as RemoteHMI
  --screen-out FILE            after every readable screen sent, its pixels (RGB, rows top to
                               bottom) written to FILE
  --level-password NAME=TEXT   the password of one access level: CheckPassword and ChangePassword
                               with that category compare with it (repeatable); other categories
                               and calls without one use --password

A secured link (a relay that reports a SecurityVersion): with --tls-port P it also listens on P of
its address with python's ssl, the client's certificate required (--tls-cert, --tls-key, --tls-ca:
the relay's certificate and key, the authority of the client), prints "tls-port P", reads the raw
connection login (an XML text without HTTP head), prints "login <password as sent>" and answers
<value>0</value> for --connection-password (default "secret"), else <value>--login-refusal</value>
(default 5) and waits for the next login; once accepted it serves HTTP XML-RPC on the link as on
the LAN. --tls-mode (repeatable): silence-login, close-login (close-notify), abrupt-login, no-value
(an answer without a value) at the login; close-notify, abrupt, silence after it.

Measured values (mode "value") that have no default answer a text made from their localId: a
number with the decimals of their maximum, one blank and the unit ("41.7 A"), a count, "false" for a
flag, a device time of 17 digits for a string that a timeRef names, else their shortText.

TYPED values: str:TEXT, int:N, bool:true|false, double:X, b64:TEXT (the bytes of TEXT),
array:[JSON], struct:{JSON}.

Hostile modes:
  slow=S       answers after S seconds
  garbage      answers with a body that is no XML-RPC
  cut          sends the head and half the body, then closes
  close        closes the connection without an answer
  fault        answers with an XML-RPC fault
  wrong-type   the reply with every value of another XML-RPC type (strings become ints, ints and
               booleans strings, base64 becomes a string, the reply of GetValue an array of ints)
  endless      ReadDeviceModel never reports the end: the model starts again
  empty        ReadDeviceModel reports the end at once
  huge=MIB     OpenDeviceModelForRead hands over MIB mebibytes of noise instead of the model
  miscount     ReadDeviceModel's ReadCount is one more than the bytes in Data
  zero-count   ReadDeviceModel's ReadCount is 0 from the second chunk on, its Data the chunk
  size=TEXT    OpenDeviceModelForRead announces this Size
  bad-zlib     the compressed files are cut short
  bomb=MIB     the compressed files inflate to MIB mebibytes of zeros
  short        GetValue answers one value fewer than it was asked for
  bitmap=MODE  GetDisplayBitmap's screen in a bitmap mode of console_display.py (depths, a wide
               screen, rows top-down, and hostile replies and headers)

Connection set-up:
  --login-reply TYPED          scripted replies of Login, in order; once they are used up --login
                               answers
  --values-out FILE            after every SetValue, the values the relay holds as JSON
                               {"<object id> <set>": value}, written to FILE
The transfer modes of the model belong to ReadDeviceModel (size and huge to
OpenDeviceModelForRead); bad-zlib and bomb to the method that hands the file over.
"""
import argparse
import base64
import datetime
import hashlib
import http.server
import json
import os
import re
import socket
import socketserver
import ssl
import sys
import threading
import time
import xml.etree.ElementTree as ET
import xml.sax.saxutils
import xmlrpc.client
import zipfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ostrel_hash_peer import app_object_id  # noqa: E402
from console_display import FrontPanel, screen_reply  # noqa: E402

SAMPLES = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "samples"))

DEFAULT_ICD = ('<?xml version="1.0" encoding="UTF-8"?>\n<SCL xmlns="http://www.iec.ch/61850/2003/SCL">'
               '<Header id="KSR-F400"/><IED name="TEMPLATE" type="KSR-F400"/></SCL>\n')
DEFAULT_CID = ('<?xml version="1.0" encoding="UTF-8"?>\n<SCL xmlns="http://www.iec.ch/61850/2003/SCL">'
               '<Header id="Feeder1"/><IED name="F1_KSR" type="KSR-F400"/></SCL>\n')
DEFAULT_EXT = '<?xml version="1.0" encoding="UTF-8"?>\n<Extension device="KSR-F400"/>\n'


def typed(text):
    """A value of the command line: TYPE:TEXT."""
    kind, _, value = text.partition(":")
    if kind == "str":
        return value
    if kind == "int":
        return int(value)
    if kind == "bool":
        return value.lower() in ("1", "true")
    if kind == "double":
        return float(value)
    if kind == "b64":
        return value.encode("utf-8")
    if kind in ("array", "struct"):
        return json.loads(value)
    raise SystemExit("a typed value is TYPE:TEXT, not " + text)


def printable(value):
    if isinstance(value, (bytes, bytearray)):
        return {"base64": base64.b64encode(bytes(value)).decode("ascii")}
    if isinstance(value, datetime.datetime):
        return {"datetime": value.strftime("%Y%m%dT%H:%M:%S")}
    if isinstance(value, dict):
        return {k: printable(v) for k, v in value.items()}
    if isinstance(value, (list, tuple)):
        return [printable(v) for v in value]
    return value


def other_type(value):
    """The value of another XML-RPC type, for the wrong-type mode."""
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, str):
        digits = "".join(c for c in value if c.isdigit())
        return int(digits[:9]) if digits else 7
    if isinstance(value, int):
        return str(value)
    if isinstance(value, (bytes, bytearray)):
        return base64.b64encode(bytes(value)).decode("ascii")
    if isinstance(value, dict):
        return {k: other_type(v) for k, v in value.items()}
    if isinstance(value, list):
        return [other_type(v) for v in value]
    return value


class Output:
    lock = threading.Lock()

    @classmethod
    def say(cls, *words):
        with cls.lock:
            print(*words, flush=True)


class Fault(Exception):
    def __init__(self, code, text):
        super().__init__(text)
        self.code = code
        self.text = text


class Hostile:
    """The hostile modes asked for, by method."""

    def __init__(self, specs):
        self.modes = []
        for spec in specs:
            self.add(spec)

    def add(self, spec):
        mode, _, method = spec.partition("@")
        name, _, arg = mode.partition("=")
        self.modes = self.modes + [(name, arg, method)]

    def get(self, name, method):
        for mode, arg, scope in self.modes:
            if mode == name and (not scope or scope == method):
                return arg if arg else True
        return None


class Relay:
    """What the relay knows: the model, its values, its files, and the scripted answers."""

    def __init__(self, args):
        self.args = args
        self.hostile = Hostile(args.hostile)
        self.model_path = args.model
        self.model_bytes = open(args.model, "rb").read()
        model = ET.fromstring(self.model_bytes)
        self.device = model.get("device", "")
        self.version = model.get("versionContent", "")
        self.slvp_version = model.get("versionSyntaxSLVP", "")
        self.product_line = model.get("productLine", "")
        self.values = {}   # (object id text, set) -> value
        self.paths = {}    # relative path -> object id text
        mdm = self.section(model)
        self.units = self.unit_texts(model)
        self.time_paths = self.time_references(model, mdm.tag)
        self.collect_defaults(mdm, [])
        self.collect_values(self.read_parameter_document(args.parameters))
        for spec in args.value:
            path, _, rest = spec.partition("@")
            set_number, _, text = rest.partition("=")
            self.values[(self.key_of(path), set_number)] = text
        self.sequences = {}  # object id text -> [texts, answers given]
        for spec in args.sequence:
            path, _, texts = spec.partition("=")
            self.sequences[self.key_of(path)] = [texts.split("|"), 0]
        self.services_version = None
        self.password = args.password
        self.password_replies = [typed(r) for r in args.password_reply]
        self.set_value_replies = [json.loads(r) for r in args.set_value_reply]
        self.handles = {}
        self.next_handle = 1
        # Connection set-up: scripted logins.
        self.login_replies = [typed(r) for r in args.login_reply]

    @staticmethod
    def section(root):
        for element in root:
            if element.get("type") == "sectionMDM":
                return element
        raise SystemExit("the model has no sectionMDM below its root")

    def device_info(self):
        """What GetDeviceInfo reports: the sample relay's information with --info and --omit applied."""
        info = {
            "DeviceVersion": self.version,
            "DeviceName": self.device,
            "DeviceID": "KSR0000001",
            "ServicesVersion": "1.70",
            "BuildNumber": "4711",
            "SlvpVersion": self.slvp_version,
            "AccessControlVersion": "1",
            "RemoteControlVersion": "1",
            "InstalledLanguages": "eng deu",
            "ProductLine": self.product_line,
        }
        for spec in self.args.info:
            name, _, value = spec.partition("=")
            info[name] = typed(value)
        for name in self.args.omit:
            info.pop(name, None)
        return info

    def reports_services_version(self, least):
        """Whether the services version reported is at least the one given ("1.70")."""
        def numbers(text):
            return tuple(int(part) if part.isdigit() else 0 for part in str(text).split("."))
        reported = self.device_info().get("ServicesVersion")
        return reported is not None and numbers(reported) >= numbers(least)

    def key_of(self, path):
        path = path.strip("/")
        key = self.paths.get(path)
        if key is None:
            key = str(app_object_id(("/" + path).encode("utf-8")))
            self.paths[path] = key
        return key

    @staticmethod
    def unit_texts(root):
        """unitRef text -> the unit's shortText."""
        texts = {}
        for section in root:
            if section.get("type") == "sectionUnits":
                for unit in section:
                    texts["%s/%s" % (section.tag, unit.tag)] = unit.get("shortText", "")
        return texts

    @staticmethod
    def time_references(root, mdm_name):
        """The paths below the module section that a timeRef names: they hold time stamps."""
        paths = set()
        for element in root.iter():
            reference = element.get("timeRef", "").strip("/")
            if reference.startswith(mdm_name + "/"):
                paths.add(reference[len(mdm_name) + 1:])
        return paths

    def measured_text(self, element, path):
        """What the relay measures for a value without a default, the same at every start."""
        local_id = element.get("localId", "")
        number = int(local_id) if local_id.isdigit() else len(path)
        kind = element.get("type", "")
        unit = self.units.get(element.get("unitRef", ""), "")
        if kind == "float":
            limit = element.get("_MaxDefaultFloat") or element.get("max") or ""
            decimals = len(limit) - limit.index(".") - 1 if "." in limit else 1
            value = (number * 37 % 1000) / 10.0
            try:
                if float(limit) > 0:
                    value %= float(limit)
            except ValueError:
                pass
            text = "%.*f" % (decimals, value)
        elif kind == "integer":
            text = str(number * 37 % 1000)
        elif kind == "bool":
            return "false"
        elif path in self.time_paths:
            moment = datetime.datetime(2024, 3, 5, 14, 0, 0) + datetime.timedelta(seconds=number % 3600)
            return moment.strftime("%Y%m%d%H%M%S") + "%03d" % (number % 1000)
        elif element.get("min") is not None:
            return element.get("min")
        else:
            return element.get("shortText", element.tag)
        return text + " " + unit if unit else text

    def collect_defaults(self, element, names):
        for child in element:
            if not isinstance(child.tag, str):
                continue
            path = names + [child.tag]
            key = self.key_of("/".join(path))
            if child.get("default") is not None:
                self.values.setdefault((key, "0"), child.get("default"))
            elif child.get("mode") == "value":
                self.values.setdefault((key, "0"), self.measured_text(child, "/".join(path)))
            self.collect_defaults(child, path)

    @staticmethod
    def read_parameter_document(path):
        data = open(path, "rb").read()
        if data[:2] == b"PK":
            with zipfile.ZipFile(path) as container:
                data = container.read("Parameter")
        return ET.fromstring(data)

    def collect_values(self, document):
        mdm = document.find("MDM")
        if mdm is None:
            mdm = next(iter(document), None)
        if mdm is None:
            return

        def walk(element, names, set_number):
            for child in element:
                number = child.get("setNo", set_number)
                path = names + [child.tag]
                if len(child):
                    walk(child, path, number)
                else:
                    self.values[(self.key_of("/".join(path)), number)] = child.text or ""
        walk(mdm, [], "0")

    def answer(self, key, set_number):
        """The answer of GetValue: the next text of a sequence, else the value held."""
        if not key.lstrip("-").isdigit():
            key = self.key_of(key)
        sequence = self.sequences.get(key)
        if sequence is not None:
            texts, given = sequence
            sequence[1] = given + 1
            return texts[min(given, len(texts) - 1)]
        return self.value_of(key, set_number)

    def value_of(self, key, set_number):
        if not key.lstrip("-").isdigit():
            key = self.key_of(key)
        if (key, set_number) in self.values:
            return self.values[(key, set_number)]
        if set_number is None:
            sets = sorted(s for k, s in self.values if k == key)
            if sets:
                return self.values[(key, sets[0])]
        Output.say("note unknown value", key, set_number)
        return ""

    def file_bytes(self, path, method):
        data = open(path, "rb").read()
        return self.compressed(data, method)

    def compressed(self, data, method):
        megabytes = self.hostile.get("bomb", method)
        if megabytes:
            data = bytes(int(megabytes) << 20)
        packed = zlib.compress(data)
        if self.hostile.get("bad-zlib", method):
            packed = packed[: len(packed) // 2]
        return packed

    def scripted_data_reply(self, script, method):
        reply = json.loads(script)
        if not isinstance(reply, dict):
            return reply
        if "Text" in reply:
            reply["Data"] = self.compressed(reply.pop("Text").encode("utf-8"), method)
        return [reply]


class ConnectionService:
    name = "Connection"

    def __init__(self, relay):
        self.relay = relay

    def Login(self, params):
        if self.relay.login_replies:
            return self.relay.login_replies.pop(0)
        return typed(self.relay.args.login)

    def Logout(self, params):
        return True

    def GetDeviceInfo(self, params):
        return self.relay.device_info()


class PasswordService:
    name = "Password"

    def __init__(self, relay):
        self.relay = relay

    def scripted(self):
        replies = self.relay.password_replies
        return replies.pop(0) if replies else None

    def CheckPassword(self, params):
        reply = self.scripted()
        if reply is not None:
            return reply
        return bool(params) and params[0] == self.relay.password

    def ChangePassword(self, params):
        reply = self.scripted()
        if reply is not None:
            return reply
        if len(params) >= 2 and params[0] == self.relay.password:
            self.relay.password = params[1]
            return True
        return False

    def GetAccessControlConfig(self, params):
        relay = self.relay
        if relay.args.access_control_reply:
            return relay.scripted_data_reply(relay.args.access_control_reply, "GetAccessControlConfig")
        return [{"Result": "0", "Filename": os.path.basename(relay.args.access_control),
                 "Data": relay.file_bytes(relay.args.access_control, "GetAccessControlConfig")}]


class ValueService:
    name = "Value"

    def __init__(self, relay):
        self.relay = relay

    def GetValue(self, params):
        values = []
        for request in params:
            key, _, set_number = str(request).partition(" ")
            values.append(self.relay.answer(key, set_number or None))
        if self.relay.hostile.get("short", "GetValue") and values:
            values.pop()
        return values

    def SetValue(self, params):
        relay = self.relay
        if len(params) == 1 and isinstance(params[0], dict):
            requests = params[0].get("Data", [])
        else:
            requests = params
        if relay.set_value_replies:
            return relay.set_value_replies.pop(0)
        for request in requests:
            words = str(request).split(" ")
            if len(words) < 3:
                return {"Result": "2", "ValueKey": words[0], "Set#": "", "Value": "",
                        "SetValueError": "4", "ErrorDetails": "request without a value"}
            key = words[0] if words[0].lstrip("-").isdigit() else relay.key_of(words[0])
            relay.values[(key, words[-1])] = " ".join(words[1:-1])
        if relay.args.values_out:
            with open(relay.args.values_out + ".part", "w", encoding="utf-8") as out:
                json.dump({"%s %s" % k: v for k, v in relay.values.items()}, out)
            os.replace(relay.args.values_out + ".part", relay.args.values_out)
        return {"Result": "0", "ErrorDetails": ""}

    def GetSLVP(self, params):
        relay = self.relay
        if relay.args.slvp_reply:
            return relay.scripted_data_reply(relay.args.slvp_reply, "GetSLVP")
        return [{"Result": "0", "Filename": os.path.basename(relay.args.slvp),
                 "Data": relay.file_bytes(relay.args.slvp, "GetSLVP")}]


class AppService:
    name = "AppTML4"

    def __init__(self, relay):
        self.relay = relay

    def OpenDeviceModelForRead(self, params):
        relay = self.relay
        path = relay.model_path
        if params and isinstance(params[0], dict) and params[0].get("Language", "default") != "default":
            path = relay.model_path + "_L_" + str(params[0]["Language"]).upper()
            if not os.path.exists(path):
                raise Fault(1, "no model language " + str(params[0]["Language"]))
        huge = relay.hostile.get("huge", "OpenDeviceModelForRead")
        if huge:
            noise = hashlib.sha256(b"noise").digest() * 2048
            data = (noise * (int(huge) * 16))[: int(huge) << 20]
        else:
            data = relay.file_bytes(path, "ReadDeviceModel")
        handle = "H%d" % relay.next_handle
        relay.next_handle += 1
        relay.handles[handle] = {"data": data, "position": 0}
        size = relay.hostile.get("size", "OpenDeviceModelForRead")
        return {"ResourceHandle": handle, "Size": size if isinstance(size, str) else str(len(data))}

    def ReadDeviceModel(self, params):
        relay = self.relay
        request = params[0] if params and isinstance(params[0], dict) else {}
        transfer = relay.handles.get(request.get("ResourceHandle"))
        if transfer is None:
            raise Fault(2, "unknown resource handle")
        if "ReadPos" in request and int(request["ReadPos"]) != transfer["position"]:
            Output.say("note ReadPos", request["ReadPos"], "at", transfer["position"])
        data = transfer["data"]
        chunk = min(int(request.get("ReadMax", "8192")), relay.args.chunk)
        position = transfer["position"]
        if relay.hostile.get("empty", "ReadDeviceModel"):
            return {"ReadCount": "0", "Data": b""}
        if relay.hostile.get("endless", "ReadDeviceModel") and position >= len(data):
            position = 0
        piece = data[position:position + chunk]
        transfer["position"] = position + len(piece)
        count = len(piece) + (1 if relay.hostile.get("miscount", "ReadDeviceModel") and piece else 0)
        if relay.hostile.get("zero-count", "ReadDeviceModel") and position > 0:
            count = 0
        return {"ReadCount": str(count), "Data": piece}

    def CloseDeviceModel(self, params):
        request = params[0] if params and isinstance(params[0], dict) else {}
        if self.relay.handles.pop(request.get("ResourceHandle"), None) is None:
            Output.say("note close of an unknown handle")
        return True


class Iec61850Service:
    name = "IEC61850"

    def __init__(self, relay):
        self.relay = relay

    def text(self, path, fallback):
        return open(path, "rb").read() if path else fallback.encode("utf-8")

    def GetConfiguration(self, params):
        args = self.relay.args
        kept = getattr(self.relay, "iec61850_kept", None)
        if kept is not None:
            return [{"Data": kept["Data"], "ExtData": kept["ExtData"]}]
        return [{"Data": self.relay.compressed(self.text(args.iec61850_data, DEFAULT_CID), "GetConfiguration"),
                 "ExtData": self.relay.compressed(self.text(args.iec61850_ext, DEFAULT_EXT), "GetConfiguration")}]

    def GetMasterICD(self, params):
        icd = self.relay.args.icd or os.path.join(SAMPLES, "iec61850", "KSR-F400_V1.20_MasterICD.xml")
        return [{"Data": self.relay.compressed(self.text(icd, DEFAULT_ICD), "GetMasterICD")}]


SERVICES = [ConnectionService, PasswordService, ValueService, AppService, Iec61850Service]


class LevelPasswordService(PasswordService):
    """The password checks of a relay with a password per access level: the relay itself decides
    what a password grants, by the category the client sends with it."""

    def __init__(self, relay):
        super().__init__(relay)
        self.levels = {}
        for spec in relay.args.level_password:
            name, _, text = spec.partition("=")
            self.levels[name] = text

    def password_of(self, category):
        return self.levels.get(category, self.relay.password)

    def set_password(self, category, text):
        if category in self.levels:
            self.levels[category] = text
        else:
            self.relay.password = text

    def CheckPassword(self, params):
        reply = self.scripted()
        if reply is not None:
            return reply
        category = params[1] if len(params) > 1 else ""
        return bool(params) and params[0] == self.password_of(category)

    def ChangePassword(self, params):
        reply = self.scripted()
        if reply is not None:
            return reply
        category = params[2] if len(params) > 2 else ""
        if len(params) >= 2 and params[0] == self.password_of(category):
            self.set_password(category, params[1])
            return True
        return False


# Registered after the plain password service, whose methods it replaces.
SERVICES.append(LevelPasswordService)


# ---- Recorders, IEC 61850 and SCADA configuration, device time and TCP/IP settings ----
#
# Options of this block (see add_recorder_options):
#   --disturbance-records N      disturbance records 1..N (default 3); the newest is the recorder
#                                data of the sample recording of samples/recordings (its
#                                "RecorderData" entry) as it is, the others the same data as a zlib
#                                stream (Compressed true)
#   --disturbance-bytes N        every record's data is N bytes of the sample's recorder data
#                                (repeated), sent uncompressed
#   --event-script STEPS         the event log before each GetEventInfo, one comma-separated step per
#                                call: "N" logs N new events, "restart:N" starts the numbering again
#                                with N events; once used up the log stays (default "6")
#   --runtime                    record times and GetTime are runtime texts ("RS:..;RT:..;MS:..");
#                                without it GetTime answers with local and UTC time
#   --trend-bytes N              the trend records' zlib streams are exactly N bytes
#   --start-recording FILE       ReadStartRecorderData hands out the recorder data of FILE (a
#                                recorder container's "RecorderData" entry, or the data itself) for
#                                every start record, as a start recorder file of a motor relay
#                                holds it (tools/gen_recording.py --start); without it a small
#                                start record text
#   --reply METHOD=JSON          the reply of METHOD (the name after the '.', or SERVICE.METHOD)
#                                instead of its answer, once per option, in order; {"base64": B64}
#                                is a base64 value, {"datetime": "YYYYMMDDThh:mm:ss"} a dateTime and
#                                {"fault": TEXT} a fault reply
# Hostile modes of the disturbance and trend reads: empty, endless, miscount, zero-count (ReadCount 0
# from the second piece on) @ReadDisturbanceData or @ReadTrendRecorderData; size=TEXT
# @OpenDisturbanceDataForRead or @OpenTrendRecorder; huge=MIB
# @OpenDisturbanceDataForRead; bad-zlib and bomb=MIB
# @ReadDisturbanceData, @ReadTrendRecorderData, @ReadStartRecorderData, @GetConfiguration (SCADA).


RECORDING = os.path.join(SAMPLES, "recordings", "KSR-F400_SN0001234_2024_03_05__14_04_59.KsnDr")
LOCAL_TIME = datetime.datetime(2024, 3, 5, 15, 4, 59)
UTC_TIME = datetime.datetime(2024, 3, 5, 14, 4, 59)
RUNTIME = "RS:12;RT:93784;MS:500"

# The signals the sample relay logs: module, signal and its name. An event names the signal by its
# value key and gives the signal's new state as the relay's text of it.
EVENT_STATES = ("Off", "On")
EVENT_SIGNALS = [
    ("Prot_I1", "Prot_I1/DDI/I1_Start", "I> start"),
    ("Prot_I1", "Prot_I1/DDI/I1_Trip", "I> trip"),
    ("Device", "Device/Signals/GeneralTrip", "General trip"),
    ("Ctrl_AR", "Ctrl_AR/DDI/AR_Running", "Auto-reclose running"),
    ("Prot_IE", "Prot_IE/DDI/IE_Start", "IE> start"),
    ("Prot_CBF", "Prot_CBF/DDI/CBF_Trip", "Breaker failure trip"),
    ("Sup_TCS", "Sup_TCS/DDI/TCS_Alarm", "Trip circuit faulty"),
]

DEFAULT_SCADA_MAPPING = ('<?xml version="1.0" encoding="UTF-8"?>\n<ScadaMapping device="KSR-F400" '
                         'protocol="Modbus"><Point address="40001" ref="MDM/Meas/Values/IL1"/>'
                         '<Point address="40002" ref="MDM/Meas/Values/IL2"/></ScadaMapping>\n')


def add_recorder_options(parser):
    parser.add_argument("--disturbance-records", type=int, default=3)
    parser.add_argument("--disturbance-bytes", type=int, default=0)
    parser.add_argument("--event-script", default="6")
    parser.add_argument("--runtime", action="store_true")
    parser.add_argument("--trend-bytes", type=int, default=0)
    parser.add_argument("--start-recording")
    parser.add_argument("--reply", action="append", default=[])


def scripted_value(value):
    """A value of a --reply JSON text: base64 and dateTime objects made real."""
    if isinstance(value, dict):
        if list(value) == ["base64"]:
            return base64.b64decode(value["base64"])
        if list(value) == ["datetime"]:
            return datetime.datetime.strptime(value["datetime"], "%Y%m%dT%H:%M:%S")
        return {k: scripted_value(v) for k, v in value.items()}
    if isinstance(value, list):
        return [scripted_value(v) for v in value]
    return value


def install_scripted_replies(dispatcher, args):
    """Answers the methods named by --reply ("Method" or "Service.Method") from their scripts first."""
    scripts = {}
    for spec in args.reply:
        method, _, text = spec.partition("=")
        scripts.setdefault(method, []).append(scripted_value(json.loads(text)))
    for (service, method), handler in list(dispatcher.methods.items()):
        queue = scripts.get(service + "." + method, scripts.get(method))
        if queue is not None:
            def answer(params, handler=handler, queue=queue):
                if not queue:
                    return handler(params)
                reply = queue.pop(0)
                if isinstance(reply, dict) and list(reply) == ["fault"]:
                    raise Fault(4, str(reply["fault"]))
                return reply
            dispatcher.methods[(service, method)] = answer


def stored_stream(text, size):
    """A zlib stream of exactly size bytes whose content is text repeated (stored blocks)."""
    data = (text * (size // max(len(text), 1) + 2))[:max(size - 11, 0)]
    for _ in range(64):
        packed = zlib.compress(data, 0)
        if len(packed) == size:
            return packed
        data = (text * (size // max(len(text), 1) + 2))[:max(len(data) - (len(packed) - size), 0)]
    raise SystemExit("no zlib stream of %d bytes" % size)


def first_struct(params):
    return params[0] if params and isinstance(params[0], dict) else {}


class RecordStore:
    """The sample relay's records of every recorder kind, made once per relay."""

    def __init__(self, relay):
        self.relay = relay
        args = relay.args
        key = relay.key_of
        with zipfile.ZipFile(RECORDING) as recording:
            container = recording.read("RecorderData")
        self.disturbances = []
        count = args.disturbance_records
        for number in range(1, count + 1):
            moment = datetime.datetime(2024, 3, 5, 14, 4, 59, 250000) - datetime.timedelta(days=count - number)
            if args.disturbance_bytes:
                data = (container * (args.disturbance_bytes // len(container) + 1))[:args.disturbance_bytes]
                compressed = False
            else:
                compressed = number != count
                data = relay.compressed(container, "ReadDisturbanceData") if compressed else container
            self.disturbances.append({
                "RecordNumber": str(number), "FaultNumber": str(40 + number), "NetNumber": str(17 + number),
                "Filename": "KSR-F400_SN0001234_%s.KsnDr" % moment.strftime("%Y_%m_%d__%H_%M_%S"),
                "Size": str(len(data)), "Compressed": compressed, "Time": self.time_text(moment),
                "data": data})
        self.event_steps = [s.strip() for s in args.event_script.split(",") if s.strip()]
        self.events = []
        self.faults = []
        for number in range(1, 4):
            moment = datetime.datetime(2024, 3, 5, 14, 4, 59, 250000) - datetime.timedelta(days=3 - number)
            self.faults.append({
                "RecordNumber": str(number), "FaultNumber": str(40 + number), "NetNumber": str(17 + number),
                "Module": key("Prot_I1"), "State": key("Prot_I1/DDI/I1_Trip"),
                "Pickup": key("Prot_I1/DDI/I1_Start"), "Trip": key("Prot_I1/DDI/I1_Trip"),
                "Time": self.time_text(moment)})
        self.fault_details = [
            {"ValueKey": key("Rec_DR/Values/LastFaultCurrent"), "Value": "4.82 kA"},
            {"ValueKey": "wmn " + key("Meas/Values/IL1"), "Value": "  4820.5 A"},
            {"ValueKey": "  " + key("Fn_FL/Values/FL_Distance"), "Value": "3.42 km"},
            {"ValueKey": key("Fn_FL/Values/FL_FaultLoop"), "Value": "L1-E"},
            {"ValueKey": "wmn " + key("Device/Signals/GeneralTrip"), "Value": "$ID" + key("Prot_I1/DDI/I1_Trip")},
            {"ValueKey": key("Prot_I1/DDI/I1_Trip"), "Value": "$ID" + key("Prot_I1/Set/I1_Delay") + " s"},
        ]
        self.start_data = None
        if args.start_recording:
            with open(args.start_recording, "rb") as f:
                self.start_data = f.read()
            if zipfile.is_zipfile(args.start_recording):
                with zipfile.ZipFile(args.start_recording) as recording:
                    self.start_data = recording.read("RecorderData")
        self.starts = [{"RecordNumber": str(n), "Time": self.time_text(datetime.datetime(2024, 3, n, 6, 30, 0, 125000))}
                       for n in (1, 2)]
        self.start_summary = [
            {"ValueKey": key("Meas/Values/IL1"), "Value": "412.5 A"},
            {"ValueKey": key("Meas/Values/UL1"), "Value": "11.52 kV"},
            {"ValueKey": key("Prot_Theta/Values/Theta_Level"), "Value": "$ID" + key("Prot_Theta/Set/Theta_AlarmLevel") + " %"},
            {"ValueKey": key("Meas/Values/Frequency"), "Value": "49.98 Hz"},
        ]
        self.statistics = [{"RecordNumber": str(n), "Time": "2024%02d" % n, "Counter": str(c)}
                           for n, c in ((1, 12), (2, 9), (3, 15))]
        self.statistic_summary = [
            {"ValueKey": key("Sup_CBM/Values/CBM_Operations"), "Value": "1284"},
            {"ValueKey": key("Meas/Values/OperatingHours"), "Value": "8412 h"},
            {"ValueKey": key("Meas/Values/Wp_Import"), "Value": "1520.4 MWh"},
        ]
        self.trends = []
        for number in (1, 2):
            moment = datetime.datetime(2024, 3, 3 + number)
            text = self.trend_text(moment)
            stream = stored_stream(text, args.trend_bytes) if args.trend_bytes else relay.compressed(
                text, "ReadTrendRecorderData")
            self.trends.append({"RecordNumber": str(number), "EntryCount": "96",
                                "Time": self.time_text(moment)[:14], "data": stream})
        # A message names itself by its value key from services 1.70 on (the model's message values
        # give its text and help text); older devices send the text itself.
        self.system = [
            {"RecordNumber": "3", "Info": key("Device/SystemMessages/SetChanged"), "text": "Parameter set changed",
             "Value": "Set 2", "ValueKey": key("Device/General/ActiveSet"), "Type": "I", "Subtype": "I",
             "Code": "1201"},
            {"RecordNumber": "2", "Info": key("Device/SystemMessages/TimeSyncLost"),
             "text": "Time synchronisation lost", "Value": "NTP server",
             "ValueKey": key("Device/Clock/TimeSyncSource"), "Type": "W", "Subtype": "O", "Code": "3104"},
            {"RecordNumber": "1", "Info": key("Device/SystemMessages/RtdOpenCircuit"),
             "text": "RTD input 1 open circuit", "Value": "", "ValueKey": key("Sup_RTD/Values/RTD1_Temperature"),
             "Type": "E", "Subtype": "X", "Code": "5002"},
        ]
        self.security = [
            {"RecordNumber": "2", "Info": key("Device/SecurityMessages/AccessGranted"), "text": "Access level granted",
             "Value": "2", "ValueKey": key("Device/General/DeviceName"), "Type": "I", "Subtype": "I", "Code": "7001"},
            {"RecordNumber": "1", "Info": key("Device/SecurityMessages/WrongPassword"), "text": "Wrong password",
             "Value": "", "ValueKey": "", "Type": "W", "Subtype": "I", "Code": "7002"},
        ]
        for number, message in enumerate(reversed(self.system + self.security)):
            message["Time"] = self.time_text(datetime.datetime(2024, 3, 1, 8, number, 0))
        self.transfers = {}
        self.next_handle = 1

    def time_text(self, moment):
        if self.relay.args.runtime:
            seconds = int((moment - datetime.datetime(2024, 1, 1)).total_seconds())
            return "RS:12;RT:%d;MS:%d" % (seconds, moment.microsecond // 1000)
        return moment.strftime("%Y%m%d%H%M%S") + "%03d" % (moment.microsecond // 1000)

    @staticmethod
    def trend_text(moment):
        lines = ['<?xml version="1.0" encoding="UTF-8"?>',
                 '<TrendRecord device="KSR-F400" start="%s" interval="15">' % moment.strftime("%Y%m%d%H%M%S")]
        for entry in range(96):
            lines.append('\t<Entry n="%d" IL1="%.1f" IL2="%.1f" IL3="%.1f" UL1="%.2f"/>'
                         % (entry, 380 + entry % 7, 377 + entry % 5, 383 + entry % 3, 11.5 + entry % 4 / 100))
        lines.append("</TrendRecord>")
        return ("\n".join(lines) + "\n").encode("utf-8")

    def log_events(self):
        """One step of the event script, before a GetEventInfo."""
        if not self.event_steps:
            return
        step = self.event_steps.pop(0)
        if step.startswith("restart:"):
            self.events = []
            step = step[len("restart:"):]
        for _ in range(int(step)):
            number = len(self.events) + 1
            module, signal, _ = EVENT_SIGNALS[(number - 1) % len(EVENT_SIGNALS)]
            moment = datetime.datetime(2024, 3, 5, 14, 0, 0) + datetime.timedelta(seconds=7 * number)
            self.events.append({
                "RecordNumber": str(number), "FaultNumber": str(40 + number // 3), "NetNumber": "18",
                "Module": self.relay.key_of(module), "State": self.relay.key_of(signal),
                "Info": EVENT_STATES[number % 2], "Time": self.time_text(moment)})

    def chunk(self, transfer, request, method):
        """The next piece of an opened transfer, with the hostile modes of method."""
        hostile = self.relay.hostile
        data = transfer["data"]
        size = min(int(request.get("ReadMax", "8192")), self.relay.args.chunk)
        if hostile.get("empty", method):
            return {"ReadCount": "0", "Data": b""}
        if hostile.get("endless", method) and transfer["position"] >= len(data):
            transfer["position"] = 0
        piece = data[transfer["position"]:transfer["position"] + size]
        transfer["position"] += len(piece)
        count = len(piece) + (1 if hostile.get("miscount", method) and piece else 0)
        if hostile.get("zero-count", method) and transfer["position"] > len(piece):
            count = 0
        return {"ReadCount": str(count), "Data": piece}


class RecorderService:
    """Recorder: every recorder kind of the sample relay."""
    name = "Recorder"

    def __init__(self, relay):
        self.relay = relay
        self.store = RecordStore(relay)

    @staticmethod
    def rows(records):
        return [{k: v for k, v in r.items() if k != "data"} for r in records]

    def GetDisturbanceInfo(self, params):
        return self.rows(self.store.disturbances)

    def OpenDisturbanceDataForRead(self, params):
        name = first_struct(params).get("Filename")
        record = next((r for r in self.store.disturbances if r["Filename"] == name), None)
        if record is None:
            raise Fault(3, "no disturbance record " + str(name))
        data = record["data"]
        huge = self.relay.hostile.get("huge", "OpenDisturbanceDataForRead")
        if huge:
            data = (hashlib.sha256(b"noise").digest() * 2048 * (int(huge) * 16))[: int(huge) << 20]
        handle = "DR%d" % self.store.next_handle
        self.store.next_handle += 1
        self.store.transfers[handle] = {"data": data, "position": 0}
        size = self.relay.hostile.get("size", "OpenDisturbanceDataForRead")
        return {"ResourceHandle": handle, "Size": size if isinstance(size, str) else str(len(data))}

    def ReadDisturbanceData(self, params):
        request = first_struct(params)
        transfer = self.store.transfers.get(request.get("ResourceHandle"))
        if transfer is None:
            raise Fault(2, "unknown resource handle")
        return self.store.chunk(transfer, request, "ReadDisturbanceData")

    def CloseDisturbanceData(self, params):
        if self.store.transfers.pop(first_struct(params).get("ResourceHandle"), None) is None:
            Output.say("note close of an unknown handle")
        return True

    def DeleteDisturbanceData(self, params):
        """Deletes the records named by their file names or numbers, given one by one or as an array."""
        names = set()
        for param in params:
            names.update(str(p) for p in (param if isinstance(param, list) else [param]))
        self.store.disturbances = [r for r in self.store.disturbances
                                   if r["Filename"] not in names and r["RecordNumber"] not in names]
        return True

    def GetEventInfo(self, params):
        """The events after the given number, newest first; all of them when the number is beyond the
        log (its numbering started again) or none is given."""
        self.store.log_events()
        events = list(reversed(self.store.events))
        newer = int(params[0]) if params else 0
        if newer > len(events):
            return events
        return [e for e in events if int(e["RecordNumber"]) > newer]

    def GetFaultInfo(self, params):
        newer = int(params[0]) if params else 0
        return [f for f in reversed(self.store.faults) if int(f["RecordNumber"]) > newer]

    def GetFaultDetails(self, params):
        number = str(params[0]) if params else ""
        if not any(f["RecordNumber"] == number for f in self.store.faults):
            return []
        return self.store.fault_details

    def GetStartRecorderInfo(self, params):
        return self.store.starts

    def ReadStartRecorderData(self, params):
        number = first_struct(params).get("RecordNumber")
        record = next((r for r in self.store.starts if r["RecordNumber"] == number), None)
        if record is None:
            return {"Result": "1"}
        if self.store.start_data is not None:
            return {"Result": "0", "Data": self.relay.compressed(self.store.start_data, "ReadStartRecorderData")}
        text = ('<?xml version="1.0" encoding="UTF-8"?>\n<StartRecord device="KSR-F400" number="%s" time="%s">'
                % (number, record["Time"]) + "".join(
                    '<Sample t="%d" IL1="%.1f" IL2="%.1f" IL3="%.1f"/>' % (t, 2400 / (1 + t / 40), 2390 / (1 + t / 40),
                                                                       2410 / (1 + t / 40)) for t in range(0, 400, 10))
                + "</StartRecord>\n")
        return {"Result": "0", "Data": self.relay.compressed(text.encode("utf-8"), "ReadStartRecorderData")}

    def GetStartRecorderSummary(self, params):
        return self.store.start_summary

    def DeleteStartRecorderData(self, params):
        numbers = [str(p) for p in params]
        self.store.starts = [r for r in self.store.starts if r["RecordNumber"] not in numbers]
        return True

    def GetStatisticRecorderInfo(self, params):
        return self.store.statistics

    def GetStatisticRecorderSummary(self, params):
        return self.store.statistic_summary

    def GetTrendRecorderInfo(self, params):
        return self.rows(self.store.trends)

    def trend(self, params):
        number = first_struct(params).get("RecordNumber")
        record = next((r for r in self.store.trends if r["RecordNumber"] == number), None)
        if record is None:
            raise Fault(3, "no trend record " + str(number))
        return record

    def OpenTrendRecorder(self, params):
        record = self.trend(params)
        self.store.transfers["TR" + record["RecordNumber"]] = {"data": record["data"], "position": 0}
        size = self.relay.hostile.get("size", "OpenTrendRecorder")
        return {"Size": size if isinstance(size, str) else str(len(record["data"]))}

    def ReadTrendRecorderData(self, params):
        transfer = self.store.transfers.get("TR" + self.trend(params)["RecordNumber"])
        if transfer is None:
            raise Fault(2, "trend record not open")
        return self.store.chunk(transfer, first_struct(params), "ReadTrendRecorderData")

    def CloseTrendRecorder(self, params):
        if self.store.transfers.pop("TR" + self.trend(params)["RecordNumber"], None) is None:
            Output.say("note close of a trend record not open")
        return True

    def DeleteTrendRecorderData(self, params):
        numbers = [str(p) for p in params]
        self.store.trends = [r for r in self.store.trends if r["RecordNumber"] not in numbers]
        return True

    def GetSystemRecorder(self, params):
        security = first_struct(params).get("Category") == "1"
        by_key = self.relay.reports_services_version("1.70")
        return [{k: (m["Info"] if by_key else m["text"]) if k == "Info" else v for k, v in m.items() if k != "text"}
                for m in (self.store.security if security else self.store.system)]

    def DeleteSystemRecorderMessages(self, params):
        number = int(first_struct(params).get("RecordNumber", "0"))
        self.store.system = [m for m in self.store.system if int(m["RecordNumber"]) > number]
        return True


class TimeService:
    """Time: the device clock, or its runtime."""
    name = "Time"

    def __init__(self, relay):
        self.relay = relay

    def GetTime(self, params):
        """Local and UTC time, or the runtime of a device without a clock."""
        return RUNTIME if self.relay.args.runtime else [LOCAL_TIME, UTC_TIME]

    def SetTime(self, params):
        return bool(params) and isinstance(params[0], datetime.datetime)


class TcpIpService:
    """Connection: the device's own Ethernet settings."""
    name = "Connection"

    def __init__(self, relay):
        self.settings = {"EnableTcpIp": True, "SupportDHCP": True, "EnableDHCP": False,
                         "TcpIpAddress": "192.168.0.10", "NetMask": "255.255.255.0", "Gateway": "192.168.0.1",
                         "LinkMode": "Link up", "DuplexMode": "Full duplex", "Speed": "100 Mbit/s",
                         "MacAddress": "00:1A:2B:3C:4D:5E"}

    def GetTcpIpConfiguration(self, params):
        return self.settings

    def SetTcpIpConfiguration(self, params):
        request = first_struct(params)
        for name in ("EnableTcpIp", "EnableDHCP", "TcpIpAddress", "NetMask", "Gateway"):
            if name in request:
                self.settings[name] = request[name]
        return True


def inflated(data):
    try:
        return zlib.decompress(bytes(data))
    except (zlib.error, TypeError):
        return None


class Iec61850ConfigurationService:
    """IEC61850: taking a configuration; the device checks that it is SCL."""
    name = "IEC61850"

    def __init__(self, relay):
        self.relay = relay

    def SetConfiguration(self, params):
        request = first_struct(params)
        data, extended = request.get("Data", b""), request.get("ExtData", b"")
        text, extension = inflated(data), inflated(extended)
        if self.relay.args.iec61850_out is None:
            return text is not None and b"<SCL" in text
        if root_tag(text) != "SCL" or root_tag(extension) != "KsnExt":
            return False
        self.relay.iec61850_kept = {"Data": bytes(data), "ExtData": bytes(extended)}
        write_json(self.relay.args.iec61850_out, {name: base64.b64encode(value).decode("ascii")
                                                  for name, value in self.relay.iec61850_kept.items()})
        return True


def root_tag(text):
    """The local name of the root element of an XML text, None for no XML."""
    if text is None:
        return None
    try:
        return ET.fromstring(text).tag.rpartition("}")[2]
    except ET.ParseError:
        return None


def write_json(path, value):
    with open(path + ".tmp", "w") as out:
        json.dump(value, out)
    os.replace(path + ".tmp", path)


class ScadaService:
    """SCADA: the data-point mapping of each protocol."""
    name = "SCADA"

    def __init__(self, relay):
        self.relay = relay
        default = relay.args.scada_mapping
        self.mappings = {"Modbus": open(default, "rb").read() if default else DEFAULT_SCADA_MAPPING.encode("utf-8")}
        self.kept = {}

    def GetConfiguration(self, params):
        protocol = first_struct(params).get("ProtocolType", "")
        mapping = self.mappings.get(protocol)
        if mapping is None:
            return {"Result": "2", "ErrorDetails": ""}
        return {"Result": "0", "Data": self.relay.compressed(mapping, "GetConfiguration"), "ErrorDetails": ""}

    def SetConfiguration(self, params):
        request = first_struct(params)
        mapping = inflated(request.get("Data", b""))
        if mapping is None:
            return {"Result": "1", "ErrorDetails": "The mapping does not inflate"}
        protocol = request.get("ProtocolType", "")
        self.mappings[protocol] = mapping
        if self.relay.args.scada_out:
            extended = inflated(request.get("ExtData", b""))
            self.kept[protocol] = {"Data": base64.b64encode(mapping).decode("ascii"),
                                   "ExtData": base64.b64encode(extended or b"").decode("ascii"),
                                   "VersiontagName": request.get("VersiontagName", ""),
                                   "VersiontagVersion": request.get("VersiontagVersion", "")}
            write_json(self.relay.args.scada_out, self.kept)
        return {"Result": "0", "ErrorDetails": ""}


class RemoteHmiService:
    """RemoteHMI: the front panel's screen and keys, over the secured link by key names."""
    name = "RemoteHMI"

    def __init__(self, relay):
        self.relay = relay

    def screen(self):
        relay = self.relay
        reply, pixels = screen_reply(relay.panel, relay.hostile.get("bitmap", "GetDisplayBitmap"),
                                     lambda data: relay.compressed(data, "GetDisplayBitmap"))
        if pixels is not None and relay.args.screen_out:
            with open(relay.args.screen_out + ".part", "wb") as out:
                out.write(pixels)
            os.replace(relay.args.screen_out + ".part", relay.args.screen_out)
        return reply

    def GetDisplayBitmap(self, params):
        return self.screen()

    def SetKeyEvent(self, params):
        return self.relay.panel.key(first_struct(params).get("KeyEvent", ""))


SERVICES += [RecorderService, TimeService, TcpIpService, Iec61850ConfigurationService, ScadaService,
             RemoteHmiService]


class Dispatcher:
    def __init__(self, relay):
        self.relay = relay
        self.lock = threading.Lock()
        self.calls = 0
        self.methods = {}
        for service_class in SERVICES:
            service = service_class(relay)
            for attribute in dir(service):
                if attribute[0].isupper():
                    self.methods[(service.name, attribute)] = getattr(service, attribute)

    def find(self, wire_name):
        service, _, method = wire_name.partition(".")
        service_name = service.rsplit("_", 1)[0] if "_" in service else service
        return self.methods.get((service_name, method)), method

    def call(self, wire_name, params):
        """The reply value, or a Fault."""
        with self.lock:
            self.calls += 1
            Output.say("call", wire_name, json.dumps(printable(list(params))))
            handler, method = self.find(wire_name)
            if handler is None:
                raise Fault(-32601, "unknown method " + wire_name)
            if self.relay.hostile.get("fault", method):
                raise Fault(17, "device refuses " + method)
            result = handler(list(params))
            if self.relay.hostile.get("wrong-type", method):
                result = other_type(result)
            return result, method


class ConsoleDispatcher(Dispatcher):
    """The device's own console: the plain method names, keys by code."""

    def __init__(self, relay):
        super().__init__(relay)
        hmi = RemoteHmiService(relay)
        self.console = {"GetDisplayBitmap": lambda params: hmi.screen(),
                        "KeyEvent": lambda params: bool(params) and isinstance(params[0], int)
                        and relay.panel.key(params[0])}

    def find(self, wire_name):
        return self.console.get(wire_name), wire_name


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    timeout = 30

    def log_message(self, *args):
        pass

    def do_POST(self):
        server = self.server
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        method = ""
        try:
            params, wire_name = xmlrpc.client.loads(body, use_builtin_types=True)
            result, method = server.dispatcher.call(wire_name, params)
            reply = xmlrpc.client.dumps((result,), methodresponse=True).encode("utf-8")
        except Fault as fault:
            reply = xmlrpc.client.dumps(xmlrpc.client.Fault(fault.code, fault.text)).encode("utf-8")
        except Exception as error:  # a request the relay cannot read
            Output.say("note", type(error).__name__, str(error)[:200])
            reply = xmlrpc.client.dumps(xmlrpc.client.Fault(-32700, "bad request")).encode("utf-8")
        hostile = server.relay.hostile
        slow = hostile.get("slow", method)
        if slow:
            time.sleep(float(slow))
        if hostile.get("close", method):
            self.close_connection = True
            return
        if hostile.get("garbage", method):
            reply = b"<html><body>this is no XML-RPC \x00\xff<<</body>"
        closing = server.relay.args.close or self.headers.get("Connection", "").lower() == "close"
        head = ("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: %d\r\n%s\r\n"
                % (len(reply), "Connection: close\r\n" if closing else "")).encode("ascii")
        try:
            if hostile.get("cut", method):
                self.wfile.write(head + reply[: len(reply) // 2])
                self.wfile.flush()
                self.close_connection = True
                return
            self.wfile.write(head + reply)
            self.wfile.flush()
        except OSError:
            # The client gave up on this call and closed the connection.
            self.close_connection = True
            return
        self.close_connection = closing
        if server.dispatcher.calls >= server.relay.args.max_calls:
            Output.say("note", "max calls reached")
            os._exit(0)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


LOGIN_VALUE = re.compile(rb"<value>(.*?)</value>", re.S)


def close_notify(link, connection):
    """Sends close-notify; the client may close the connection without answering it."""
    try:
        link.unwrap()
    except (ssl.SSLError, OSError):
        pass
    connection.close()


def serve_tls(server, context, connection, address):
    """One secured link: the raw connection login, then HTTP XML-RPC as on the LAN."""
    args = server.relay.args
    modes = set(args.tls_mode)
    connection.settimeout(30)
    try:
        link = context.wrap_socket(connection, server_side=True)
    except (ssl.SSLError, OSError) as error:
        Output.say("note", "tls handshake failed", type(error).__name__)
        connection.close()
        return
    Output.say("note", "tls link", link.version())
    # Logins until one is accepted: a refused one leaves the link waiting for the next.
    while True:
        request = b""
        while b"</methodCall>" not in request and len(request) < 65536:
            chunk = link.recv(4096)
            if not chunk:
                Output.say("note", "tls link closed before the login")
                return
            request += chunk
        # The user name, then the password.
        values = LOGIN_VALUE.findall(request)
        raw = values[1].decode("utf-8", "replace") if len(values) > 1 else ""
        Output.say("login", raw)
        if "silence-login" in modes:
            time.sleep(args.lifetime)
            return
        if "close-login" in modes:
            close_notify(link, connection)
            return
        if "abrupt-login" in modes:
            link.close()
            return
        password = xml.sax.saxutils.unescape(raw, {"&quot;": '"', "&apos;": "'"})
        answer = "0" if password == args.connection_password else args.login_refusal
        if "no-value" in modes:
            link.sendall(b"<methodResponse><fault>refused</fault></methodResponse>")
        else:
            link.sendall(("<methodResponse><params><param><value>%s</value></param></params></methodResponse>"
                          % answer).encode("utf-8"))
        if answer == "0" or "no-value" in modes:
            break
    if "close-notify" in modes:
        time.sleep(0.3)
        close_notify(link, connection)
        return
    if "abrupt" in modes:
        time.sleep(0.3)
        link.close()
        return
    if "silence" in modes:
        time.sleep(args.lifetime)
        return
    try:
        Handler(link, address, server)
    except OSError:
        pass


def start_tls_listener(server, args):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.tls_cert, args.tls_key)
    context.load_verify_locations(args.tls_ca)
    context.verify_mode = ssl.CERT_REQUIRED
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind((args.address, args.tls_port))
    listener.listen(4)

    def accept():
        while True:
            connection, address = listener.accept()
            threading.Thread(target=serve_tls, args=(server, context, connection, address), daemon=True).start()

    threading.Thread(target=accept, daemon=True).start()
    Output.say("tls-port", listener.getsockname()[1])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--address", required=True)
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--lifetime", type=float, default=60.0)
    parser.add_argument("--max-calls", type=int, default=100000)
    parser.add_argument("--close", action="store_true")
    parser.add_argument("--model", default=os.path.join(SAMPLES, "devicemodels", "KSR-F400_V1.20.dm"))
    parser.add_argument("--parameters", default=os.path.join(SAMPLES, "parameterfiles", "KSR-F400_V1.20.KsnPara"))
    parser.add_argument("--slvp", default=os.path.join(SAMPLES, "singleline", "KSR-F400_Feeder.slvp"))
    parser.add_argument("--access-control",
                        default=os.path.join(SAMPLES, "accesscontrol", "KSR-F400_AccessControl.xml"))
    parser.add_argument("--icd")
    parser.add_argument("--iec61850-data")
    parser.add_argument("--iec61850-ext")
    parser.add_argument("--iec61850-out")
    parser.add_argument("--scada-mapping")
    parser.add_argument("--scada-out")
    parser.add_argument("--info", action="append", default=[])
    parser.add_argument("--omit", action="append", default=[])
    parser.add_argument("--login", default="bool:true")
    parser.add_argument("--password", default="secret")
    parser.add_argument("--password-reply", action="append", default=[])
    parser.add_argument("--value", action="append", default=[])
    parser.add_argument("--sequence", action="append", default=[])
    parser.add_argument("--set-value-reply", action="append", default=[])
    parser.add_argument("--slvp-reply")
    parser.add_argument("--access-control-reply")
    parser.add_argument("--chunk", type=int, default=8192)
    parser.add_argument("--hostile", action="append", default=[])
    # Connection set-up.
    parser.add_argument("--login-reply", action="append", default=[])
    parser.add_argument("--values-out")
    parser.add_argument("--level-password", action="append", default=[])
    parser.add_argument("--console-port", type=int)
    parser.add_argument("--screen-out")
    # The TLS listener of a relay that asks for a secured link.
    parser.add_argument("--tls-port", type=int)
    parser.add_argument("--tls-cert")
    parser.add_argument("--tls-key")
    parser.add_argument("--tls-ca")
    parser.add_argument("--connection-password", default="secret")
    parser.add_argument("--login-refusal", default="5")
    parser.add_argument("--tls-mode", action="append", default=[])


    add_recorder_options(parser)
    args = parser.parse_args()
    if not args.address.startswith("127."):
        raise SystemExit("the relay listens on loopback addresses only")

    relay = Relay(args)
    relay.panel = FrontPanel(relay.device)
    server = Server((args.address, args.port), Handler)
    server.relay = relay
    server.dispatcher = Dispatcher(relay)
    install_scripted_replies(server.dispatcher, args)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    threading.Timer(args.lifetime, lambda: os._exit(2)).start()
    Output.say("port", server.server_address[1])
    if args.console_port is not None:
        console = Server((args.address, args.console_port), Handler)
        console.relay = relay
        console.dispatcher = ConsoleDispatcher(relay)
        threading.Thread(target=console.serve_forever, daemon=True).start()
        Output.say("console", console.server_address[1])
    if args.tls_port is not None:
        start_tls_listener(server, args)
    # Lines on standard input change the hostile modes while the relay runs.
    for line in sys.stdin:
        words = line.split()
        if words[:1] == ["hostile"] and len(words) == 2:
            relay.hostile.add(words[1])
        elif words == ["calm"]:
            relay.hostile.modes = []
        Output.say("note", *words)
    os._exit(0)


if __name__ == "__main__":
    main()
