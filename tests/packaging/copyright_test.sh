#!/usr/bin/env bash
# The committed packaging/copyright must be exactly what tools/make-copyright.py makes from
# the committed assets/levels/CREDITS, so the two never disagree.
# Usage: copyright_test.sh SOURCE_DIR
set -euo pipefail

source_dir=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$source_dir/tools/make-copyright.py" "$source_dir/assets/levels/CREDITS" >"$work/copyright"
if ! diff -u "$source_dir/packaging/copyright" "$work/copyright"; then
  echo "FEHLER: packaging/copyright weicht von tools/make-copyright.py ab (neu erzeugen mit" \
    "tools/make-copyright.py >packaging/copyright)" >&2
  exit 1
fi
echo "packaging/copyright entspricht assets/levels/CREDITS"
