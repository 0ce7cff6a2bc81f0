#!/usr/bin/env bash
# minimal_root.sh ROOT
#
# Unpacks a minimal Debian 12 (debootstrap's minbase: no X, no GL, no fonts)
# into ROOT, with the machine's own apt sources, so that a package installed
# there must bring everything it loads. debootstrap takes a minute or more,
# so its result is kept as a tarball in PP_ROOT_CACHE (default
# ~/.cache/pattypanic-root), outside the clone: a machine pays for it once.
#
# Exit status 77 (a skip, with the reason on stderr) when this machine cannot
# make such a root: not root, no debootstrap, or no mirror within
# PP_DEBOOTSTRAP_TIMEOUT seconds (default 600).
set -euo pipefail
root=$1
cache=${PP_ROOT_CACHE:-$HOME/.cache/pattypanic-root}
tarball=$cache/bookworm-minbase.tar

skip() { echo "minimal_root: skipped: $*" >&2; exit 77; }

[ "$(id -u)" -eq 0 ] || skip "making and entering a root needs root"
mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n1)
[ -n "$mirror" ] || mirror=http://deb.debian.org/debian

if [ ! -f "$tarball" ]; then
  command -v debootstrap >/dev/null || skip "debootstrap is not installed"
  mkdir -p "$cache"
  fresh=$(mktemp -d "$cache/debootstrap.XXXXXX")
  # debootstrap mounts the root's /proc while it works; never delete through it.
  trap 'umount "$fresh/root/proc" 2>/dev/null || true; rm -rf --one-file-system "$fresh"' EXIT
  echo "minimal_root: debootstrap --variant=minbase bookworm (once per machine)" >&2
  timeout "${PP_DEBOOTSTRAP_TIMEOUT:-600}" \
    debootstrap --variant=minbase bookworm "$fresh/root" "$mirror" >"$fresh/log" 2>&1 ||
    { tail -n 5 "$fresh/log" >&2; skip "debootstrap did not finish"; }
  rm -rf "$fresh/root/var/cache/apt/archives/"*.deb
  # Written beside and renamed: an interrupted run leaves no half tarball.
  tar -C "$fresh/root" --one-file-system -cf "$fresh/root.tar" .
  mv "$fresh/root.tar" "$tarball"
fi

mkdir -p "$root"
tar -C "$root" -xf "$tarball"
rm -f "$root/etc/apt/sources.list"
cp /etc/apt/sources.list.d/*.sources "$root/etc/apt/sources.list.d/" 2>/dev/null ||
  echo "deb $mirror bookworm main" >"$root/etc/apt/sources.list"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
