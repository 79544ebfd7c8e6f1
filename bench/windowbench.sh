# Shared by the window benchmarks (sourced, not run): the checkout, the build folder, a work
# folder removed on exit, the platform (offscreen unless VELMORA_BENCH_PLATFORM names another),
# and a Release build of the named targets. VELMORA_BENCH_BUILD picks another build folder.
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${VELMORA_BENCH_BUILD:-$ROOT/build-bench}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export QT_QPA_PLATFORM=${VELMORA_BENCH_PLATFORM:-offscreen}

# VELMORA_BENCH_AS_CONFIGURED=1 keeps the build folder's own configuration (its build type
# included; it must have -DVELMORA_BENCHMARKS=ON) and only brings the named targets up to date:
# a development build then serves without a second build of the whole tree.
build_release() {
    if [ -z "${VELMORA_BENCH_AS_CONFIGURED:-}" ]; then
        cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BENCHMARKS=ON >/dev/null
    fi
    cmake --build "$BUILD" --target "$@" >/dev/null
}
