#!/usr/bin/env bash
# Checks a 32-bit Windows VEXMODE build as it ships: a PE32 library whose
# export table holds exactly the five entry points under their plain names,
# which imports nothing but Windows' own libraries, and which is stripped of
# its symbols and debug sections.
#   check_exports.sh OBJDUMP LIBRARY
# The dump is fed to each reader as a here-string: with pipefail, a reader
# that stops early (grep -m1) would fail the pipeline on SIGPIPE.
set -euo pipefail
objdump=$1
library=$2

dump=$("$objdump" -p "$library")
export_table=$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$dump")
grep -m1 'file format' <<<"$dump"
echo "$export_table"
grep 'DLL Name' <<<"$dump" || true

status=0
if ! grep -q 'file format pei-i386' <<<"$dump"; then
  echo "FAIL: not a 32-bit Windows library" >&2
  status=1
fi

exports=$(sed -n 's/^[[:space:]]*\[ *[0-9]*\] //p' <<<"$export_table" | sort)
expected=$(printf '%s\n' DllCanUnloadNow DllGetClassForm DllGetClassInfo \
  DllGetClassObject DllGetInterface)
if [ "$exports" != "$expected" ]; then
  echo "FAIL: exports are not the five plain names:" >&2
  echo "$exports" >&2
  status=1
fi

if ! grep -q 'symbols stripped' <<<"$dump" || "$objdump" -h "$library" | grep -q ' \.debug_'; then
  echo "FAIL: carries symbols or debug sections; the stripped copy is the one to ship" >&2
  status=1
fi

imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$dump" | tr '[:upper:]' '[:lower:]')
for dll in $imports; do
  case "$dll" in
    kernel32.dll | user32.dll | gdi32.dll | msvcrt.dll) ;;
    *)
      echo "FAIL: imports $dll, which the host's machine need not have" >&2
      status=1
      ;;
  esac
done

[ $status -eq 0 ] && echo "exports ok"
exit $status
