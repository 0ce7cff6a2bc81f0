#!/usr/bin/env bash
# Installs every Debian 12 package that the project needs to build, run and
# test. Installs only what is missing, so it is cheap to call every time.
set -euo pipefail

packages=(
  # toolchain and test frameworks
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # libraries
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libglm-dev libopenmpt-dev
  zlib1g-dev libstb-dev libassimp-dev lib3ds-dev
  libfreetype-dev libfontconfig-dev fonts-dejavu-core
  libfltk1.3-dev libssl-dev libx11-dev libxrandr-dev
  # software OpenGL for headless drawing
  libgl1-mesa-dri libegl-mesa0 libegl1
  # X servers and tools for window, dialog and display-mode tests
  xvfb xauth xdotool x11-apps x11-xserver-utils imagemagick
  xserver-xorg-core xserver-xorg-video-dummy
  # the window tests' report of where a game that never showed its window hangs
  gdb
  # sound checks
  sox
  # release packaging: CPack's .deb (dpkg-shlibdeps) and its checks
  dpkg-dev desktop-file-utils appstream appstream-util lintian
  # the package test's minimal Debian root and its window checks (xprop)
  debootstrap x11-utils
  # Windows cross builds
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64
  libz-mingw-w64-dev wine64
  # the Windows release's zip, made by scripts/build-windows.sh and unpacked
  # by scripts/windows/check-release.sh
  zip unzip
  # libepoxy's and minizip's own builds, for scripts/build-windows.sh
  meson autoconf automake libtool
  # 32-bit wine for VEXMODE.x32 (from Debian's i386 architecture, added below)
  wine32:i386
  # the browser build (scripts/build-web.sh; emscripten runs offline with
  # Debian's acorn) and its checks in headless chromium
  emscripten node-acorn binaryen chromium
)

# wine's own tahoma.ttf for the Windows release check's font setups
# (scripts/windows/check-release.sh), unpacked from Debian's fonts-wine and
# not installed: installed, it would be in every wine prefix, and the game
# could no longer be checked where wine has no Tahoma. Optional: without it
# the check skips that setup.
wine_tahoma=/usr/local/share/pattypanic-tests/wine-tahoma.ttf
if [ ! -s "$wine_tahoma" ]; then
  fetched=$(mktemp -d)
  if (cd "$fetched" && apt-get download -q fonts-wine >/dev/null 2>&1 &&
    dpkg-deb -x fonts-wine_*.deb unpacked); then
    $([ "$(id -u)" -eq 0 ] || echo sudo) install -D -m 644 \
      "$fetched/unpacked/usr/share/wine/fonts/tahoma.ttf" "$wine_tahoma"
  else
    echo "install-deps: fonts-wine could not be fetched; the release check skips wine's Tahoma" >&2
  fi
  rm -rf "$fetched"
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
if [[ " ${missing[*]}" == *:i386* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo_cmd[@]}" dpkg --add-architecture i386
fi
"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
