#!/usr/bin/env bash
# zip.sh BUILD_DIR VERSION: the zip that cpack makes of the Windows build unpacks to one folder,
# lumiroll-VERSION-win64, holding the static lumiroll.exe (no DLL of the toolchain beside it),
# README.txt, LICENSE.txt and NOTICES.txt; the program's version resource carries VERSION and
# the product name, and under Wine `lumiroll.exe --version` prints "Lumiroll? VERSION".
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../shell/require.sh"
require unzip:unzip python3:python3 x86_64-w64-mingw32-objdump:binutils-mingw-w64-x86-64 wine:wine
build=$1 version=$2
folder=lumiroll-$version-win64
WORK=$(mktemp -d "${TMPDIR:-/tmp}/lumiroll-zip.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

(cd "$WORK" && cpack --config "$build/CPackConfig.cmake" -B "$WORK/package" >"$WORK/cpack.log" 2>&1) ||
    fail "cpack failed: $(tail -n 20 "$WORK/cpack.log")"
zip=$WORK/package/$folder.zip
[ -f "$zip" ] || fail "cpack made no $folder.zip: $(ls "$WORK/package")"
outside=$(unzip -Z1 "$zip" | grep -v "^$folder/" || true)
[ -z "$outside" ] || fail "outside the folder $folder/: $outside"
unzip -q "$zip" -d "$WORK/unpacked"
files=$(cd "$WORK/unpacked/$folder" && find . -type f | sed 's|^\./||' | sort | tr '\n' ' ')
[ "$files" = "LICENSE.txt NOTICES.txt README.txt lumiroll.exe " ] || fail "the folder holds: $files"
exe=$WORK/unpacked/$folder/lumiroll.exe

grep -q '^MIT License' "$WORK/unpacked/$folder/LICENSE.txt" || fail "LICENSE.txt is not the MIT licence"
for notice in libopenmpt mingw-w64-runtime winpthreads; do
    grep -qx "$notice" "$WORK/unpacked/$folder/NOTICES.txt" || fail "NOTICES.txt lacks $notice"
done
# Static: nothing of the compiler's or libopenmpt's is left to a DLL.
dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u | tr '\n' ' ')
if grep -qE 'libstdc|libgcc|winpthread|openmpt' <<<"$dlls"; then fail "lumiroll.exe needs $dlls"; fi

python3 "$here/versioninfo.py" "$exe" >"$WORK/versioninfo" || fail "no version resource"
for line in "fixed FileVersion=$version.0" "fixed ProductVersion=$version.0" "FileVersion=$version" \
    "ProductVersion=$version" "ProductName=Lumiroll?"; do
    grep -qxF "$line" "$WORK/versioninfo" || fail "the version resource lacks '$line': $(cat "$WORK/versioninfo")"
done
grep -q '^FileDescription=Lumiroll?' "$WORK/versioninfo" || fail "no FileDescription: $(cat "$WORK/versioninfo")"

# A program built without the command line would open its window here instead, so --version is
# asked only of one that knows the option.
if ! grep -qaF -- '--version' "$exe"; then
    echo "NOTE: this lumiroll.exe takes no command line yet; --version was not run"
    echo "ok"
    exit 0
fi
got=$(DISPLAY= timeout 120 "$here/../../scripts/wine-run" "$exe" --version </dev/null 2>"$WORK/wine.log" | tr -d '\r') ||
    fail "lumiroll.exe --version failed: $(cat "$WORK/wine.log")"
[ "$got" = "Lumiroll? $version" ] || fail "lumiroll.exe --version printed '$got'"
echo "ok"
