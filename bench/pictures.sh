#!/usr/bin/env bash
# Picture benchmark: the engine's picture path on a pool of worker threads against
# ImageMagick's own command-line tools, on a corpus made here. Prints the ratios
# (engine time / ImageMagick time; lower is better).
#   bench/pictures.sh            60 photos and 300 icons
#   PHOTOS=12 ICONS=60 RUNS=3 bench/pictures.sh
#   PHOTOS=0 ICONS=0 FRAMES=2000 bench/pictures.sh    only the long GIF animation
# The engine side is bench/picturebench.cpp, which calls the picture seam that convert_file
# and compress_file use, without their output naming (and its per-file ffprobe run).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${VELMORA_BENCH_BUILD:-$ROOT/build-bench}
PHOTOS=${PHOTOS:-60}
ICONS=${ICONS:-300}
RUNS=${RUNS:-1}
FRAMES=${FRAMES:-2000}
CORES=$(nproc)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export QT_QPA_PLATFORM=offscreen

echo "== Building the engine (Release) and the bench driver"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" --target velmora_engine >/dev/null
# shellcheck disable=SC2046
g++ -O2 -std=c++17 -fPIC -pthread -I"$ROOT" -I"$BUILD" \
    $(pkg-config --cflags Qt5Core Qt5Gui Magick++) \
    "$ROOT/bench/picturebench.cpp" -o "$BUILD/picturebench" \
    "$BUILD/engine/libvelmora_engine.a" "$BUILD/platform/libvelmora_platform.a" \
    "$BUILD/settingsstore/libvelmora_settingsstore.a" \
    $(pkg-config --libs Qt5Gui Qt5Svg Qt5Concurrent Qt5DBus Magick++ fontconfig librsvg-2.0 pangocairo pangoft2)
DRIVER=$BUILD/picturebench

echo "== Making the corpus: $PHOTOS photos of 3000x2000, $ICONS transparent icons of 128x128"
mkdir -p "$WORK/photos" "$WORK/icons"
for seed in 1 2 3 4 5 6; do
    if [ "$PHOTOS" -gt 0 ]; then
        convert -seed "$seed" -size 3000x2000 plasma:fractal -quality 92 "$WORK/seed$seed.jpg"
    fi
done
for ((i = 0; i < PHOTOS; i++)); do
    cp "$WORK/seed$((i % 6 + 1)).jpg" "$WORK/photos/photo$i.jpg"
done
colours=(red orange gold green teal blue navy purple pink brown)
for ((i = 0; i < ${#colours[@]}; i++)); do
    convert -size 128x128 "radial-gradient:${colours[$i]}-none" -fill white -draw "circle 64,64 64,40" \
        "$WORK/icon-seed$i.png"
done
for ((i = 0; i < ICONS; i++)); do
    cp "$WORK/icon-seed$((i % ${#colours[@]})).png" "$WORK/icons/icon$i.png"
done

if [ "$FRAMES" -gt 0 ]; then
    echo "== Making an animation: $FRAMES frames of 32x32 (GIF, as FFmpeg stores it)"
    mkdir -p "$WORK/animation"
    ffmpeg -v error -y -f lavfi -i "testsrc=size=32x32:rate=25" -frames:v "$FRAMES" "$WORK/animation/long.gif"
    echo "   $(du -k "$WORK/animation/long.gif" | cut -f1) KiB"
fi

now() { date +%s.%N; }
elapsed() { echo "$2 - $1" | bc -l; }
fresh() { rm -rf "$WORK/out"; mkdir -p "$WORK/out"; }

# The shortest of RUNS runs of a command, in seconds.
best_of() {
    local best="" start stop took
    for ((run = 0; run < RUNS; run++)); do
        fresh
        start=$(now)
        "$@" >/dev/null
        stop=$(now)
        took=$(elapsed "$start" "$stop")
        if [ -z "$best" ] || (($(echo "$took < $best" | bc -l))); then best=$took; fi
    done
    echo "$best"
}

magick_parallel() {  # <target> : one convert per photo, as many at once as there are cores
    find "$WORK/photos" -name '*.jpg' -print0 |
        xargs -0 -P "$CORES" -I{} sh -c 'convert "$1" "$2/$(basename "$1" .jpg).$3"' _ {} "$WORK/out" "$1"
}
engine_convert() {  # <target> <folder> <extension>
    "$DRIVER" convert "$1" "$WORK/out" "$2"/*."$3"
}
size_of_outputs() { du -sk "$WORK/out" | cut -f1; }

report() {  # <name> <engine seconds> <ImageMagick seconds> <goal>
    printf '%-34s engine %8.2f s   ImageMagick %8.2f s   ratio %5.2f   (goal <= %s)\n' \
        "$1" "$2" "$3" "$(echo "$2 / $3" | bc -l)" "$4"
}

echo "== Running ($RUNS run(s) each, best kept; $CORES cores; load $(cut -d' ' -f1-3 /proc/loadavg))"
if [ "$PHOTOS" -gt 0 ]; then
    engine_png=$(best_of engine_convert png "$WORK/photos" jpg)
    engine_png_kb=$(size_of_outputs)
    magick_png=$(best_of magick_parallel png)
    magick_png_kb=$(size_of_outputs)
    engine_webp=$(best_of engine_convert webp "$WORK/photos" jpg)
    magick_webp=$(best_of magick_parallel webp)
    report "$PHOTOS photos JPEG -> PNG" "$engine_png" "$magick_png" 1.0
    report "$PHOTOS photos JPEG -> WEBP" "$engine_webp" "$magick_webp" 1.0
    echo "PNG output: engine ${engine_png_kb} KiB, ImageMagick ${magick_png_kb} KiB"
fi
if [ "$ICONS" -gt 0 ]; then
    engine_icons=$(best_of engine_convert jpg "$WORK/icons" png)
    magick_icons=$(best_of mogrify -path "$WORK/out" -format jpg "$WORK/icons"/*.png)
    report "$ICONS icons PNG -> JPG (vs mogrify)" "$engine_icons" "$magick_icons" 1.2
fi
if [ "$FRAMES" -gt 0 ]; then
    engine_gif=$(best_of "$DRIVER" compress 50 "$WORK/out" "$WORK/animation/long.gif")
    magick_gif=$(best_of convert "$WORK/animation/long.gif" "$WORK/out/long.gif")
    report "$FRAMES-frame GIF compress (vs convert)" "$engine_gif" "$magick_gif" 2.0
fi
echo "== Done (load $(cut -d' ' -f1-3 /proc/loadavg))"
