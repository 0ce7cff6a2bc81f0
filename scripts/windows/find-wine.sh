# Sourced by the scripts that run Windows programs under wine: where the
# loaders and the wine server are, and whether a loader runs here.
#
# Debian keeps both loaders in /usr/lib/wine; only the `wine` package puts a
# front end on PATH.
wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
wine32=/usr/lib/wine/wine

# The wine server that goes with the loader $1: the one on PATH if any,
# else the one beside the loader.
wineserver_for() {
  if command -v wineserver >/dev/null; then command -v wineserver; else echo "$(dirname "$1")/wineserver"; fi
}

# Prints why the loader $1 (from the Debian package $2) cannot run a program
# here and succeeds; fails, printing nothing, when it can. Some kernels run
# 64-bit programs only, and then the 32-bit loader does not start at all.
wine_cannot_run() {
  local reason
  if [ ! -x "$1" ]; then
    echo "$1 is not installed (Debian package $2)"
  elif ! reason=$("$1" --version 2>&1); then
    echo "$1 cannot run on this machine ($reason)"
  else
    return 1
  fi
}
