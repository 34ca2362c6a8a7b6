#!/usr/bin/env bash
# deb.sh BUILD_DIR CAPTURE VERSION SHOTS_DIR: the .deb that cpack makes of the Linux build passes
# lintian without errors; installed with apt into a throwaway minimal Debian 12 root (never
# this machine's /usr), its programs run from the installed files: --version, the first second
# of hashes (equal to CAPTURE's, the build tree's), and the show started from the desktop
# entry's Exec line on an X screen, where its window appears titled "Lumiroll?" and shows the
# show (the screenshot is kept in SHOTS_DIR). Removing the package leaves no file of it behind.
build=$1 capture=$2 version=$3 shots=$4
TEST_NAME=package.deb
source "$(dirname "$0")/../shell/x11.sh"
source "$(dirname "$0")/debian_root.sh"
require lintian:lintian debootstrap:debootstrap unshare:util-linux dpkg-deb:dpkg identify:imagemagick
[ "$(id -u)" -eq 0 ] || { echo "skipped: installing into a Debian root needs root (chroot)"; exit 77; }
app=io.github.lumiroll.Lumiroll
root=$WORK/root

echo "== the package"
(cd "$WORK" && cpack --config "$build/CPackConfig.cmake" -B "$WORK/package" >"$WORK/cpack.log" 2>&1) ||
    fail "cpack failed: $(tail -n 20 "$WORK/cpack.log")"
deb=$WORK/package/lumiroll_${version}_amd64.deb
[ -f "$deb" ] || fail "cpack made no $(basename "$deb"): $(ls "$WORK/package")"
dpkg-deb -f "$deb" Depends | grep -q 'libsdl2-2\.0-0' || fail "Depends lacks SDL2: $(dpkg-deb -f "$deb" Depends)"
# Lintian ends with status 1 on an error (and on nothing less). What remains is shown.
lintian --info --display-info "$deb" >"$WORK/lintian.log" 2>&1 || fail "lintian: $(cat "$WORK/lintian.log")"
grep -E '^[EWI]:' "$WORK/lintian.log" || true

echo "== installed into a minimal Debian 12"
# The root's mounts live in a private mount namespace, which needs / to be a mount point: inside
# a chroot it is not, and the rest of the test cannot run there.
mountpoint -q / || { echo "skipped: / is not a mount point here (a chroot?), so the Debian root cannot have mounts of its own; lintian passed"; exit 77; }
make_root "$root" || fail "no Debian root"
cp "$deb" "$root/tmp/package.deb"
in_root "$root" apt-get update -qq >"$WORK/apt.log" 2>&1 || fail "apt-get update: $(tail -n 20 "$WORK/apt.log")"
in_root "$root" apt-get install -y -qq --no-install-recommends /tmp/package.deb >>"$WORK/apt.log" 2>&1 ||
    fail "apt-get install: $(tail -n 20 "$WORK/apt.log")"
rm "$root/tmp/package.deb"
in_root "$root" dpkg -L lumiroll >"$WORK/files" || fail "dpkg does not know lumiroll"

got=$(in_root "$root" /usr/bin/lumiroll --version) || fail "lumiroll --version failed"
[ "$got" = "Lumiroll? $version" ] || fail "lumiroll --version printed '$got'"
in_root "$root" /usr/bin/lumiroll-capture --duration 1000 --hashes - >"$WORK/installed.hashes" 2>"$WORK/capture.log" ||
    fail "the installed lumiroll-capture failed: $(cat "$WORK/capture.log")"
"$capture" --duration 1000 --hashes - --quiet >"$WORK/build.hashes"
[ "$(wc -l <"$WORK/installed.hashes")" -eq 61 ] || fail "$(wc -l <"$WORK/installed.hashes") hash lines, expected 61"
cmp -s "$WORK/installed.hashes" "$WORK/build.hashes" || fail "the installed capture's hashes differ from the build tree's"

echo "== started from the desktop entry"
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/$app.desktop")
exec_line=$(sed -E 's/ ?%[fFuUdDnNickvm]//g' <<<"$exec_line")  # no files or URLs to pass
start_screen 24
cp "$XAUTHORITY" "$root/tmp/Xauthority"
# The root reaches the X server through its abstract socket; it has no sound card, so SDL gets
# its dummy audio driver, as a machine without one would use.
start_program "${IN_ROOT[@]}" "$root" env DISPLAY="$DISPLAY" XAUTHORITY=/tmp/Xauthority \
    SDL_AUDIODRIVER=dummy /bin/sh -c "exec $exec_line"
until_ok 20 find_window || fail "no window titled Lumiroll? appeared"
[ "$(xdotool getwindowname "$WINDOW")" = "Lumiroll?" ] || fail "window title '$(xdotool getwindowname "$WINDOW")'"
shows_show() {
    screenshot "$WORK/shot.png" && [ "$(identify -format %wx%h "$WORK/shot.png")" = 320x240 ] &&
        [ "$(convert "$WORK/shot.png" -format '%[fx:mean<0.2]' info:)" = 1 ]
}
until_ok 10 shows_show || fail "the window does not show the show"
# Past the first fade, so that the kept screenshot shows the title.
sleep 3
screenshot "$WORK/shot.png" || fail "no screenshot"
mkdir -p "$shots" && cp "$WORK/shot.png" "$shots/desktop-entry.png"
until_ok 10 focus_window || fail "the window did not take the focus"
xdotool key Escape
expect_exit 0

echo "== removed"
in_root "$root" apt-get purge -y -qq lumiroll >>"$WORK/apt.log" 2>&1 || fail "apt-get purge: $(tail -n 20 "$WORK/apt.log")"
left=()
while read -r path; do
    [ "$path" = /. ] && continue
    [ -e "$root$path" ] || [ -L "$root$path" ] || continue
    # A directory that another package also owns stays.
    [ -d "$root$path" ] && in_root "$root" dpkg -S "$path" >/dev/null 2>&1 && continue
    left+=("$path")
done <"$WORK/files"
[ ${#left[@]} -eq 0 ] || fail "left behind: ${left[*]}"
named=$(find "$root" -xdev -iname '*lumiroll*' | sed "s|^$root||")
[ -z "$named" ] || fail "left behind: $named"
echo "ok"
