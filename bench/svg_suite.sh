#!/usr/bin/env bash
# Renders every SVG drawing below a folder twice, with librsvg's own command-line renderer
# (rsvg-convert: 96 dpi, the drawing's natural size) and through velmora-cli convert --to png,
# and counts per sub-folder the drawings whose two PNGs are the same: equal sizes and at most
# 1 % of the pixels farther apart than 2 % (ImageMagick compare -metric AE -fuzz 2%).
#   bench/svg_suite.sh DIR
#   VELMORA_CLI=build/cli/velmora-cli KEEP=/tmp/pairs bench/svg_suite.sh DIR
# KEEP keeps both renders of each drawing that is not the same (NAME.rsvg.png, NAME.velmora.png)
# below that folder, by the drawing's path inside DIR. A drawing one side cannot render while
# the other can is counted apart; where both fail it is counted as failed by both.
set -euo pipefail

if [ $# -ne 1 ] || [ ! -d "$1" ]; then
    echo "usage: $0 DIR" >&2
    exit 2
fi
ROOT=$(cd "$(dirname "$0")/.." && pwd)
DIR=$(cd "$1" && pwd)
CLI=${VELMORA_CLI:-$ROOT/build/cli/velmora-cli}
KEEP=${KEEP:-}
TIMEOUT=${TIMEOUT:-120}
for tool in rsvg-convert compare identify; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (apt-get install librsvg2-bin imagemagick)" >&2; exit 2; }
done
[ -x "$CLI" ] || { echo "no velmora-cli at $CLI (set VELMORA_CLI)" >&2; exit 2; }
export QT_QPA_PLATFORM=offscreen

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

declare -A total same different rsvg_only velmora_only both
details=()

count() {
    local -n table=$1
    table[$2]=$(( ${table[$2]:-0} + 1 ))
}

mapfile -t drawings < <(cd "$DIR" && find . -name '*.svg' -type f | sed 's|^\./||' | LC_ALL=C sort)
if [ ${#drawings[@]} -eq 0 ]; then
    echo "no *.svg below $DIR" >&2
    exit 2
fi

index=0
for drawing in "${drawings[@]}"; do
    index=$((index + 1))
    folder=$(dirname "$drawing")
    source_file=$DIR/$drawing
    rsvg_png=$WORK/$index.rsvg.png
    out_dir=$WORK/$index
    count total "$folder"

    rsvg_ok=1
    timeout "$TIMEOUT" rsvg-convert "$source_file" -o "$rsvg_png" 2>"$WORK/rsvg.err" || rsvg_ok=0
    [ -s "$rsvg_png" ] || rsvg_ok=0

    velmora_ok=1
    line=$(timeout "$TIMEOUT" "$CLI" convert --to png --out "$out_dir" --overwrite "$source_file" 2>/dev/null) || true
    velmora_png=$(printf '%s\n' "$line" | awk -F'\t' '$1 == "ok" { print $3 }')
    [ -n "$velmora_png" ] && [ -s "$velmora_png" ] || velmora_ok=0

    if [ $rsvg_ok -eq 0 ] && [ $velmora_ok -eq 0 ]; then
        count both "$folder"
        details+=("failed by both  $drawing")
        continue
    fi
    if [ $rsvg_ok -eq 0 ]; then
        count rsvg_only "$folder"
        details+=("rsvg-convert failed  $drawing: $(head -c 200 "$WORK/rsvg.err" | tr '\n' ' ')")
        continue
    fi
    if [ $velmora_ok -eq 0 ]; then
        count velmora_only "$folder"
        details+=("velmora-cli failed  $drawing: $(printf '%s' "$line" | cut -f3 | head -c 200)")
        continue
    fi

    rsvg_size=$(identify -format '%wx%h' "png:$rsvg_png")
    velmora_size=$(identify -format '%wx%h' "png:$velmora_png")
    verdict=""
    if [ "$rsvg_size" != "$velmora_size" ]; then
        verdict="sizes $rsvg_size (rsvg-convert) and $velmora_size (velmora-cli)"
    else
        # compare prints the number of differing pixels on standard error (in exponent form
        # past a million) and exits 1 when any differ; 2 is an error.
        status=0
        pixels=$(compare -metric AE -fuzz 2% "png:$rsvg_png" "png:$velmora_png" null: 2>&1) || status=$?
        if [ $status -gt 1 ]; then
            verdict="compare failed: $(printf '%s' "$pixels" | head -c 200)"
        else
            area=$(( ${rsvg_size%x*} * ${rsvg_size#*x} ))
            verdict=$(awk -v p="${pixels%% *}" -v a="$area" \
                'BEGIN { if (p + 0 > a / 100) printf "%d of %d pixels differ (%.1f %%)", p, a, 100 * p / a }')
        fi
    fi
    if [ -z "$verdict" ]; then
        count same "$folder"
        continue
    fi
    count different "$folder"
    details+=("different  $drawing: $verdict")
    if [ -n "$KEEP" ]; then
        mkdir -p "$KEEP/$folder"
        cp "$rsvg_png" "$KEEP/${drawing%.svg}.rsvg.png"
        cp "$velmora_png" "$KEEP/${drawing%.svg}.velmora.png"
    fi
done

row() {
    printf '%-40s %8s %6s %10s %13s %13s %12s\n' "$@"
}
row folder drawings same different "rsvg failed" "velmora fail" "both failed"
declare -A category_sums
for folder in $(printf '%s\n' "${!total[@]}" | LC_ALL=C sort); do
    row "$folder" "${total[$folder]}" "${same[$folder]:-0}" "${different[$folder]:-0}" \
        "${rsvg_only[$folder]:-0}" "${velmora_only[$folder]:-0}" "${both[$folder]:-0}"
    top=${folder%%/*}
    for kind in total same different rsvg_only velmora_only both; do
        declare -n cell=$kind
        category_sums[$top.$kind]=$(( ${category_sums[$top.$kind]:-0} + ${cell[$folder]:-0} ))
        category_sums[all.$kind]=$(( ${category_sums[all.$kind]:-0} + ${cell[$folder]:-0} ))
        unset -n cell
    done
done
echo
row "category" drawings same different "rsvg failed" "velmora fail" "both failed"
for top in $(printf '%s\n' "${!total[@]}" | sed 's|/.*||' | LC_ALL=C sort -u) all; do
    row "$top" "${category_sums[$top.total]}" "${category_sums[$top.same]}" "${category_sums[$top.different]}" \
        "${category_sums[$top.rsvg_only]}" "${category_sums[$top.velmora_only]}" "${category_sums[$top.both]}"
done
if [ ${#details[@]} -gt 0 ]; then
    echo
    printf '%s\n' "${details[@]}"
fi
