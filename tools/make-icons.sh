#!/usr/bin/env bash
# Renders the application icon's PNG sizes from its SVG drawing into packaging/icons/NxN/.
# Uses rsvg-convert (Debian package librsvg2-bin) when present, else ImageMagick.
# Rerun after changing the SVG and commit the PNGs.
set -euo pipefail
cd "$(dirname "$0")/.."

id=org.example.PelvarosPuzzle
svg=packaging/icons/$id.svg

for size in 16 24 32 48 64 128 256 512; do
  out=packaging/icons/${size}x${size}/$id.png
  mkdir -p "$(dirname "$out")"
  if command -v rsvg-convert >/dev/null; then
    rsvg-convert -w "$size" -h "$size" "$svg" -o "$out"
  else
    # The drawing is 128 units wide; 72 dpi times the scale renders it at the wanted size.
    convert -background none -density $((72 * size / 128)) "$svg" -resize "${size}x${size}" \
      "PNG32:$out"
  fi
  # Metadata such as the render time would make every run differ.
  convert "$out" -strip "PNG32:$out"
  echo "$out"
done
