#!/bin/sh
# pack_check.sh DATABUILDER QSTOOL DATAFILE STAGING
# The data file lists and unpacks every staged entry, and building it
# again from scratch gives the same bytes.
set -eu
databuilder=$1 qstool=$2 datafile=$3 staging=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$qstool" list "$datafile" > "$work/list"
count=$(ls "$staging" | wc -l)
grep -q "($count records" "$work/list" || { echo "expected $count records:"; cat "$work/list"; exit 1; }

"$qstool" unpack "$datafile" "$work/unpacked" > /dev/null
# Entries are found by the name before the first ".", in any letter case.
ls "$work/unpacked" > "$work/names"
for file in "$staging"/*; do
  stem=$(basename "$file" | cut -d. -f1)
  match=$(grep -i -m1 "^$stem\." "$work/names" || true)
  [ -n "$match" ] || { echo "no entry for $file"; exit 1; }
  cmp "$file" "$work/unpacked/$match"
done

for run in 1 2; do
  "$databuilder" "$work/stage$run" > /dev/null
  "$qstool" pack "$work/stage$run" "$work/gamedata$run.dts" > /dev/null
done
cmp "$work/gamedata1.dts" "$work/gamedata2.dts"
cmp "$work/gamedata1.dts" "$datafile"
echo "data file: $count entries, $(wc -c < "$datafile") bytes, reproducible"
