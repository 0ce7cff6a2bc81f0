#!/usr/bin/env bash
# check_lintian.sh BUILD_DIR WORK_DIR
#
# Packs the .deb and holds it to Debian's rules: lintian fails on any error
# or warning. The tags it only informs about are printed for the reader.
set -euo pipefail
here=$(dirname "$(realpath "$0")")
rm -rf "$2"
deb=$("$here/pack_deb.sh" "$1" "$2")
lintian --fail-on error,warning --info --display-info "$deb"
echo "lintian: $(basename "$deb") has no error and no warning"
