# Shared by the package tests: a throwaway minimal Debian 12 root to install the package into,
# never this machine's own /usr. The base system is made once with debootstrap (a few minutes)
# and kept as a tarball, together with the packages apt downloads into it, in
# LUMIROLL_CACHE (default ~/.cache/lumiroll); every test unpacks a clean copy.
#   make_root DIR     unpacks a fresh root into DIR
#   in_root DIR CMD   runs CMD in the root, with /proc and the package cache mounted in a mount
#                     namespace of its own, so that no mount outlives the command
ROOT_CACHE=${LUMIROLL_CACHE:-$HOME/.cache/lumiroll}
ROOT_TARBALL=$ROOT_CACHE/debian12-minbase.tar
ROOT_ARCHIVES=$ROOT_CACHE/debian12-archives

# The Debian archive this machine's apt uses.
debian_mirror() {
    grep -hoE '^(deb|URIs:) +[a-z]+://[^ ]+/debian/?( |$)' /etc/apt/sources.list /etc/apt/sources.list.d/* \
        2>/dev/null | awk '{print $2}' | head -n 1 || true
}

# The command that in_root runs, for callers that start it in the background themselves:
# "${IN_ROOT[@]}" DIR CMD...
IN_ROOT=(unshare --mount --propagation private -- /bin/sh -c '
    archives=$1 root=$2; shift 2
    mount -t proc proc "$root/proc" && mount --bind "$archives" "$root/var/cache/apt/archives" &&
    exec chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive "$@"' in_root "$ROOT_ARCHIVES")

in_root() {
    mkdir -p "$ROOT_ARCHIVES/partial"
    "${IN_ROOT[@]}" "$@"
}

# The tarball, made by one test at a time.
ensure_root_tarball() {
    mkdir -p "$ROOT_CACHE"
    (
        flock 9
        [ -s "$ROOT_TARBALL" ] && exit 0
        local mirror made
        mirror=$(debian_mirror)
        mirror=${mirror:-http://deb.debian.org/debian}
        made=$(mktemp -d "$ROOT_CACHE/debian12.XXXXXX")
        echo "making a minimal Debian 12 root from $mirror (once, a few minutes)" >&2
        if ! debootstrap --variant=minbase bookworm "$made/root" "$mirror" >"$made/debootstrap.log" 2>&1; then
            tail -n 20 "$made/debootstrap.log" >&2
            rm -rf --one-file-system "$made"
            exit 1
        fi
        # The same archives as this machine (updates and security included), lists fetched once.
        if cp /etc/apt/sources.list.d/*.sources "$made/root/etc/apt/sources.list.d/" 2>/dev/null; then
            rm -f "$made/root/etc/apt/sources.list" "$made/root/etc/apt/sources.list.d/"*src*
        fi
        cp /etc/resolv.conf "$made/root/etc/resolv.conf"
        in_root "$made/root" apt-get update -qq >&2 || { rm -rf --one-file-system "$made"; exit 1; }
        in_root "$made/root" apt-get clean
        tar -C "$made/root" -cf "$ROOT_TARBALL.tmp" . && mv "$ROOT_TARBALL.tmp" "$ROOT_TARBALL"
        rm -rf --one-file-system "$made"
    ) 9>"$ROOT_CACHE/debian12.lock"
}

make_root() {
    ensure_root_tarball || return 1
    mkdir -p "$1"
    tar -C "$1" -xf "$ROOT_TARBALL"
    cp /etc/resolv.conf "$1/etc/resolv.conf"
}
