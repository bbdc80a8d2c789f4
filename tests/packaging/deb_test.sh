#!/usr/bin/env bash
# Builds the Debian packages with dpkg-buildpackage (tools/build-deb.sh, without the
# package's own test run) and checks them: lintian --pedantic finds nothing on either package
# or the .changes file, the game is built with Debian's hardening flags, and the data lives in
# the architecture-independent vostrel-data alone.
# Usage: deb_test.sh SOURCE_DIR JOBS
set -euo pipefail

source_dir=$(cd "$1" && pwd)
jobs=$2
for tool in dpkg-buildpackage dh lintian readelf; do
  command -v "$tool" >/dev/null || {
    echo "$tool fehlt (tools/install-deps.sh installiert es)"
    exit 77
  }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FEHLER: $*" >&2
  exit 1
}

DEB_BUILD_OPTIONS="nocheck parallel=$jobs" bash "$source_dir/tools/build-deb.sh" "$work/out" >/dev/null
game=$(find "$work/out" -maxdepth 1 -name 'vostrel_*_*.deb' ! -name '*_all.deb' | head -n1)
data=$(find "$work/out" -maxdepth 1 -name 'vostrel-data_*_all.deb' | head -n1)
changes=$(find "$work/out" -maxdepth 1 -name 'vostrel_*.changes' | head -n1)
[ -n "$game" ] || fail "kein Paket vostrel gebaut"
[ -n "$data" ] || fail "kein Paket vostrel-data (Architecture: all) gebaut"
[ -n "$changes" ] || fail "keine .changes-Datei"

# Root is what CI runs as; lintian only warns about it on its own standard error. Info tags
# are advice, every other tag a finding.
report=$(lintian --pedantic --fail-on none "$game" "$data" "$changes" 2>/dev/null)
if [ -n "$report" ]; then
  echo "$report"
  fail "lintian meldet etwas zu den Paketen"
fi

mkdir "$work/game" "$work/data"
dpkg-deb -x "$game" "$work/game"
dpkg-deb -x "$data" "$work/data"
exe=$work/game/usr/games/vostrel
[ -x "$exe" ] || fail "usr/games/vostrel fehlt im Paket vostrel"
# Read whole first: grep -q ending a pipe early would fail it under pipefail.
dynamic=$(readelf -d "$exe")
header=$(readelf -h "$exe")
symbols=$(nm -D "$exe")
grep -q 'BIND_NOW' <<<"$dynamic" || fail "ohne bindnow gebunden"
grep -q 'DYN' <<<"$header" || fail "keine PIE-Datei"
grep -q '__[a-z_]*_chk@' <<<"$symbols" || fail "ohne _FORTIFY_SOURCE übersetzt"
[ ! -e "$work/game/usr/share/vostrel" ] || fail "usr/share/vostrel liegt im Paket vostrel"
[ -s "$work/data/usr/share/vostrel/assets/levels/level1.jpg" ] ||
  fail "die Fotos fehlen im Paket vostrel-data"
# The system's Noto Sans CJK replaces the bundled subset.
[ ! -e "$work/data/usr/share/vostrel/assets/fonts/PelvaroPuzzleCJK.ttf" ] ||
  fail "die CJK-Teilschrift liegt im Paket, statt fonts-noto-cjk zu nutzen"
depends=$(dpkg-deb -f "$game" Depends)
for needed in fonts-noto-cjk fonts-dejavu-core vostrel-data; do
  grep -q "$needed" <<<"$depends" || fail "Depends nennt $needed nicht: $depends"
done
twice=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/ .*//' | sort | uniq -d)
[ -z "$twice" ] || fail "Depends nennt mehrfach: $twice"
echo "Pakete gebaut und ohne Befund: $(basename "$game") $(basename "$data")"
