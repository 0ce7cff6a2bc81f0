# shellcheck shell=bash
# The Windows recipe of libopenmpt, sourced by scripts/build-windows.sh:
# built from its Debian source with its configure.

build_libopenmpt() {
  # Without autoconf's default -g: the debugging sections made the library
  # 130 MB and its build a third longer, and the release is stripped.
  local build=$cache/build/openmpt
  rm -rf "$build"
  mkdir -p "$build"
  (cd "$build" && "$1/configure" --host="$host" --prefix="$prefix" --enable-static --disable-shared \
    --disable-openmpt123 --disable-examples --disable-tests --disable-doxygen-doc \
    --without-mpg123 --without-ogg --without-vorbis --without-vorbisfile --without-portaudio \
    --without-portaudiocpp --without-pulseaudio --without-sndfile --without-flac \
    CC="$host-gcc-posix" CXX="$host-g++-posix" CFLAGS=-O2 CXXFLAGS=-O2) &&
    make -C "$build" -j "$jobs" install
}
