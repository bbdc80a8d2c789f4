#!/usr/bin/env bash
# Builds the Debian packages vostrel and vostrel-data with dpkg-buildpackage from a copy of
# the source tree in OUT_DIR, so the tree itself stays clean; the packages, the .buildinfo and
# the .changes file land in OUT_DIR. DEB_BUILD_OPTIONS is passed through (nocheck, parallel=N).
# Usage: build-deb.sh OUT_DIR
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/.." && pwd)
out=${1:?Usage: build-deb.sh OUT_DIR}
mkdir -p "$out"
out=$(cd "$out" && pwd)
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
tree=$out/vostrel-$version
rm -rf "$tree"
mkdir -p "$tree"

# The files of the source: in a git tree the tracked ones and new ones not ignored, less any
# deleted but not yet committed; elsewhere everything but build directories.
if git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
  git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do
      if [ -e "$source_dir/$file" ] || [ -L "$source_dir/$file" ]; then printf '%s\0' "$file"; fi
    done | tar -C "$source_dir" --null -T - -cf - | tar -C "$tree" -xf -
else
  tar -C "$source_dir" --exclude='./build*' --exclude='./obj-*' -cf - . | tar -C "$tree" -xf -
fi

(cd "$tree" && dpkg-buildpackage -us -uc -b) >"$out/dpkg-buildpackage.log" 2>&1 || {
  tail -n 60 "$out/dpkg-buildpackage.log"
  echo "FEHLER: dpkg-buildpackage schlug fehl (ganzes Protokoll: $out/dpkg-buildpackage.log)" >&2
  exit 1
}
rm -rf "$tree"
ls "$out"/*.deb
