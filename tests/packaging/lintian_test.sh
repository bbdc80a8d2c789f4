#!/usr/bin/env bash
# Builds the Debian package from the build tree into a temporary directory and runs lintian
# on it: no error and no warning may remain.
# Usage: lintian_test.sh BUILD_DIR
set -euo pipefail

build=$(cd "$1" && pwd)
command -v lintian >/dev/null || {
  echo "lintian fehlt (tools/install-deps.sh installiert es)"
  exit 77
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || {
  cat "$work/cpack.log"
  echo "FEHLER: cpack schlug fehl" >&2
  exit 1
}
deb=$(find "$work" -maxdepth 1 -name 'vostrel_*.deb' | head -n1)
[ -n "$deb" ] || { echo "FEHLER: kein Paket gebaut" >&2; exit 1; }

# Root is what CI runs as; lintian only warns about it on its own standard error.
report=$(lintian --fail-on none "$deb" 2>/dev/null)
if [ -n "$report" ]; then
  echo "$report"
  echo "FEHLER: lintian meldet etwas zu $(basename "$deb")" >&2
  exit 1
fi
echo "lintian ohne Befund: $(basename "$deb")"
