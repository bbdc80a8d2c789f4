#!/usr/bin/env bash
# Synthesises the game's five sound effects and its background music with sox and encodes
# them as Ogg Vorbis into assets/audio/. Every sound is generated here from oscillators,
# plucked strings and noise; no recorded or third-party material goes in.
#
# Needs (only for this script, not for building the game): sox and oggenc.
#   apt-get install sox libsox-fmt-all vorbis-tools
set -euo pipefail

for tool in sox oggenc; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "make-audio: '$tool' is missing; install it with:" >&2
        echo "  apt-get install sox libsox-fmt-all vorbis-tools" >&2
        exit 1
    fi
done

cd "$(dirname "$0")/.."
out=assets/audio
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

rate=44100
music_title="Quiet Table"
music_seconds=64 # 16 bars at 60 beats per minute; a whole number of samples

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
# Eight chords of two bars each (4 s per bar). Each line: bass note, then four pad voices,
# all as MIDI note numbers. The last chord (C7sus4) leads back into the first.
chords=(
    "41 53 57 60 64" # Fmaj7
    "38 53 57 60 64" # Dm9
    "46 50 53 57 60" # Bbmaj9
    "36 52 55 60 62" # Cadd9
    "45 52 55 60 64" # Am7
    "38 53 57 60 62" # Dm7
    "43 53 58 62 67" # Gm7
    "36 53 55 58 60" # C7sus4
)
# Arpeggio over two bars in eighth notes: index into the pad voices (an octave up), or -.
arp=(0 2 3 2 1 2 3 2 0 2 3 2 1 - 3 -)
# A sparse melody over chords 2, 5-8: "chord beat midi seconds".
melody=(
    "1 4 69 3"
    "4 0 76 3" "4 3 74 1" "4 4 72 4"
    "5 0 69 2" "5 2 72 2" "5 4 74 4"
    "6 0 74 3" "6 3 70 1" "6 4 69 2" "6 6 67 2"
    "7 0 67 6"
)

segment=0
for chord in "${chords[@]}"; do
    read -r bass p0 p1 p2 p3 <<<"$chord"
    pads=("$p0" "$p1" "$p2" "$p3")
    parts=()
    # Bass: a round low sine on each bar's downbeat.
    for bar in 0 4; do
        parts+=("$(voice "$bar" 4.5 0.3 sine "$(hz "$bass")" fade q 0.08 4.5 3)")
    done
    # Pad: two slightly detuned soft triangles per voice, swelling in and fading out.
    for p in "${pads[@]}"; do
        f=$(hz "$p")
        parts+=("$(voice 0 10 0.05 triangle "$f" lowpass 900 fade h 2.5 10 4)")
        parts+=("$(voice 0 10 0.05 triangle "$(awk -v f="$f" 'BEGIN{printf "%.3f", f*1.003}')" \
            lowpass 900 fade h 2.5 10 4)")
    done
    # Arpeggio: quiet plucked notes an octave above the pad.
    step=0
    for a in "${arp[@]}"; do
        if [ "$a" != "-" ]; then
            t=$(awk -v s="$step" 'BEGIN{printf "%.2f", s*0.5}')
            parts+=("$(voice "$t" 2.5 0.12 pluck "$(hz $((pads[a] + 12)))" lowpass 3000 fade 0 2.5 2)")
        fi
        step=$((step + 1))
    done
    # Melody: a bell-like sine with a faint pluck for its attack.
    for note in "${melody[@]}"; do
        read -r c beat m len <<<"$note"
        [ "$c" = "$segment" ] || continue
        parts+=("$(voice "$beat" "$((len + 2))" 0.1 sine "$(hz "$m")" fade q 0.03 "$((len + 2))" 2.5)")
        parts+=("$(voice "$beat" 1.5 0.06 pluck "$(hz "$m")" lowpass 3500 fade 0 1.5 1.2)")
    done
    mix "$work/seg$segment.wav" 1 "${parts[@]}" -- pad $((segment * 8)) 0
    segment=$((segment + 1))
done

segs=()
for s in $(seq 0 $((segment - 1))); do segs+=("$work/seg$s.wav"); done
# The chord loop ends where it began; reverb is added with room for its tail.
mix "$work/pass.wav" 2 "${segs[@]}" -- pad 0 6 reverb 50 50 90 100 20 0 highpass 35

# Folding the tail that rings past the end back onto the start makes the track exactly
# periodic: the first seconds already carry the echoes of the last chord, so the loop point
# is seamless.
sx_checked "$work/pass.wav" "$work/head.wav" trim 0 "$music_seconds"
sx_checked "$work/pass.wav" "$work/tail.wav" trim "$music_seconds"
sx_checked -m -v 1 "$work/head.wav" -v 1 "$work/tail.wav" -b 24 "$work/loop.wav"
sx_checked "$work/loop.wav" "$work/music.wav" gain -n -4

encode "$work/click.wav" "$out/sfx_click.ogg" "Click"
encode "$work/pickup.wav" "$out/sfx_pickup.ogg" "Pick-up"
encode "$work/drop.wav" "$out/sfx_drop.ogg" "Drop"
encode "$work/snap.wav" "$out/sfx_snap.ogg" "Snap"
encode "$work/success.wav" "$out/sfx_success.ogg" "Success"
encode "$work/music.wav" "$out/bgm_calm.ogg" "$music_title"

# ---- Measurements ----------------------------------------------------------------------
# Decoded peaks must stay below full scale, and the loop's join (its last and first 20 ms
# played back to back) must not jump more than the track does anywhere else.
stat_of() { sox "$@" -n stat 2>&1; }
field() { awk -F: -v k="$1" '$1 ~ k { gsub(/ /, "", $2); print $2 }'; }
printf '%-16s %8s %9s %9s\n' file seconds peak rms
for f in "$out"/*.ogg; do
    s=$(stat_of "$f")
    peak=$(field "Maximum amplitude" <<<"$s")
    minv=$(field "Minimum amplitude" <<<"$s")
    rms=$(field "RMS     amplitude" <<<"$s")
    len=$(field "Length" <<<"$s")
    awk -v f="$(basename "$f")" -v l="$len" -v a="$peak" -v b="$minv" -v r="$rms" 'BEGIN {
        p = (a > -b) ? a : -b
        printf "%-16s %8.3f %7.1fdB %7.1fdB\n", f, l, 20 * log(p) / log(10), 20 * log(r) / log(10)
        if (p >= 0.999) { print "make-audio: " f " clips" > "/dev/stderr"; exit 1 }
    }'
done

music="$out/bgm_calm.ogg"
len=$(field "Length" <<<"$(stat_of "$music")")
sx "$music" "$work/end.wav" trim "$(awk -v l="$len" 'BEGIN{printf "%.6f", l - 0.02}')"
sx "$music" "$work/start.wav" trim 0 0.02
sx "$work/end.wav" "$work/start.wav" "$work/join.wav"
join_delta=$(field "Maximum delta" <<<"$(stat_of "$work/join.wav")")
body_delta=$(field "Maximum delta" <<<"$(stat_of "$music")")
awk -v j="$join_delta" -v b="$body_delta" -v l="$len" 'BEGIN {
    printf "loop join: largest step %.4f (track: %.4f), length %.2f s\n", j, b, l
    if (l < 60) { print "make-audio: music shorter than a minute" > "/dev/stderr"; exit 1 }
    if (j > b) { print "make-audio: audible seam at the loop point" > "/dev/stderr"; exit 1 }
}'
