"""The AppStream metainfo: appstreamcli validate --pedantic --no-net reports nothing, and
what newer validators than Debian 12's ask for is there: a developer with an id, summaries of
at most 35 characters and branding colours for light and dark schemes.
Usage: metainfo_test.py METAINFO"""
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

# Debian 12's appstreamcli (0.16) predates AppStream 1.0: it knows no <developer> yet, and it
# asks for a lower-case component id, which would rename the desktop entry, the icons and the
# Wayland app id that desktops have already recorded.
TOLERATED = {"unknown-tag developer", "cid-contains-uppercase-letter"}
XML_LANG = "{http://www.w3.org/XML/1998/namespace}lang"


def main():
    path = sys.argv[1]
    problems = []
    if shutil.which("appstreamcli"):
        run = subprocess.run(["appstreamcli", "validate", "--pedantic", "--no-net", path],
                             capture_output=True, text=True)
        for line in run.stdout.splitlines():
            m = re.match(r"^[EWIP]: [^:]+:(?:\d+:)? (\S+)(?: (\S+))?", line)
            if not m:
                continue
            tag, detail = m.group(1), m.group(2) or ""
            if tag not in TOLERATED and f"{tag} {detail}" not in TOLERATED:
                problems.append(line)
    root = ET.parse(path).getroot()
    developer = root.find("developer")
    if developer is None or not developer.get("id") or developer.find("name") is None:
        problems.append("kein <developer id=…> mit <name>")
    for summary in root.findall("summary"):
        lang = summary.get(XML_LANG, "C")
        if len(summary.text) > 35:
            problems.append(f"Zusammenfassung ({lang}) länger als 35 Zeichen: {summary.text}")
    schemes = {c.get("scheme_preference") for c in root.findall("branding/color[@type='primary']")}
    if schemes != {"light", "dark"}:
        problems.append(f"Markenfarben für hell und dunkel fehlen: {sorted(filter(None, schemes))}")
    for p in problems:
        print("FEHLER:", p, file=sys.stderr)
    if problems:
        sys.exit(1)
    print("metainfo ohne Befund:", path)


main()
