# shellcheck shell=bash
# The Windows recipe of assimp, sourced by scripts/build-windows.sh:
# built from its Debian source with CMake.

build_assimp() {
  # Debian's tree takes Draco, utf8cpp, stb_image and minizip from Debian's
  # own packages. Draco (for glTF only) is left out here, so that patch is
  # taken back; the others come from the prefix (see their recipes).
  local src=$cache/build/assimp-src
  rm -rf "$src" && cp -r "$1" "$src" &&
    patch -R -p1 -d "$src" <"$1/debian/patches/use-system-libdraco.patch" &&
    cmake_build assimp "$src" -DASSIMP_BUILD_ALL_IMPORTERS_BY_DEFAULT=OFF -DASSIMP_BUILD_3DS_IMPORTER=ON \
      -DASSIMP_BUILD_ALL_EXPORTERS_BY_DEFAULT=OFF -DASSIMP_NO_EXPORT=ON -DASSIMP_BUILD_TESTS=OFF \
      -DASSIMP_BUILD_ASSIMP_TOOLS=OFF -DASSIMP_BUILD_ZLIB=OFF -DASSIMP_WARNINGS_AS_ERRORS=OFF \
      -DASSIMP_BUILD_DRACO=OFF -DASSIMP_INSTALL_PDB=OFF \
      -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
}
