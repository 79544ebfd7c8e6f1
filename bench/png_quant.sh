#!/usr/bin/env bash
# PNG compression against pngquant: for each picture and quality, the size and PSNR of
# `velmora-cli compress` beside `pngquant --nofs` asked for the same number of colours (the
# palette size of the quality table). Goal: within 0.5 dB of pngquant at no more than 1.05x
# its size. Also prints each side's processor time.
#   bench/png_quant.sh [build dir]           pictures at qualities 10, 50 and 80
#   QUALITIES="30 50" bench/png_quant.sh
#   BEFORE=/path/to/other/velmora-cli bench/png_quant.sh   adds that build's size and PSNR
# The pictures are made here: a screenshot of Velmora's own window (light and dark theme, a
# few rows in its list), a plasma fractal and a JPEG test photo saved as PNG (photo-like), and a
# drawing on a transparent background with soft edges and half-transparent shapes (8 and 16
# bits a channel).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build}
QUALITIES=${QUALITIES:-10 50 80}
BEFORE=${BEFORE:-}
FIXTURES=${VELMORA_SHARED_FIXTURES:-$ROOT/../shared/fixtures}
SCREENSHOT_TOOL=${SCREENSHOT_TOOL:-$ROOT/../shared/tools/screenshot-window}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export QT_QPA_PLATFORM=offscreen

for tool in pngquant compare convert identify; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/setup.sh installs it)" >&2; exit 1; }
done

echo "== Building velmora-cli and velmora in $BUILD"
cmake --build "$BUILD" --target velmora-cli velmora >/dev/null
CLI=$BUILD/cli/velmora-cli

mkdir -p "$WORK/in"
if [ -x "$SCREENSHOT_TOOL" ] && command -v Xvfb >/dev/null; then
    echo "== Taking screenshots of the window"
    # Private settings: the theme is chosen here and nothing of the user's is read or written.
    for theme in light dark; do
        config=$WORK/config-$theme
        mkdir -p "$config/Dravik"
        printf '[General]\ntheme=%s\n' "$theme" >"$config/Dravik/Velmora.conf"
        XDG_CONFIG_HOME=$config XDG_DATA_HOME=$WORK/data-$theme XDG_CACHE_HOME=$WORK/cache-$theme \
            "$SCREENSHOT_TOOL" "$WORK/in/screenshot-$theme.png" --wait 6 --size 1100x700 -- \
            "$BUILD/app/velmora" "$FIXTURES"/jpeg-testimages/*.jpg "$FIXTURES"/jpeg-testimages/*.bmp >/dev/null
    done
else
    echo "== No screenshot tool or Xvfb: no screenshots" >&2
fi
echo "== Making the other pictures"
convert -seed 7 -size 800x600 plasma:fractal -blur 0x1 "$WORK/in/plasma.png"
if [ -f "$FIXTURES/jpeg-testimages/testorig.jpg" ]; then
    convert "$FIXTURES/jpeg-testimages/testorig.jpg" -resize 300% "$WORK/in/photo.png"
fi
# Anti-aliased shapes, a half-transparent overlap, a soft shadow and text on a transparent
# background: the alpha channel carries edges and levels a palette must keep.
convert -size 640x400 xc:none \
    \( -size 640x400 xc:none -fill 'rgba(0,0,0,0.5)' -draw 'roundrectangle 70,70 330,330 30,30' -blur 0x8 \) \
    -composite \
    -fill '#2f6fd0' -draw 'roundrectangle 60,60 320,320 30,30' \
    -fill 'rgba(230,60,40,0.6)' -draw 'circle 380,200 380,60' \
    -fill '#ffd040' -stroke '#805000' -strokewidth 3 -draw 'polygon 460,330 600,330 530,210' \
    -stroke none -fill white -font DejaVu-Sans-Bold -pointsize 44 -annotate +90,210 'Velmora' \
    "$WORK/in/drawing-16bit.png"
# The blur leaves 16 bits a channel, which each side rounds to 8 bits its own way before
# quantizing; the 8-bit copy gives both the same pixels.
convert "$WORK/in/drawing-16bit.png" -depth 8 "$WORK/in/drawing.png"

colours_for() {
    # The quality table of engine/picture/picturecompress.cpp.
    local colours=$((256 * $1 / 90))
    echo $((colours < 2 ? 2 : colours))
}

psnr() {
    local value
    value=$(compare -metric PSNR "$1" "$2" null: 2>&1 >/dev/null || true)
    value=${value%% *}
    [ "$value" = "inf" ] && value=99
    printf '%.1f' "$value"
}

kib() {
    awk -v bytes="$(stat -c %s "$1")" 'BEGIN { printf "%.1f", bytes / 1024 }'
}

# Runs a command and prints its processor time (user + system) in ms.
cpu_ms() {
    /usr/bin/time -f '%U %S' -o "$WORK/time" "$@" >/dev/null 2>&1
    awk '{ printf "%d", ($1 + $2) * 1000 }' "$WORK/time"
}

# velmora-cli compress into an empty folder of its own; prints its processor time.
compress_with() {
    local cli=$1 input=$2 quality=$3 out=$4
    rm -rf "$out"
    mkdir -p "$out"
    cpu_ms "$cli" compress --quality "$quality" --out "$out" "$input"
}

printf '\n%-18s %4s %5s | %9s %7s %7s | %9s %7s %7s | %6s %6s %s\n' picture q cols \
    "ours KiB" "ours dB" "ours ms" "pq KiB" "pq dB" "pq ms" "size" "dB" goal
failures=0
for input in "$WORK"/in/*.png; do
    name=$(basename "$input" .png)
    for quality in $QUALITIES; do
        colours=$(colours_for "$quality")
        ours_ms=$(compress_with "$CLI" "$input" "$quality" "$WORK/ours")
        ours=$(find "$WORK/ours" -name '*.png' | head -n 1)
        theirs=$WORK/pngquant.png
        pq_ms=$(cpu_ms pngquant --nofs --force --output "$theirs" "$colours" -- "$input")
        ours_db=$(psnr "$input" "$ours")
        pq_db=$(psnr "$input" "$theirs")
        ratio=$(awk -v a="$(stat -c %s "$ours")" -v b="$(stat -c %s "$theirs")" 'BEGIN { printf "%.3f", a / b }')
        gap=$(awk -v a="$ours_db" -v b="$pq_db" 'BEGIN { printf "%+.1f", a - b }')
        verdict=$(awk -v r="$ratio" -v g="$gap" 'BEGIN { print (r <= 1.05 && g >= -0.5) ? "met" : "MISSED" }')
        [ "$verdict" = met ] || failures=$((failures + 1))
        printf '%-18s %4s %5s | %9s %7s %7s | %9s %7s %7s | %6s %6s %s\n' "$name" "$quality" "$colours" \
            "$(kib "$ours")" "$ours_db" "$ours_ms" "$(kib "$theirs")" "$pq_db" "$pq_ms" "${ratio}x" "$gap" "$verdict"
        if [ -n "$BEFORE" ]; then
            compress_with "$BEFORE" "$input" "$quality" "$WORK/before" >/dev/null
            before=$(find "$WORK/before" -name '*.png' | head -n 1)
            printf '%-18s %4s %5s | %9s %7s\n' "  (before)" "$quality" "$colours" "$(kib "$before")" \
                "$(psnr "$input" "$before")"
        fi
    done
done
echo
echo "Size: ours / pngquant's. dB: our PSNR minus pngquant's. ms: processor time of the whole"
echo "command (velmora-cli's includes its start-up and reading the picture)."
[ "$failures" -eq 0 ] || echo "$failures of the cases missed the goal (within 0.5 dB at no more than 1.05x)."
