#!/usr/bin/env bash
# check_help.sh PROGRAM COMMAND [PROGRAM COMMAND]... VERSION
#
# Each PROGRAM, with no display to open a window on, answers --version with
# "COMMAND VERSION" and --help with a usage line, and ends with status 0.
set -euo pipefail
version=${*: -1}
set -- "${@:1:$#-1}"
while [ $# -ge 2 ]; do
  program=$1 command=$2
  shift 2
  answer=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version) ||
    { echo "$command --version ended with $?" >&2; exit 1; }
  [ "$answer" = "$command $version" ] || { echo "$command --version says \"$answer\"" >&2; exit 1; }
  help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help) ||
    { echo "$command --help ended with $?" >&2; exit 1; }
  grep -q "^Usage: $command \[--help | --version\]$" <<<"$help" ||
    { echo "$command --help has no usage line: $help" >&2; exit 1; }
  echo "$command: --help and --version answered"
done
