#!/usr/bin/env bash
# Window benchmark: 2,000 files added to the main window at once (1,000 photos of 3000x2000,
# 500 short videos, 500 audio files), on the offscreen platform. Prints the figures of
# bench/addfiles.cpp; see bench/README.md for what they must meet.
#   bench/addfiles.sh
#   PHOTOS=200 VIDEOS=100 AUDIO=100 bench/addfiles.sh
set -euo pipefail

source "$(dirname "$0")/windowbench.sh"
PHOTOS=${PHOTOS:-1000}
VIDEOS=${VIDEOS:-500}
AUDIO=${AUDIO:-500}

echo "== Building the window (Release) and the bench driver"
build_release addfiles

echo "== Making the fixtures: $PHOTOS photos, $VIDEOS videos, $AUDIO audio files (hard links of one each)"
mkdir -p "$WORK/files"
convert -seed 7 -size 3000x2000 plasma:fractal -quality 90 "$WORK/photo.jpg"
ffmpeg -hide_banner -loglevel error -y -f lavfi -i testsrc=duration=2:size=640x360:rate=25 \
    -pix_fmt yuv420p "$WORK/clip.mp4"
ffmpeg -hide_banner -loglevel error -y -f lavfi -i sine=frequency=440:duration=2 "$WORK/tone.mp3"
for ((i = 0; i < PHOTOS; i++)); do ln "$WORK/photo.jpg" "$WORK/files/photo$(printf %04d "$i").jpg"; done
for ((i = 0; i < VIDEOS; i++)); do ln "$WORK/clip.mp4" "$WORK/files/video$(printf %04d "$i").mp4"; done
for ((i = 0; i < AUDIO; i++)); do ln "$WORK/tone.mp3" "$WORK/files/audio$(printf %04d "$i").mp3"; done

echo "== Adding $((PHOTOS + VIDEOS + AUDIO)) files"
"$BUILD/bench/addfiles" "$WORK/files"
