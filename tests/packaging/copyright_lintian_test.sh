#!/usr/bin/env bash
# Puts packaging/copyright as debian/copyright into a throwaway source package of the source
# tree and runs lintian on it: no tag about the copyright file may remain (file patterns
# that match nothing, licences without a paragraph, paragraphs no file uses...).
# Usage: copyright_lintian_test.sh SOURCE_DIR
set -euo pipefail

source_dir=$(cd "$1" && pwd)
for tool in lintian dpkg-source git; do
  command -v "$tool" >/dev/null || {
    echo "$tool fehlt (tools/install-deps.sh installiert es)"
    exit 77
  }
done
git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1 || {
  echo "kein git-Baum: die Dateien der Quelle sind nicht zu ermitteln"
  exit 77
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The files a source package would hold: the tracked ones and new ones not ignored, less
# any deleted but not yet committed.
tree=$work/vostrel-0
mkdir -p "$tree"
git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do
    if [ -e "$source_dir/$file" ]; then printf '%s\0' "$file"; fi
  done | tar -C "$source_dir" --null -T - -cf - | tar -C "$tree" -xf -
# Only the copyright file of the tree's own debian/ is under test here.
rm -rf "$tree/debian"
mkdir -p "$tree/debian/source"

cp "$source_dir/packaging/copyright" "$tree/debian/copyright"
echo "3.0 (native)" >"$tree/debian/source/format"
cat >"$tree/debian/control" <<'CONTROL'
Source: vostrel
Section: games
Priority: optional
Maintainer: The Pelvaro's Puzzle developers <hello@example.org>
Build-Depends: debhelper-compat (= 13)
Standards-Version: 4.6.2
Rules-Requires-Root: no

Package: vostrel
Architecture: any
Depends: ${shlibs:Depends}, ${misc:Depends}
Description: jigsaw puzzle game with forty photographs
 A throwaway package for checking the copyright file.
CONTROL
cat >"$tree/debian/changelog" <<'CHANGELOG'
vostrel (0) unstable; urgency=medium

  * Throwaway source package for checking the copyright file.

 -- The Pelvaro's Puzzle developers <hello@example.org>  Thu, 01 Jan 2026 00:00:00 +0000
CHANGELOG
printf '#!/usr/bin/make -f\n%%:\n\tdh $@\n' >"$tree/debian/rules"
chmod +x "$tree/debian/rules"

(cd "$work" && dpkg-source -Zgzip -z1 -b vostrel-0 >"$work/dpkg-source.log" 2>&1) || {
  cat "$work/dpkg-source.log"
  echo "FEHLER: dpkg-source schlug fehl" >&2
  exit 1
}
# Root is what CI runs as; lintian only warns about it on its own standard error.
report=$(lintian --fail-on none --display-info --pedantic "$work/vostrel_0.dsc" 2>/dev/null)
copyright_tags=$(grep -E 'copyright|licen[cs]e|dep5|file-pattern|wildcard' <<<"$report" || true)
if [ -n "$copyright_tags" ]; then
  echo "$copyright_tags"
  echo "FEHLER: lintian meldet etwas zu packaging/copyright" >&2
  exit 1
fi
echo "lintian ohne Befund zu packaging/copyright"
