# shellcheck shell=bash
# The Windows recipe of glm, sourced by scripts/build-windows.sh:
# its headers and CMake package, copied from libglm-dev.

build_glm() {
  # Its CMake package finds the headers relative to itself, so find_package
  # (glm) gives the prefix's copy. Its glm.pc names /usr: not copied.
  copy_package_files "$1" include/glm share/cmake/glm
}
