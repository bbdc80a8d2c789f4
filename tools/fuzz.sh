#!/bin/sh
# Builds the libFuzzer targets of tests/fuzz with clang and runs each for a bounded time.
# Usage: tools/fuzz.sh [seconds per target, default 60]
# Crashing inputs are kept in build-fuzz/artifacts/; the script then fails.
set -eu

seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
out="$root/build-fuzz"
mkdir -p "$out/artifacts"

cxx=${CXX_FUZZ:-clang++}
flags="-std=c++17 -g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined
  -fno-sanitize-recover=undefined -I$root"

# The fuzz build seals with a key of its own; it never reads the player's files.
fill() { printf '0x11'; i=1; while [ "$i" -lt "$1" ]; do printf ',0x11'; i=$((i + 1)); done; }
keydefs="-DVOSTREL_SEAL_SEEDS_BYTES=$(fill 32) -DVOSTREL_SEAL_LABEL_BYTES=$(fill 16)"

js_src="$root/js/json.cpp $root/js/number.cpp $root/js/parse.cpp $root/platform/fs.cpp
  $root/platform/durable_write.cpp $root/platform/read_bounded.cpp"
# The puzzle core without the piece outlines, which draw with cairo.
core_src=$(ls "$root"/core/*.cpp | grep -v piece_path)
store_src="$js_src $root/paths/paths.cpp $core_src $(ls "$root"/store/*.cpp)"
photo_src="$root/platform/exif_orientation.cpp $root/platform/jpeg_codec.cpp
  $root/platform/jpeg_layout.cpp $root/platform/decode_budget.cpp $root/platform/deep_png.cpp
  $root/platform/image_file.cpp $root/platform/read_bounded.cpp"

echo "building fuzz targets in $out"
# shellcheck disable=SC2086
$cxx $flags -o "$out/js_parse_fuzz" "$root/tests/fuzz/js_parse_fuzz.cpp" $js_src
# shellcheck disable=SC2086
$cxx $flags $keydefs -o "$out/store_load_fuzz" "$root/tests/fuzz/store_load_fuzz.cpp" \
  $store_src -lsodium
# shellcheck disable=SC2086
$cxx $flags -o "$out/photo_decode_fuzz" "$root/tests/fuzz/photo_decode_fuzz.cpp" $photo_src \
  $(pkg-config --cflags --libs cairo libjpeg stb zlib)

run() {
  name=$1
  corpus="$out/corpus-$name"
  mkdir -p "$corpus"
  echo "running $name for ${seconds}s"
  "$out/$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$out/artifacts/$name-" "$corpus" "$root/tests/fuzz/corpus/$2"
}

status=0
run js_parse_fuzz js || status=1
run store_load_fuzz store || status=1
run photo_decode_fuzz photo || status=1
if [ "$status" -ne 0 ]; then
  echo "fuzzing found a failure; inputs are in $out/artifacts" >&2
fi
exit "$status"
