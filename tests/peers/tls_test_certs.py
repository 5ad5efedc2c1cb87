#!/usr/bin/env python3
"""Makes the certificates of a TLS test in a folder of its own, with openssl.

    tls_test_certs.py FOLDER

FOLDER gets (PEM, keys unencrypted, so that Mbed TLS 2.28 reads them):
  ca.pem, ca.key                the test's authority
  relay.pem, relay.key          the relay, DNS name "Kestrion", signed by the authority
  wrong_name.pem/.key           DNS name "Elsewhere"
  expired.pem/.key              valid until yesterday
  future.pem/.key               valid from next year
  self_signed.pem/.key          "Kestrion", signed by itself
  other_ca.pem/.key             "Kestrion", signed by another authority (other_ca_root.pem)
  client_chain.pem, client.key  the client identity: its certificate followed by the authority's
Prints "ok" when done.
"""
import os
import subprocess
import sys


def openssl(*args, cwd):
    subprocess.run(["openssl", *args], cwd=cwd, check=True, capture_output=True)


def authority(folder, name, subject):
    openssl("req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout",
            name + ".key", "-out", name + ".pem", "-subj", "/CN=" + subject, "-days", "30",
            "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign",
            cwd=folder)


def leaf(folder, name, subject, dns, ca, start=None, end=None, days=30):
    openssl("req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout", name + ".key",
            "-out", name + ".csr", "-subj", "/CN=" + subject, cwd=folder)
    ext = os.path.join(folder, name + ".ext")
    with open(ext, "w") as f:
        f.write("basicConstraints=CA:FALSE\n")
        if dns:
            f.write("subjectAltName=DNS:%s\n" % dns)
    config = os.path.join(folder, "ca.cnf")
    database = os.path.join(folder, "index.txt")
    with open(config, "w") as f:
        f.write("[ca]\ndefault_ca=test\n[test]\ndatabase=%s\nnew_certs_dir=%s\nserial=%s\n"
                "default_md=sha256\npolicy=any\nunique_subject=no\ncopy_extensions=none\n[any]\ncommonName=supplied\n"
                % (database, folder, os.path.join(folder, "serial")))
    if not os.path.exists(database):
        open(database, "w").close()
        with open(os.path.join(folder, "serial"), "w") as f:
            f.write("1000\n")
    args = ["ca", "-batch", "-config", config, "-cert", ca + ".pem", "-keyfile", ca + ".key", "-in", name + ".csr",
            "-out", name + ".pem", "-extfile", ext, "-notext"]
    if ca == name:
        args = ["x509", "-req", "-in", name + ".csr", "-signkey", name + ".key", "-out", name + ".pem", "-days", "30"]
    elif start or end:
        args += ["-startdate", start or "20200101000000Z", "-enddate", end or "20300101000000Z"]
    else:
        args += ["-days", str(days)]
    openssl(*args, cwd=folder)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    authority(folder, "ca", "Kestrion Test Authority")
    authority(folder, "other_ca_root", "Another Authority")
    leaf(folder, "relay", "Kestrion", "Kestrion", "ca")
    leaf(folder, "wrong_name", "Elsewhere", "Elsewhere", "ca")
    leaf(folder, "expired", "Kestrion", "Kestrion", "ca", start="20200101000000Z", end="20210101000000Z")
    leaf(folder, "future", "Kestrion", "Kestrion", "ca", start="20990101000000Z", end="20991231000000Z")
    leaf(folder, "self_signed", "Kestrion", "Kestrion", "self_signed")
    leaf(folder, "other_ca", "Kestrion", "Kestrion", "other_ca_root")
    leaf(folder, "client", "Quarrow Client", None, "ca")
    with open(os.path.join(folder, "client_chain.pem"), "w") as out:
        out.write(open(os.path.join(folder, "client.pem")).read())
        out.write(open(os.path.join(folder, "ca.pem")).read())
    for name in os.listdir(folder):
        if name.endswith(".key"):
            os.chmod(os.path.join(folder, name), 0o600)
    print("ok", flush=True)


if __name__ == "__main__":
    main()
