# shellcheck shell=bash
# The Windows recipe of fltk1.3, sourced by scripts/build-windows.sh:
# FLTK 1.3, built from its Debian source with CMake.

build_fltk1.3() {
  # fltk and fltk_images, with FLTK's own libpng and libjpeg (the settings
  # dialog shows a PNG logo). FLTK's CMake files pair its own libpng with
  # its own zlib whatever is asked, so the cache's zlib is not used. FLTK's
  # zlib renames its symbols (fltk_z_*): a program may link both, and one
  # linking fltk_png needs fltk_z. Cross-compiling, FLTK builds no
  # fluid; only its test programs would want one, from the PATH.
  cmake_build fltk "$1" -DOPTION_BUILD_SHARED_LIBS=OFF -DFLTK_BUILD_TEST=OFF -DFLTK_BUILD_EXAMPLES=OFF \
    -DOPTION_USE_GL=OFF -DOPTION_BUILD_HTML_DOCUMENTATION=OFF -DOPTION_BUILD_PDF_DOCUMENTATION=OFF \
    -DOPTION_USE_SYSTEM_ZLIB=OFF -DOPTION_USE_SYSTEM_LIBPNG=OFF -DOPTION_USE_SYSTEM_LIBJPEG=OFF
}
