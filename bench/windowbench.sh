# Shared by the window benchmarks (sourced, not run): the checkout, the build folder, a work
# folder removed on exit, the platform (offscreen unless VELMORA_BENCH_PLATFORM names another),
# and a Release build of the named targets. VELMORA_BENCH_BUILD picks another build folder.
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${VELMORA_BENCH_BUILD:-$ROOT/build-bench}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export QT_QPA_PLATFORM=${VELMORA_BENCH_PLATFORM:-offscreen}

build_release() {
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BENCHMARKS=ON >/dev/null
    cmake --build "$BUILD" --target "$@" >/dev/null
}
