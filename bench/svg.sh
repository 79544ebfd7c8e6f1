#!/usr/bin/env bash
# SVG benchmark: librsvg (the engine's renderer) against Qt's SVG renderer on a corpus of
# drawings made here (bench/svgcorpus.py), one thread, each drawing at its own size. Prints
# both times and their ratio (librsvg / Qt; the goal is at most 2), then the time of the
# engine's whole conversions to PNG and how many of them equal librsvg's own render pixel for
# pixel.
#   bench/svg.sh                      300 drawings, best of 3 runs
#   DRAWINGS=60 RUNS=1 bench/svg.sh
#   bench/svg.sh FOLDER               the drawings of a folder of your own (*.svg, recursively)
set -euo pipefail

source "$(dirname "$0")/windowbench.sh"
DRAWINGS=${DRAWINGS:-300}
RUNS=${RUNS:-3}

echo "== Building the SVG driver (Release)"
build_release svgbench
DRIVER=$BUILD/bench/svgbench

mkdir -p "$WORK/drawings" "$WORK/out"
if [ $# -gt 0 ]; then
    mapfile -t files < <(find "$1" -name '*.svg' | sort)
else
    echo "== Making $DRAWINGS drawings"
    python3 "$ROOT/bench/svgcorpus.py" "$WORK/drawings" "$DRAWINGS"
    mapfile -t files < <(find "$WORK/drawings" -name '*.svg' | sort)
fi
echo "== Rendering ${#files[@]} drawings, best of $RUNS"
# Qt's renderer names every part it leaves out; the figures are what counts here.
QT_LOGGING_RULES="qt.svg=false" "$DRIVER" "$RUNS" "$WORK/out" "${files[@]}"
