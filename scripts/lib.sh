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
BUILD_PACKAGES=(cmake make g++ pkg-config libsdl2-dev libx11-dev libwayland-dev libasound2-dev libopenmpt-dev zlib1g-dev libpng-dev)
# The Windows program, cross-built with MinGW-w64 (scripts/build-windows); dpkg-dev unpacks the
# source packages of the libraries we cross-build ourselves.
WINDOWS_BUILD_PACKAGES=(cmake make g++-mingw-w64-x86-64-posix dpkg-dev)
# Packaging (scripts/package): dpkg-shlibdeps works out the .deb's dependencies, reading the
# programs that `file` finds.
PACKAGE_PACKAGES=(dpkg-dev file gzip "${WINDOWS_BUILD_PACKAGES[@]}")
TEST_PACKAGES=(libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
               xvfb xauth xdotool openbox wmctrl x11-utils x11-apps imagemagick bc ffmpeg
               weston libdecor-0-plugin-1-cairo
               "${WINDOWS_BUILD_PACKAGES[@]}" googletest wine wine64 libgl1-mesa-dri python3
               "${PACKAGE_PACKAGES[@]}" desktop-file-utils appstream man-db groff-base lintian
               debootstrap unzip)
# The web build (scripts/build-web): emscripten (it brings node), with dpkg-dev to unpack
# libopenmpt's source. Its tests (tests/web/run) add chromium with its driver and Debian's
# selenium to drive it, and ImageMagick for the native frames they compare with.
WEB_BUILD_PACKAGES=(cmake make emscripten dpkg-dev python3)
WEB_TEST_PACKAGES=("${WEB_BUILD_PACKAGES[@]}" chromium chromium-driver python3-selenium imagemagick)
# Only for regenerating the artwork (scripts/artwork); the show's build never needs them.
ARTWORK_PACKAGES=(libfreetype-dev libpng-dev fonts-dejavu-core)

# Where the libraries cross-built for MinGW-w64 are kept between builds (scripts/build-mingw-libs).
MINGW_PREFIX=${LUMIROLL_MINGW_PREFIX:-$HOME/.cache/lumiroll/mingw-w64}
# Where the libraries cross-built with emscripten are kept (scripts/build-web-libs).
EMSCRIPTEN_PREFIX=${LUMIROLL_EMSCRIPTEN_PREFIX:-$HOME/.cache/lumiroll/emscripten}
# The cmake options of a Windows build.
WINDOWS_CMAKE_OPTIONS=(-DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" -DLUMIROLL_PLATFORM=win32
                       -DLUMIROLL_MINGW_PREFIX="$MINGW_PREFIX" -DLUMIROLL_BENCH=OFF)

# configure_and_build DIR [cmake options...]
configure_and_build() {
    local dir=$1; shift
    cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
    cmake --build "$dir" -j "$JOBS"
}

# em++ finds its node modules (Debian's, under /usr/share/nodejs) only when told.
export_emscripten_env() {
    export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
}

# fetch_source PACKAGE DIR: apt-get source with the machine's own Debian entries turned into
# source entries, in a private apt state: the system's configuration and package lists are left
# as they are. Logs to $LOG.
fetch_source() {
    local package=$1 destination=$2 apt_dir=$2/apt
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
    [ -f /etc/apt/sources.list ] &&
        sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list >"$apt_dir/sources.list"
    touch "$apt_dir/sources.list"
    for list in /etc/apt/sources.list.d/*.list; do
        [ -f "$list" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list" >>"$apt_dir/sources.list"
    done
    for sources in /etc/apt/sources.list.d/*.sources; do
        [ -f "$sources" ] && sed 's/^Types:.*/Types: deb-src/' "$sources" >"$apt_dir/sources.list.d/$(basename "$sources")"
    done
    local apt=(apt-get -q -o Dir::Etc::SourceList="$apt_dir/sources.list"
               -o Dir::Etc::SourceParts="$apt_dir/sources.list.d" -o Dir::State::Lists="$apt_dir/lists"
               -o Dir::Cache="$apt_dir/cache" -o APT::Sandbox::User=root)
    # A repository without sources fails its part of the update; Debian's own is what counts.
    "${apt[@]}" update >>"$LOG" 2>&1 || true
    (cd "$destination" && "${apt[@]}" source "$package" >>"$LOG" 2>&1) ||
        { tail -20 "$LOG" >&2; echo "apt-get source $package failed" >&2; exit 1; }
}
