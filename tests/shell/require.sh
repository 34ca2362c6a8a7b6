# require PROGRAM:PACKAGE ...: a test that calls outside programs names them here, so that a
# machine without one fails at once with the Debian package to install, not with "command not
# found" halfway through a case.
require() {
    local pair missing=() packages=()
    for pair in "$@"; do
        command -v "${pair%%:*}" >/dev/null 2>&1 && continue
        missing+=("${pair%%:*}")
        [[ " ${packages[*]} " == *" ${pair#*:} "* ]] || packages+=("${pair#*:}")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "FAIL: this test needs ${missing[*]}, which is not installed:" \
         "apt-get install ${packages[*]} (scripts/test installs it)" >&2
    exit 1
}
