# Shared by the scripts: install what is missing, once, and configure and build a tree.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
JOBS=$(nproc)

# Installs the Debian packages that are not installed yet (with sudo when not root).
ensure_packages() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# What building the show and its tests needs.
BUILD_PACKAGES=(cmake make g++ pkg-config libsdl2-dev libx11-dev libasound2-dev libopenmpt-dev zlib1g-dev libpng-dev)
# The Windows program, cross-built with MinGW-w64 (scripts/build-windows); dpkg-dev unpacks the
# source packages of the libraries we cross-build ourselves.
WINDOWS_BUILD_PACKAGES=(cmake make g++-mingw-w64-x86-64-posix dpkg-dev)
# Packaging (scripts/package): dpkg-shlibdeps works out the .deb's dependencies, reading the
# programs that `file` finds.
PACKAGE_PACKAGES=(dpkg-dev file gzip "${WINDOWS_BUILD_PACKAGES[@]}")
TEST_PACKAGES=(libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
               xvfb xauth xdotool openbox wmctrl x11-utils x11-apps imagemagick bc ffmpeg
               "${WINDOWS_BUILD_PACKAGES[@]}" googletest wine wine64 libgl1-mesa-dri python3
               "${PACKAGE_PACKAGES[@]}" desktop-file-utils appstream man-db groff-base lintian
               debootstrap unzip)
# Only for regenerating the artwork (scripts/artwork); the show's build never needs them.
ARTWORK_PACKAGES=(libfreetype-dev libpng-dev fonts-dejavu-core)

# Where the libraries cross-built for MinGW-w64 are kept between builds (scripts/build-mingw-libs).
MINGW_PREFIX=${LUMIROLL_MINGW_PREFIX:-$HOME/.cache/lumiroll/mingw-w64}
# The cmake options of a Windows build.
WINDOWS_CMAKE_OPTIONS=(-DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" -DLUMIROLL_PLATFORM=win32
                       -DLUMIROLL_MINGW_PREFIX="$MINGW_PREFIX" -DLUMIROLL_BENCH=OFF)

# configure_and_build DIR [cmake options...]
configure_and_build() {
    local dir=$1; shift
    cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
    cmake --build "$dir" -j "$JOBS"
}
