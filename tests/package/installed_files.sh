#!/usr/bin/env bash
# installed_files.sh BUILD_DIR: `cmake --install` of the Linux build into a scratch prefix puts
# every file where desktops, AppStream and man look for it; the desktop entry and the metadata
# pass their validators; each manual page renders without a warning and names exactly the
# options, keys and exit statuses of its program's --help.
set -euo pipefail
source "$(dirname "$0")/../shell/require.sh"
require desktop-file-validate:desktop-file-utils appstreamcli:appstream man:man-db groff:groff-base \
    identify:imagemagick
build=$1
app=io.github.lumiroll.Lumiroll
WORK=$(mktemp -d "${TMPDIR:-/tmp}/lumiroll-install.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
prefix=$WORK/prefix
cmake --install "$build" --prefix "$prefix" >"$WORK/install.log" || { cat "$WORK/install.log" >&2; fail "cmake --install failed"; }

expected=(bin/lumiroll bin/lumiroll-capture share/applications/$app.desktop share/metainfo/$app.metainfo.xml
          share/man/man6/lumiroll.6.gz share/man/man1/lumiroll-capture.1.gz
          share/doc/lumiroll/copyright share/doc/lumiroll/changelog.gz)
for size in 16 32 48 64 128 256; do expected+=(share/icons/hicolor/${size}x$size/apps/$app.png); done
for file in "${expected[@]}"; do
    [ -f "$prefix/$file" ] || fail "not installed: $file"
done
extra=$(cd "$prefix" && find . -type f | sed 's|^\./||' | grep -vxF -f <(printf '%s\n' "${expected[@]}") || true)
[ -z "$extra" ] || fail "installed but not expected: $extra"
for size in 16 32 48 64 128 256; do
    got=$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${size}x$size/apps/$app.png")
    [ "$got" = "${size}x$size" ] || fail "the ${size}x$size icon is $got"
done

desktop=$prefix/share/applications/$app.desktop
desktop-file-validate "$desktop" >"$WORK/desktop.log" 2>&1 || { cat "$WORK/desktop.log" >&2; fail "desktop-file-validate"; }
[ ! -s "$WORK/desktop.log" ] || { cat "$WORK/desktop.log" >&2; fail "desktop-file-validate has remarks"; }
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$prefix/bin/$exec_program" ] || fail "Exec=$exec_program is not an installed program"
grep -qx "Icon=$app" "$desktop" || fail "the desktop entry's icon is not $app"
# Validates the metadata against the desktop entry and icons beside it, offline.
appstreamcli validate-tree --no-net "$prefix" >"$WORK/appstream.log" 2>&1 ||
    { cat "$WORK/appstream.log" >&2; fail "appstreamcli validate-tree"; }
appstreamcli validate --no-net "$prefix/share/metainfo/$app.metainfo.xml" >"$WORK/appstream.log" 2>&1 ||
    { cat "$WORK/appstream.log" >&2; fail "appstreamcli validate"; }

# section TEXT HEADING: the lines of a rendered manual page's section.
section() {
    awk -v heading="$2" '/^[A-Z]/ { inside = ($0 == heading); next } inside' <<<"$1"
}
# The first column of "  -h, --help   text" lines: the options or keys they name. Lines indented
# further continue the text of the line above.
first_column() {
    sed -E 's/^ +//; s/ {2,}.*//'
}
option_words() {
    grep -E '^ {1,6}-' | first_column | grep -oE -- '--?[a-z][a-z-]*' | sort -u
}
# The tags of the page's items (indented seven, the text after two spaces or on the next line).
page_tags() {
    grep -E '^ {7}[^ ]' | first_column | sort -u
}

# check_page PAGE PROGRAM: PAGE agrees with PROGRAM's --help and --version.
check_page() {
    local page=$1 program=$2 name rendered help
    name=$(basename "$page")
    LC_ALL=C MANWIDTH=80 man --warnings -l "$page" 2>"$WORK/man.log" >/dev/null
    zcat -f "$page" | groff -man -ww -z 2>>"$WORK/man.log"
    [ ! -s "$WORK/man.log" ] || { cat "$WORK/man.log" >&2; fail "$name renders with warnings"; }
    rendered=$(LC_ALL=C MANWIDTH=80 man -l "$page" 2>/dev/null)
    help=$("$program" --help)

    diff <(option_words <<<"$help") <(section "$rendered" OPTIONS | grep -E '^ {7}-' | first_column |
        grep -oE -- '--?[a-z][a-z-]*' | sort -u) >"$WORK/diff" ||
        { cat "$WORK/diff" >&2; fail "$name: options differ from --help (<: only in --help, >: only in the page)"; }
    if grep -q '^Keys:' <<<"$help"; then
        diff <(sed -n '/^Keys:/,/^$/p' <<<"$help" | grep -E '^ {1,6}[^ ]' | first_column | sort -u) \
            <(section "$rendered" KEYS | page_tags) >"$WORK/diff" ||
            { cat "$WORK/diff" >&2; fail "$name: keys differ from --help"; }
    fi
    diff <(sed -n '/^Exit status:/,$p' <<<"$help" | grep -oE '\b[0-9]+\b' | sort -u) \
        <(section "$rendered" "EXIT STATUS" | page_tags) >"$WORK/diff" ||
        { cat "$WORK/diff" >&2; fail "$name: exit statuses differ from --help"; }
    local version
    version=$("$program" --version)
    [[ $(tail -n 1 <<<"$rendered") == *"Lumiroll? ${version##* }"* ]] ||
        fail "$name: the page's footer does not carry the version ${version##* }"
}
check_page "$prefix/share/man/man6/lumiroll.6.gz" "$prefix/bin/lumiroll"
check_page "$prefix/share/man/man1/lumiroll-capture.1.gz" "$prefix/bin/lumiroll-capture"
echo "ok"
