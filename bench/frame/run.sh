#!/usr/bin/env bash
# Frame benchmark: runs the game unpaced on a virtual X server at four window sizes, on the
# menu, the level select, the photo picker scrolling through a folder of 2,000 photos whose
# thumbnails are all still to be made, and the playing screen with 110 pieces (three layouts,
# zoom 1 and 4, a piece being dragged; group-drag: a group of 20 joined pieces dragged on the
# scattered table) and with 1,014 (scatter-1000, scrolltray-1000: 26 x 39, a piece dragged;
# group-1000: a group of 100 joined pieces dragged),
# next to the floor program that only uploads and presents a full-window texture, which runs
# right before each scene. Prints one table of medians and ratios to the floor (the floor
# row: the median of its runs), then the start-up comparison.
#   bench/frame/run.sh [BUILD_DIR]        (default: build)
# Environment: BENCH_SECONDS (measured seconds per scene, default 5), BENCH_SIZES (default
# "1280x800 1920x1080 2560x1440 3840x2160"), BENCH_SCENES (default all), BENCH_ROUNDS (runs
# of every scene, each with a floor run of its own, default 1; the table shows the medians),
# BENCH_STARTS (start-up runs per program, default 7), BENCH_STILL (screens measured standing
# still, paced by the display as a player sees them, in percent of a core at BENCH_STILL_SIZE,
# default 1920x1080; "none" skips them).
set -euo pipefail

repo="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(realpath -m "${1:-$repo/build}")"
seconds="${BENCH_SECONDS:-5}"
sizes="${BENCH_SIZES:-1280x800 1920x1080 2560x1440 3840x2160}"
scenes="${BENCH_SCENES:-menu levels picker scatter-z1 scatter-z4 tray-z1 tray-z4 scrolltray-z1 scrolltray-z4 group-drag scatter-1000 scrolltray-1000 group-1000}"
rounds="${BENCH_ROUNDS:-1}"
still_screens="${BENCH_STILL:-menu levels playing gallery settings about licenses}"
still_size="${BENCH_STILL_SIZE:-1920x1080}"
starts="${BENCH_STARTS:-7}"
warmup=2 # stats lines dropped at the start of every run

for tool in Xvfb xdotool cmake awk; do
    command -v "$tool" >/dev/null || { echo "$tool fehlt" >&2; exit 1; }
done

if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S "$repo" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target vostrel bench_floor bench_first_frame \
    bench_scene_settings bench_piece_spot bench_picker_photos >/dev/null
game="$build/bin/vostrel"
floor="$build/bin/bench_floor"
probe="$build/lib/bench_first_frame.so"

work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
mover_pid=""
cleanup() {
    [[ -n "$mover_pid" ]] && kill "$mover_pid" 2>/dev/null || true
    [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A display of our own, as large as the largest window; Xvfb picks a free number.
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 3840x2160x24 -nolisten tcp 3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 10 display_no <"$work/displayfd" || { echo "Xvfb startet nicht" >&2; exit 1; }
export DISPLAY=":$display_no"
# Unpaced, and drawing every turn even where nothing changes, so that a frame's cost is measured.
export SDL_RENDER_VSYNC=0 VOSTREL_EVERY_FRAME=1 SDL_AUDIODRIVER=dummy LANGUAGE=en
unset VOSTREL_DEMO VOSTREL_DEMO_GROUP VOSTREL_DEMO_GRID VOSTREL_SCREEN

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Median of column $1 of the rounds file, or with "max" as $2 its largest value.
column_median() {
    if [[ "${2:-}" == max ]]; then awk -v k="$1" '{ print $k }' "$work/rounds" | sort -g | tail -n 1
    else awk -v k="$1" '{ print $k }' "$work/rounds" | median; fi
}

# Per-second figures of the stats lines after the warm-up: "fps cpu draws misses".
stats_rows() {
    grep '^\[stats\] ' "$1" | tail -n +"$((warmup + 1))" | awk '{
        misses = "nan"
        for (i = 13; i < NF; i++) if ($i == "Cache-Fehlgriffe") misses = $(i + 1)
        sub("/s", "", misses)
        print $2, $5, $10, misses }'
}

# Settings of a fresh data directory for each layout; every run starts from a copy.
for layout in 0 1 2; do
    XDG_DATA_HOME="$work/template-$layout" "$build/bin/bench_scene_settings" "$layout"
done

# The picker's pictures folder, in a home directory of its own.
picker_home="$work/home-picker"
if [[ " $scenes " == *" picker "* ]]; then
    "$build/bin/bench_picker_photos" "$picker_home/Pictures" 2000
fi

# Runs one program for the measured seconds; $1 log file, $2 action (a function name or
# "none"), the rest the command. Leaves the peak resident size in MB in $peak_mb.
measure() {
    local log="$1" action="$2"
    shift 2
    "$@" >/dev/null 2>"$log" &
    app_pid=$!
    local wid
    wid="$(timeout 20 xdotool search --sync --onlyvisible --pid "$app_pid" 2>/dev/null | head -n 1)"
    if [[ -z "$wid" ]]; then
        echo "kein Fenster: $*" >&2
        kill "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
        app_pid=""
        peak_mb="nan"
        return
    fi
    sleep 1
    # A big puzzle's pieces are cut on a worker: the scene starts once the screen takes input.
    if [[ -n "${VOSTREL_BEACON:-}" ]]; then
        local waited=0
        until awk '{ for (i = 1; i < NF; i++) { if ($i == "frames") f = $(i + 1); if ($i == "since") s = $(i + 1) } }
                   END { exit !(f > s) }' "$VOSTREL_BEACON" 2>/dev/null; do
            ((waited++ < 600)) || { echo "Szene nicht bereit: $*" >&2; break; }
            sleep 0.05
        done
    fi
    if [[ "$action" != none ]]; then "$action" "$wid"; fi
    : >"$log.mark"
    local before
    before="$(grep -c '^\[stats\] ' "$log" || true)"
    sleep "$((seconds + warmup))"
    peak_mb="$(awk '/^VmHWM/ { printf "%.0f", $2 / 1024 }' "/proc/$app_pid/status")"
    if [[ -n "$mover_pid" ]]; then
        kill "$mover_pid" 2>/dev/null || true
        wait "$mover_pid" 2>/dev/null || true
        mover_pid=""
    fi
    kill -TERM "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    xdotool mouseup 1 2>/dev/null || true
    # Only the lines written after the scene was set up count.
    tail -n +"$((before + 1))" "$log" | grep '^\[stats\] ' >"$log.scene" || true
    mv "$log.scene" "$log"
}

# The playing scene's gestures: zoom with the wheel, press on a piece, then keep it moving.
drag_layout=0
drag_zoom=1
drag_size=""
drag_group=0
drag_grid=""
drag() {
    local wid="$1" w="${drag_size%x*}" h="${drag_size#*x}"
    read -r wx wy px py ax < <("$build/bin/bench_piece_spot" "$w" "$h" "$drag_layout" "$drag_zoom" \
        "$drag_group" ${drag_grid:+"$drag_grid"})
    xdotool mousemove --window "$wid" "$wx" "$wy"
    if ((drag_zoom > 1)); then
        xdotool click --repeat 10 --delay 200 4
        sleep 0.5
    fi
    xdotool mousemove --window "$wid" "$px" "$py" sleep 0.2 mousedown 1 sleep 0.2
    # Away from the press point (out of the tray when there is one), then in circles.
    local cx="$ax" cy="$py"
    local chain=()
    mapfile -t chain < <(awk -v n="$(((seconds + warmup + 5) * 50))" -v w="$wid" -v x="$cx" -v y="$cy" \
        'BEGIN { for (i = 0; i < n; i++) printf "mousemove\n--window\n%s\n%d\n%d\nsleep\n0.02\n", w, x + 60 * cos(i / 12), y + 60 * sin(i / 12) }')
    xdotool "${chain[@]}" 2>/dev/null &
    mover_pid=$!
}

# The picker's gesture: the pointer over the grid and the wheel turning down all the time, so
# new cards keep coming into view while their thumbnails are made.
scroll_picker() {
    local wid="$1" w="${drag_size%x*}" h="${drag_size#*x}"
    xdotool mousemove --window "$wid" "$((w / 2))" "$((h / 2))"
    xdotool click --window "$wid" --repeat "$(((seconds + warmup + 5) * 20))" --delay 50 5 2>/dev/null &
    mover_pid=$!
}

# The floor runs right before every scene and the scene is compared with that run, so a
# machine whose speed drifts during the benchmark still gives meaningful ratios.
floor_run() {
    local log="$work/floor-$1.log" rows
    measure "$log" none "$floor" "$1"
    rows="$(stats_rows "$log")"
    floor_ms="$(awk '{ print 1000 / $1 }' <<<"$rows" | median)"
    floor_peak="$peak_mb"
}

printf '%-14s %-10s %8s %9s %7s %8s %8s %9s %8s\n' scene size "CPU ms" "frame ms" draws \
    "x floor" "CPU %fl" "misses/s" "peak MB"
for size in $sizes; do
    floors=()
    for scene in $scenes; do
        action=none
        scene_home="$HOME"
        group=0
        grid=""
        case "$scene" in
            menu) screen=menu layout=0 ;;
            levels) screen=levels layout=0 ;;
            picker) screen=photos layout=0 action=scroll_picker scene_home="$picker_home" ;;
            scatter-z*) screen=playing layout=0 action=drag ;;
            tray-z*) screen=playing layout=1 action=drag ;;
            scrolltray-z*) screen=playing layout=2 action=drag ;;
            group-drag) screen=playing layout=0 action=drag group=20 ;;
            scatter-1000) screen=playing layout=0 action=drag grid=26x39 ;;
            scrolltray-1000) screen=playing layout=2 action=drag grid=26x39 ;;
            group-1000) screen=playing layout=0 action=drag grid=26x39 group=100 ;;
            *) echo "unbekannte Szene $scene" >&2; exit 1 ;;
        esac
        drag_layout="$layout"
        drag_zoom="${scene##*-z}"
        [[ "$drag_zoom" =~ ^[0-9]+$ ]] || drag_zoom=1
        drag_group="$group"
        drag_grid="$grid"
        drag_size="$size"
        # One line per round: frame cpu draws misses ratio cpu-share peak.
        : >"$work/rounds"
        for ((round = 0; round < rounds; round++)); do
            floor_run "$size"
            floors+=("$floor_ms")
            data="$work/data-$scene-$size-$round"
            cp -r "$work/template-$layout" "$data"
            log="$work/$scene-$size-$round.log"
            # Every picker run makes its thumbnails anew.
            rm -rf "$work/cache/vostrel/thumbs" "$work/beacon"
            VOSTREL_BEACON="$work/beacon" VOSTREL_STATS=1 VOSTREL_SCREEN="$screen" VOSTREL_DEMO_GROUP="$group" \
                VOSTREL_DEMO_GRID="$grid" XDG_DATA_HOME="$data" \
                XDG_CACHE_HOME="$work/cache" HOME="$scene_home" XDG_CONFIG_HOME="$scene_home/.config" \
                measure "$log" "$action" "$game" --windowed --size "$size"
            rows="$(stats_rows "$log")"
            frame="$(awk '{ print 1000 / $1 }' <<<"$rows" | median)"
            cpu="$(awk '{ print $2 }' <<<"$rows" | median)"
            draws="$(awk '{ print $3 }' <<<"$rows" | median)"
            misses="$(awk '{ print $4 }' <<<"$rows" | median)"
            awk -v f="$frame" -v c="$cpu" -v d="$draws" -v m="$misses" -v fl="$floor_ms" -v p="$peak_mb" \
                'BEGIN { print f, c, d, m, f / fl, 100 * c / fl, p }' >>"$work/rounds"
        done
        printf '%-14s %-10s %8.2f %9.2f %7s %8.2f %7.0f%% %9s %8s\n' "$scene" "$size" \
            "$(column_median 2)" "$(column_median 1)" "$(column_median 3)" "$(column_median 5)" \
            "$(column_median 6)" "$(column_median 4)" "$(column_median 7 max)"
    done
    printf '%-14s %-10s %8s %9.2f %7s %8.2f %8s %9s %8s\n' floor "$size" - \
        "$(printf '%s\n' "${floors[@]}" | median)" 0 1.00 - - "$floor_peak"
done

# Start-up to the first presented frame: the probe ends each program at its first present.
start_ms() {
    local t0 t1
    t0="$(date +%s%N)"
    LD_PRELOAD="$probe" "$@" >/dev/null 2>&1 || true
    t1="$(date +%s%N)"
    echo $(((t1 - t0) / 1000))
}
floor_starts=()
game_starts=()
for ((i = 0; i < starts; i++)); do
    floor_starts+=("$(start_ms "$floor" 1280x800)")
    rm -rf "$work/data-start"
    cp -r "$work/template-0" "$work/data-start"
    game_starts+=("$(VOSTREL_SCREEN=menu XDG_DATA_HOME="$work/data-start" XDG_CACHE_HOME="$work/cache" \
        start_ms "$game" --windowed --size 1280x800)")
done
fs="$(printf '%s\n' "${floor_starts[@]}" | median)"
gs="$(printf '%s\n' "${game_starts[@]}" | median)"
printf '\nstart to first frame (menu, 1280x800, median of %d): game %.1f ms, floor %.1f ms, ratio %.2f\n' \
    "$starts" "$(awk -v v="$gs" 'BEGIN { print v / 1000 }')" "$(awk -v v="$fs" 'BEGIN { print v / 1000 }')" \
    "$(awk -v a="$gs" -v b="$fs" 'BEGIN { print a / b }')"

# A screen left alone: the CPU time of the game and its renderer's threads over the measured
# seconds, in percent of one core, after two seconds to settle. Paced by the display, since a
# player's screen is.
still_percent() {
    local screen="$1" data="$work/data-still-$1" pid t0 t1
    rm -rf "$data"
    cp -r "$work/template-0" "$data"
    env -u SDL_RENDER_VSYNC -u VOSTREL_EVERY_FRAME VOSTREL_SCREEN="$screen" XDG_DATA_HOME="$data" \
        XDG_CACHE_HOME="$work/cache" "$game" --windowed --size "$still_size" >/dev/null 2>&1 &
    app_pid=$!
    pid=$app_pid
    if [[ -z "$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n 1)" ]]; then
        echo nan
    else
        sleep 2
        t0="$(awk '{ print $14 + $15 }' "/proc/$pid/stat")"
        sleep "$seconds"
        t1="$(awk '{ print $14 + $15 }' "/proc/$pid/stat")"
        awk -v a="$t0" -v b="$t1" -v s="$seconds" -v hz="$(getconf CLK_TCK)" \
            'BEGIN { printf "%.1f\n", 100 * (b - a) / hz / s }'
    fi
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    app_pid=""
}
if [[ "$still_screens" != none ]]; then
    printf '\nstill (%s, paced, percent of a core):\n' "$still_size"
    for screen in $still_screens; do
        printf '  %-10s %6s%%\n' "$screen" "$(still_percent "$screen")"
    done
fi
