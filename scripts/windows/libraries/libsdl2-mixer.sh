# shellcheck shell=bash
# The Windows recipe of libsdl2-mixer, sourced by scripts/build-windows.sh:
# SDL2_mixer, built from its Debian source with CMake.

build_libsdl2-mixer() {
  # The game plays WAV samples through it; the music goes through libopenmpt.
  # Its CMake files write SDL2_mixer.pc for a shared library only; the game
  # finds it through pkg-config, so the static one gets its own.
  cmake_build sdl2-mixer "$1" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON &&
    cat >"$prefix/lib/pkgconfig/SDL2_mixer.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SDL2_mixer
Description: mixer library for Simple DirectMedia Layer
Version: ${pin_of[libsdl2-mixer]%%+*}
Requires: sdl2
Libs: -L\${libdir} -lSDL2_mixer
Cflags: -I\${includedir}/SDL2
PC
}
