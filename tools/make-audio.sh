#!/usr/bin/env bash
# Synthesises the game's five sound effects with sox, fetches its music tracks from Debian's
# archive, brings them to one loudness and encodes everything as Ogg Vorbis into
# assets/audio/, writing the music's credits to assets/audio/MUSIC. The effects are generated
# here from oscillators, plucked strings and noise; the music's source files are checked
# against their hashes, titles and licence before use.
#
# Needs (only for this script, not for building the game): sox, oggenc and ffmpeg, and
# apt-get with Debian 12's archive in its sources.
#   apt-get install sox libsox-fmt-all vorbis-tools ffmpeg
set -euo pipefail

for tool in sox oggenc vorbiscomment ffmpeg ffprobe apt-get dpkg; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "make-audio: '$tool' is missing; install it with:" >&2
        echo "  apt-get install sox libsox-fmt-all vorbis-tools ffmpeg" >&2
        exit 1
    fi
done

cd "$(dirname "$0")/.."
out=assets/audio
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rate=44100

# -R keeps sox's noise generators and dither repeatable, so reruns give the same files.
sx() { sox -R -V2 "$@"; }

# Runs sox and fails when it reports clipped samples: every stage must stay in range.
sx_checked() {
    local log="$work/sox.log"
    if ! sx "$@" 2>"$log"; then
        cat "$log" >&2
        exit 1
    fi
    if grep -qi clip "$log"; then
        echo "make-audio: clipping in: sox $*" >&2
        cat "$log" >&2
        exit 1
    fi
}

# Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
hz() { awk -v m="$1" 'BEGIN { printf "%.3f", 440 * 2 ^ ((m - 69) / 12) }'; }

# A sox pipe input producing one mono voice:
#   voice START SECONDS VOLUME WAVEFORM FREQUENCY effects...
# The volume comes first so that filters never work near full scale; the voice is delayed
# by START seconds so several can be mixed on a common time line.
voice() {
    local start=$1 len=$2 vol=$3 wave=$4 freq=$5
    shift 5
    printf '|sox -R -n -r %s -c 1 -p synth %s %s %s vol %s %s pad %s 0' \
        "$rate" "$len" "$wave" "$freq" "$vol" "$*" "$start"
}

# Mixes pipe inputs at unit gain each: `mix OUT CHANNELS input... [-- effects...]`.
mix() {
    local dst=$1 chans=$2
    shift 2
    local args=() fx=()
    while [ $# -gt 0 ]; do
        if [ "$1" = "--" ]; then
            shift
            fx=("$@")
            break
        fi
        args+=(-v 1 "$1")
        shift
    done
    if [ ${#args[@]} -eq 2 ]; then
        sx_checked "${args[1]}" -c "$chans" -b 24 "$dst" "${fx[@]}"
    else
        sx_checked -m "${args[@]}" -c "$chans" -b 24 "$dst" "${fx[@]}"
    fi
}

# Encodes a WAV file as Ogg Vorbis with a fixed stream serial, so reruns are identical.
encode() {
    local src=$1 dst=$2 title=$3
    sx "$src" -b 16 -t wav - |
        oggenc -Q -q 5 -s 1 -t "$title" -a "Pelvaro's Puzzle" -c "LICENSE=CC0-1.0" \
            -c "COMMENT=Synthesised by tools/make-audio.sh" -o "$dst" -
}

# ---- Effects ---------------------------------------------------------------------------

# Click: a short, rounded tick, kept quiet because it sounds on every button.
mix "$work/click.wav" 1 \
    "$(voice 0 0.045 0.5 sine 1750 fade q 0.0015 0.045 0.042)" \
    "$(voice 0 0.045 0.25 sine 3500 fade q 0.001 0.02 0.018)" \
    "$(voice 0 0.012 0.12 whitenoise 0 highpass 2500 fade 0 0.012 0.011)" \
    -- highpass 300 pad 0 0.01 gain -n -14

# Pick-up: a light upward blip.
mix "$work/pickup.wav" 1 \
    "$(voice 0 0.14 0.5 sine 480:920 fade q 0.008 0.14 0.1)" \
    "$(voice 0 0.14 0.15 sine 960:1840 fade q 0.008 0.1 0.08)" \
    -- pad 0 0.02 gain -n -10

# Drop: a soft downward thud, as of a piece laid on cloth.
mix "$work/drop.wav" 1 \
    "$(voice 0 0.2 0.5 sine 330:130 fade q 0.004 0.2 0.18)" \
    "$(voice 0 0.08 0.3 brownnoise 0 lowpass 700 fade 0 0.08 0.075)" \
    -- pad 0 0.02 gain -n -8

# Snap: a crisp transient, a wooden knock and two bright plucked partials.
mix "$work/snap.wav" 1 \
    "$(voice 0 0.014 0.35 whitenoise 0 highpass 2200 fade 0 0.014 0.013)" \
    "$(voice 0 0.07 0.45 sine 240:150 fade q 0.002 0.07 0.065)" \
    "$(voice 0.004 0.32 0.35 pluck "$(hz 88)" fade 0 0.32 0.28)" \
    "$(voice 0.022 0.3 0.25 pluck "$(hz 95)" fade 0 0.3 0.26)" \
    -- highpass 90 reverb 15 50 20 100 0 0 pad 0 0.05 gain -n -5

# Success: a rising C major arpeggio that opens into a ringing chord.
success=()
i=0
for m in 72 76 79 84; do
    success+=("$(voice "0.$((i * 11))" 0.9 0.22 pluck "$(hz "$m")" fade 0 0.9 0.7)")
    i=$((i + 1))
done
for m in 72 76 79 84 88; do
    success+=("$(voice 0.44 1.7 0.09 sine "$(hz "$m")" fade q 0.01 1.7 1.5)")
    success+=("$(voice 0.44 1.2 0.05 pluck "$(hz "$m")" fade 0 1.2 1.0)")
done
mix "$work/success.wav" 1 "${success[@]}" \
    -- channels 2 reverb 40 50 70 100 10 0 pad 0 0.4 fade 0 2.54 0.6 gain -n -4

# ---- Music -----------------------------------------------------------------------------
# Recorded tracks from Debian's singularity-music, whose copyright file names Max McCracken
# (Maxstack in the files' tags) as their author under CC BY-SA 3.0. Each line:
#   output file | source file in the package | SHA-256 of the source | title
music_package=singularity-music
music_version=007-2
music_dir=usr/share/games/singularity/music
music_author="Max McCracken (Maxstack)"
music_copyright="2007-2008, 2012 Max McCracken"
music_licence="CC-BY-SA-3.0"
music_tracks=(
    "music_awakening.ogg|Awakening.ogg|72efe1d6386ed801213d8d45ac41e827377c204f643afa8ed5f89dc607894b37|Awakening"
    "music_coherence.ogg|Coherence.ogg|5925a44f79ad86ab99dcdf9717b8716231f5d9d27acbc0fdb641e3024f50c4f0|Coherence"
    "music_through_space.ogg|Through Space.ogg|f36af41a77f2dc780ae78b94d7b15491854b3deb38aadf392fff4c445d96b3d7|Through Space"
    "music_orbital_elevator.ogg|Orbital Elevator.ogg|0d5280307ff73d1dbb7eebbc1cf1c8cd7ccfb0659786cd5aa3428b9ff08c9b50|Orbital Elevator"
    "music_nebula.ogg|Nebula.ogg|b1afc8fe6a1025ffce4fd308b99e6c8cfa834fcfb74a72679afdda150959edfb|Nebula"
)
# Every track is brought to this integrated loudness (EBU R 128), so none jumps out.
music_lufs=-18
music_true_peak=-1.5

(cd "$work" && apt-get download "$music_package=$music_version" >/dev/null)
dpkg -x "$work/${music_package}_${music_version}_all.deb" "$work/pkg"
copyright="$work/pkg/usr/share/doc/$music_package/copyright"
grep -q "Copyright (C) ${music_copyright/, /,} *\$" "$copyright" || { echo "make-audio: $music_package names another author" >&2; exit 1; }
grep -q "Attribution-ShareAlike 3.0" "$copyright" || { echo "make-audio: $music_package is not CC BY-SA 3.0" >&2; exit 1; }

# Integrated loudness in LUFS of a decoded file.
loudness() {
    ffmpeg -nostats -hide_banner -i "$1" -af ebur128 -f null - 2>&1 |
        awk '/Summary:/ { s = 1 } s && $1 == "I:" { print $2; exit }'
}

credits="$out/MUSIC"
{
    echo "Music of Pelvaro's Puzzle, made by tools/make-audio.sh; edit that, not this file."
    echo "Each track is made from its source file in the package named: decoded, brought to $music_lufs LUFS"
    echo "integrated loudness (ffmpeg loudnorm, linear gain) and encoded again as Ogg Vorbis."
    echo
} >"$credits"
for track in "${music_tracks[@]}"; do
    IFS='|' read -r file src sum title <<<"$track"
    path="$work/pkg/$music_dir/$src"
    echo "$sum  $path" | sha256sum -c --quiet - || { echo "make-audio: $src differs from its hash" >&2; exit 1; }
    tags=$(vorbiscomment -l "$path")
    grep -qx "TITLE=$title" <<<"$tags" || { echo "make-audio: $src is not titled $title" >&2; exit 1; }
    grep -qx "LICENSE=http://creativecommons.org/licenses/by-sa/3.0/" <<<"$tags" ||
        { echo "make-audio: $src carries another licence" >&2; exit 1; }
    # Two passes: the first measures, the second applies one gain to the whole track.
    measured=$(ffmpeg -nostats -hide_banner -i "$path" \
        -af "loudnorm=I=$music_lufs:TP=$music_true_peak:LRA=20:print_format=json" -f null - 2>&1 |
        sed -n '/^{/,/^}/p')
    value() { sed -n "s/.*\"$1\" : \"\([^\"]*\)\".*/\1/p" <<<"$measured"; }
    ffmpeg -nostats -hide_banner -loglevel error -i "$path" -af \
        "loudnorm=I=$music_lufs:TP=$music_true_peak:LRA=20:linear=true:measured_I=$(value input_i):measured_TP=$(value input_tp):measured_LRA=$(value input_lra):measured_thresh=$(value input_thresh):offset=$(value target_offset),aresample=44100,aformat=sample_fmts=s16:channel_layouts=stereo" \
        -map_metadata -1 -fflags +bitexact -c:a pcm_s16le -y "$work/track.wav"
    oggenc -Q -q 2 -s 1 -t "$title" -a "$music_author" -c "LICENSE=$music_licence" \
        -c "COMMENT=From $music_package $music_version ($src), loudness-normalised by tools/make-audio.sh" \
        -o "$out/$file" "$work/track.wav"
    lufs=$(loudness "$out/$file")
    seconds=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$out/$file")
    awk -v f="$file" -v l="$lufs" -v t="$music_lufs" 'BEGIN {
        if (l < t - 1 || l > t + 1) { print "make-audio: " f " at " l " LUFS" > "/dev/stderr"; exit 1 }
    }'
    printf '%s\n  title:      %s\n  author:     %s\n  copyright:  %s\n  licence-id: %s\n  package:    %s %s (Debian main)\n  source:     /%s/%s\n  seconds:    %.0f\n  loudness:   %s LUFS\n\n' \
        "$file" "$title" "$music_author" "$music_copyright" "$music_licence" "$music_package" "$music_version" \
        "$music_dir" "$src" "$seconds" "$lufs" >>"$credits"
done
sed -i '$d' "$credits"

encode "$work/click.wav" "$out/sfx_click.ogg" "Click"
encode "$work/pickup.wav" "$out/sfx_pickup.ogg" "Pick-up"
encode "$work/drop.wav" "$out/sfx_drop.ogg" "Drop"
encode "$work/snap.wav" "$out/sfx_snap.ogg" "Snap"
encode "$work/success.wav" "$out/sfx_success.ogg" "Success"

# ---- Measurements ----------------------------------------------------------------------
# Decoded peaks must stay below full scale.
stat_of() { sox "$@" -n stat 2>&1; }
field() { awk -F: -v k="$1" '$1 ~ k { gsub(/ /, "", $2); print $2 }'; }
printf '%-26s %8s %9s %9s\n' file seconds peak rms
for f in "$out"/*.ogg; do
    s=$(stat_of "$f")
    peak=$(field "Maximum amplitude" <<<"$s")
    minv=$(field "Minimum amplitude" <<<"$s")
    rms=$(field "RMS     amplitude" <<<"$s")
    len=$(field "Length" <<<"$s")
    awk -v f="$(basename "$f")" -v l="$len" -v a="$peak" -v b="$minv" -v r="$rms" 'BEGIN {
        p = (a > -b) ? a : -b
        printf "%-26s %8.3f %7.1fdB %7.1fdB\n", f, l, 20 * log(p) / log(10), 20 * log(r) / log(10)
        if (p >= 0.999) { print "make-audio: " f " clips" > "/dev/stderr"; exit 1 }
    }'
done
