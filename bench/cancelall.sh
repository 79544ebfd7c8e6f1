#!/usr/bin/env bash
# Window benchmark: Cancel All while every worker of the pool runs an FFmpeg conversion.
# Prints, per repetition, how long after the press the last child process was gone and what
# was left in the output folder; see bench/README.md for the goals.
#   bench/cancelall.sh                 # 5 repetitions
#   REPS=2 CLIP_SECONDS=20 bench/cancelall.sh
set -euo pipefail

source "$(dirname "$0")/windowbench.sh"
REPS=${REPS:-5}
CLIP_SECONDS=${CLIP_SECONDS:-60}
TARGET=${TARGET:-WEBM}
# More files than workers: the queued ones must report "Cancelled" without starting.
FILES=${FILES:-$(($(nproc) * 2 + 2))}

echo "== Building the window (Release) and the bench driver"
build_release cancelall

echo "== Making the fixtures: one ${CLIP_SECONDS} s 1280x720 clip under $FILES names"
mkdir -p "$WORK/files"
ffmpeg -hide_banner -loglevel error -y -f lavfi -i "testsrc2=duration=$CLIP_SECONDS:size=1280x720:rate=30" \
    -f lavfi -i "sine=frequency=440:duration=$CLIP_SECONDS" -shortest \
    -c:v libx264 -preset ultrafast -pix_fmt yuv420p -c:a aac "$WORK/clip.mp4"
for ((i = 0; i < FILES; i++)); do ln "$WORK/clip.mp4" "$WORK/files/clip$(printf %03d "$i").mp4"; done

echo "== Cancel All, $REPS times, target $TARGET (load $(cut -d' ' -f1-3 /proc/loadavg))"
"$BUILD/bench/cancelall" "$WORK/files" "$REPS" "$TARGET"
