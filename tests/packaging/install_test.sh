#!/usr/bin/env bash
# Installs the build tree into a temporary prefix, checks the installed layout, validates
# the desktop entry and the AppStream metainfo, and starts the installed game on its own
# virtual X server: it must find its fonts, photographs and sounds through <bin>/../share.
# Usage: install_test.sh BUILD_DIR BINDIR SYSTEM_CJK_FONT(0|1)
set -euo pipefail

build=$1
bindir=$2
system_cjk=$3
id=org.example.PelvarosPuzzle
work=$(mktemp -d)
prefix=$work/root/usr
xvfb_pid=
game_pid=

cleanup() {
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FEHLER: $*" >&2
  exit 1
}

for tool in Xvfb xdotool xprop desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || fail "$tool fehlt (tools/install-deps.sh installiert es)"
done

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || {
  cat "$work/install.log"
  fail "cmake --install schlug fehl"
}

expected=(
  "$bindir/vostrel"
  share/vostrel/assets/levels/CREDITS
  share/vostrel/assets/audio/README
  share/vostrel/assets/audio/MUSIC
  share/applications/$id.desktop
  share/metainfo/$id.metainfo.xml
  share/icons/hicolor/scalable/apps/$id.svg
  share/man/man6/vostrel.6.gz
  share/man/de/man6/vostrel.6.gz
  share/doc/vostrel/copyright
  share/doc/vostrel/changelog.gz
  share/doc/vostrel/CREDITS
)
# Without the system's Noto Sans CJK the bundled subset goes along.
if [ "$system_cjk" = 0 ]; then
  expected+=(share/vostrel/assets/fonts/PelvaroPuzzleCJK.ttf share/vostrel/assets/fonts/NotoSansCJK-copyright)
fi
for n in $(seq 1 40); do
  expected+=(share/vostrel/assets/levels/level$n.jpg share/vostrel/assets/levels/level${n}_blur.jpg)
done
for name in click pickup drop snap success; do
  expected+=(share/vostrel/assets/audio/sfx_$name.ogg)
done
for track in awakening coherence through_space orbital_elevator nebula; do
  expected+=(share/vostrel/assets/audio/music_$track.ogg)
done
for f in "${expected[@]}"; do
  [ -s "$prefix/$f" ] || fail "$f fehlt nach der Installation"
done
[ -x "$prefix/$bindir/vostrel" ] || fail "$bindir/vostrel ist nicht ausführbar"
# The unmodified source photographs belong to the source package only.
[ ! -e "$prefix/share/vostrel/assets/levels/sources" ] ||
  fail "die Quellfotos in share/vostrel/assets/levels/sources wurden mitinstalliert"
# DejaVu comes from fonts-dejavu-core, never as a copy of its own.
if find "$prefix" -name 'DejaVu*.ttf' | grep -q .; then
  fail "DejaVu-Schriften mitinstalliert: $(find "$prefix" -name 'DejaVu*.ttf')"
fi
for page in man6/vostrel.6.gz de/man6/vostrel.6.gz; do
  gzip -t "$prefix/share/man/$page" || fail "$page ist kein gzip"
  zcat "$prefix/share/man/$page" | grep -q "\"Pelvaro's Puzzle [0-9]" || fail "$page trägt keine Version"
done

# Each PNG must really have the size of the folder it is installed in.
for size in 16 24 32 48 64 128 256 512; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -s "$png" ] || fail "Symbol ${size}x${size} fehlt"
  dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')
  [ "$dims" = "${size}x${size}" ] || fail "Symbol ${size}x${size} ist $dims groß"
done

desktop=$prefix/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate meldet Fehler"
appstreamcli validate --pedantic --no-net "$prefix/share/metainfo/$id.metainfo.xml" ||
  fail "appstreamcli meldet etwas"
# The tree check also ties the metainfo to the installed desktop entry and icons.
appstreamcli validate-tree --no-net "$work/root" || fail "appstreamcli validate-tree meldet Fehler"
grep -qx "Icon=$id" "$desktop" || fail "Icon= nennt nicht $id"
# Opened with a photo, the game offers it as a puzzle.
grep -qx "MimeType=image/jpeg;image/png;" "$desktop" || fail "MimeType= nennt nicht JPEG und PNG"
grep -qx "Exec=vostrel %f" "$desktop" || fail "Exec= nimmt keine Datei"
exec_cmd=$(sed -n 's/^Exec=//p' "$desktop")
[ -x "$prefix/$bindir/${exec_cmd%% *}" ] || fail "Exec=$exec_cmd ist nicht installiert"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")

# Xvfb chooses a free display itself and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb startete nicht: $(cat "$work/xvfb.log")"
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb meldete keine Anzeige"
display=:$(tr -d '\n' <"$work/display")

# Nothing may point the game at the source tree: no override, no package roots, and a
# working directory of its own.
# In a sanitizer build, the GL and X11 libraries that SDL unloads at exit leave a few
# allocations the leak checker can no longer attribute, so only leak checking is off.
asan_options=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0
mkdir -p "$work/home" "$work/data" "$work/cache" "$work/run"
(
  cd "$work/home"
  exec env -u VOSTREL_ASSET_DIR -u SNAP -u APPDIR -u VOSTREL_DEMO -u VOSTREL_DEMO_GROUP -u VOSTREL_STATS \
    DISPLAY="$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy VOSTREL_SCREEN=menu \
    HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" \
    XDG_RUNTIME_DIR="$work/run" LANGUAGE=en ASAN_OPTIONS="$asan_options" \
    "$prefix/$bindir/vostrel" >"$work/stdout" 2>"$work/stderr"
) &
game_pid=$!

window=
for _ in $(seq 300); do
  kill -0 "$game_pid" 2>/dev/null || break
  window=$(DISPLAY=$display xdotool search --name "Pelvaro's Puzzle" 2>/dev/null | head -n1) || true
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || {
  cat "$work/stderr" >&2
  fail "kein Fenster \"Pelvaro's Puzzle\""
}
# Let the menu run for a while: fonts, the photographs of the floating pieces and the
# sounds are all loaded by then.
sleep 3
kill -0 "$game_pid" 2>/dev/null || {
  cat "$work/stderr" >&2
  fail "das Spiel endete von selbst"
}
# SDL replaces its first window when it sets up an OpenGL renderer: ask again for the one
# that is drawn into now.
window=$(DISPLAY=$display xdotool search --name "Pelvaro's Puzzle" 2>/dev/null | tail -n1) || true
[ -n "$window" ] || fail "kein Fenster \"Pelvaro's Puzzle\" nach dem Start"
class=$(DISPLAY=$display xprop -id "$window" WM_CLASS)
[[ $class == *"\"$wm_class\""* ]] || fail "WM_CLASS $class passt nicht zu StartupWMClass=$wm_class"
# The window carries the 48-pixel icon: width and height lead the property's numbers.
icon=$(DISPLAY=$display xprop -id "$window" -notype 32c _NET_WM_ICON)
[[ $icon == "_NET_WM_ICON = 48, 48, "* ]] || fail "kein Fenstersymbol 48 × 48: ${icon:0:80}"

kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=

cat "$work/stderr" >&2
[ "$status" -eq 0 ] || fail "Exit-Status $status nach SIGTERM"
grep -q '^\[video\] ' "$work/stdout" || fail "keine [video]-Zeile"
for message in '[fonts]' '[image]' '[audio] Effekt fehlt'; do
  if grep -qF "$message" "$work/stderr"; then
    fail "Meldung \"$message\" vom installierten Spiel"
  fi
done
[ -s "$work/data/vostrel/settings.dat" ] || fail "settings.dat wurde nicht im Datenverzeichnis gespeichert"
echo "Installation, Validierung und Start aus $prefix in Ordnung"
