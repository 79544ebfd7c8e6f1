#!/usr/bin/env bash
# Window overhead: the same short clips converted through the main window (offscreen, driven
# by bench/window_vs_cli.cpp) and by velmora-cli, with as many jobs as the window's pool has
# workers and the same target. See bench/README.md for the goals.
#   bench/window_vs_cli.sh                  # 40 clips, 5 pairs, target MP3
#   CLIPS=10 REPS=3 TARGET=MP4 bench/window_vs_cli.sh
#   THUMBNAILS_FIRST=1 bench/window_vs_cli.sh   # Convert All only once every thumbnail is made
#   bench/window_xvfb.sh runs it on a real X server, without and with the accessibility bridge.
set -euo pipefail

source "$(dirname "$0")/windowbench.sh"
CLIPS=${CLIPS:-40}
REPS=${REPS:-5}
TARGET=${TARGET:-MP3}
WAIT=()
KEY=window_ms  # the window's figure in each ratio
if [ -n "${THUMBNAILS_FIRST:-}" ]; then WAIT=(--thumbnails-first); KEY=run_ms; fi
JOBS=$(nproc)  # the window's pool: one worker per logical processor
# Defaults only, the same for both sides: neither reads nor writes the user's settings.
export XDG_CONFIG_HOME=$WORK/config

echo "== Building velmora-cli and the window driver (Release)"
build_release velmora-cli window_vs_cli
CLI=$BUILD/cli/velmora-cli
DRIVER=$BUILD/bench/window_vs_cli

echo "== Making $CLIPS clips (1-2 s, 320x240 H.264/AAC)"
mkdir -p "$WORK/files"
for i in $(seq -w 1 "$CLIPS"); do
    seconds=$((1 + 10#$i % 2))
    ffmpeg -v error -y -f lavfi -i "testsrc=size=320x240:rate=25:duration=$seconds" \
        -f lavfi -i "sine=frequency=$((200 + 10#$i * 20)):duration=$seconds" -shortest \
        -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac "$WORK/files/clip$i.mp4"
done
files=("$WORK/files"/*)

now_ms() { date +%s%3N; }

# Wall time of a whole velmora-cli run, and its own processor time (children excluded; see
# own_cpu.py).
cli_ms=0 cli_cpu_ms=0
run_cli() {
    local out=$WORK/out-cli start
    rm -rf "$out" && mkdir -p "$out"
    start=$(now_ms)
    cli_cpu_ms=$(python3 "$ROOT/bench/own_cpu.py" "$WORK/cli.lines" \
        "$CLI" convert --to "${TARGET,,}" --out "$out" --jobs "$JOBS" "${files[@]}")
    cli_ms=$(( $(now_ms) - start ))
    [ "$(grep -c '^ok' "$WORK/cli.lines")" -eq "${#files[@]}" ] || { echo "velmora-cli failed some files" >&2; exit 1; }
}

# The driver prints key=value figures; window_ms runs from adding the files to the run's end.
declare -A win
win_process_ms=0
run_window() {
    local out=$WORK/out-window start line pair
    rm -rf "$out"
    start=$(now_ms)
    line=$("$DRIVER" "$WORK/files" "$out" "$TARGET" "${WAIT[@]}" 2>"$WORK/driver.err" | tail -n 1) ||
        { echo "the window run failed: $line" >&2; cat "$WORK/driver.err" >&2; exit 1; }
    win_process_ms=$(( $(now_ms) - start ))
    for pair in $line; do win[${pair%%=*}]=${pair#*=}; done
    [ "${win[ok]}" -eq "${#files[@]}" ] || { echo "the window failed some files: $line" >&2; exit 1; }
    [ "${win[workers]}" -eq "$JOBS" ] || { echo "the window's pool has ${win[workers]} workers, not $JOBS" >&2; exit 1; }
    # bench/window_xvfb.sh says whether the accessibility bridge must be listening.
    [ -z "${EXPECT_A11Y:-}" ] || [ "${win[a11y]}" = "$EXPECT_A11Y" ] ||
        { echo "accessibility bridge active: ${win[a11y]}, expected $EXPECT_A11Y" >&2; exit 1; }
}

echo "== Warm-up of each, then $REPS pairs alternating which goes first (load $(cut -d' ' -f1-3 /proc/loadavg))"
run_cli; run_window
declare -a ratios process_ratios gaps
for rep in $(seq 1 "$REPS"); do
    if [ $((rep % 2)) -eq 1 ]; then run_cli; run_window; else run_window; run_cli; fi
    # With the thumbnails made first, the window's figure is the run alone.
    ratios+=("$(python3 -c "print(f'{${win[$KEY]} / $cli_ms:.3f}')")")
    process_ratios+=("$(python3 -c "print(f'{$win_process_ms / $cli_ms:.3f}')")")
    gaps+=("${win[gap_ms]}")
    echo "pair $rep: velmora-cli $cli_ms ms (own cpu $cli_cpu_ms ms); window ${win[window_ms]} ms" \
        "(run ${win[run_ms]} ms, process $win_process_ms ms, own cpu ${win[cpu_ms]} ms);" \
        "ratio ${ratios[-1]} (process ${process_ratios[-1]});" \
        "worst timer gap ${win[gap_ms]} ms (the press alone ${win[press_ms]} ms), posted event ${win[posted_ms]} ms"
done

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "files ${#files[@]}, target $TARGET, jobs $JOBS, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo "median paired ratio window${WAIT:+ (run only)} / velmora-cli: $(median "${ratios[@]}") (whole window process: $(median "${process_ratios[@]}")); goal <= 1.03"
echo "worst event-loop gap per window run: ${gaps[*]} ms; goal < 50 ms"
