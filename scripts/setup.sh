# Shared by scripts/run and scripts/test: install what is missing, then configure and build.
# Sourced, not run.

VELMORA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# Lets worktrees and fresh clones at other paths share one compiler cache.
export CCACHE_BASEDIR="$VELMORA_ROOT"
export CCACHE_NOHASHDIR=1
# Precompiled headers: ccache can serve files that use one only when it may ignore the
# header's fresh time stamps and the macros it defines. The cache stays in ~/.cache/ccache.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime

VELMORA_PACKAGES=(
    cmake ninja-build g++ lld clang-format pkg-config git
    qtbase5-dev libqt5svg5-dev qt5-image-formats-plugins
    ffmpeg imagemagick libmagick++-6.q16-dev libquazip1-qt5-dev
    libheif1  # HEIC, HEIF and AVIF photos through the image library
    librsvg2-dev libpango1.0-dev  # SVG drawings and their text
    libimagequant-dev  # PNG colour quantization for compress (the library behind pngquant)
    pngquant  # bench/ only: the reference the PNG quantization is measured against
    librsvg2-bin  # bench/ only: rsvg-convert, librsvg's own renders that bench/svg_suite.sh compares the SVG conversions with
    libfontconfig-dev fonts-dejavu-core fonts-liberation2
    g++-mingw-w64-x86-64-posix dbus-daemon ccache
    wine64  # runs the Win32 cores' test program (tests/wine) built with mingw
    python3 unzip  # independent ZIP readers for the archive tests
    xvfb xauth  # the virtual display scripts/screenshots draws on (xvfb-run)
)

velmora_as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

velmora_install_packages() {
    local missing=()
    local package
    for package in "${VELMORA_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    # npm comes with Node.js on some machines and as its own package on others.
    if ! command -v npm >/dev/null 2>&1; then
        missing+=(npm)
    fi
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        velmora_as_root apt-get update -q
        velmora_as_root env DEBIAN_FRONTEND=noninteractive \
            apt-get install -y -q --no-install-recommends "${missing[@]}"
    fi
}

velmora_install_icons() {
    # Fluent System Icons, pinned in package.json; fetched once into node_modules.
    if [ -f "$VELMORA_ROOT/package.json" ] && [ ! -d "$VELMORA_ROOT/node_modules/@fluentui/svg-icons" ]; then
        (cd "$VELMORA_ROOT" && npm ci --no-audit --no-fund --loglevel=error)
    fi
}

# velmora_build <build dir> [--target T] [extra cmake arguments...]
velmora_build() {
    local dir=$1
    shift
    local target=()
    if [ "${1:-}" = "--target" ]; then
        target=(--target "$2")
        shift 2
    fi
    cmake -S "$VELMORA_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" "${target[@]}"
}

velmora_prepare() {
    velmora_install_packages
    velmora_install_icons
}
