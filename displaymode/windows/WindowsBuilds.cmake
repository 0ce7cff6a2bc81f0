# The Windows builds, each a separate CMake project configured with a mingw-w64
# toolchain and built as part of this build. Without the cross compilers they
# are left out and the rest of the build goes on.
#
# VEXMODE_X32_DIR / VEXMODE_X64_DIR (set here) name the folders the stripped
# plug-ins land in, VEXMODE_X32_HOST_DIR / VEXMODE_X64_HOST_DIR those of the
# Windows test hosts; the tests use them. VEXMODE.x32, the deliverable, lands
# in <build>/bin.

include(ExternalProject)

find_program(PP_MINGW32_CXX i686-w64-mingw32-g++-posix)
find_program(PP_MINGW64_CXX x86_64-w64-mingw32-g++-posix)

# What a Windows build compiles (the plug-in, its test host, the build
# files). The build step runs when one of them changed, so a build with
# nothing to do runs no step of these sub-builds.
file(GLOB_RECURSE VEXMODE_WINDOWS_INPUTS CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.def
  ${CMAKE_CURRENT_SOURCE_DIR}/*.map ${CMAKE_CURRENT_SOURCE_DIR}/*.cmake ${CMAKE_CURRENT_SOURCE_DIR}/CMakeLists.txt)

function(vexmode_windows_build name toolchain)
  ExternalProject_Add(${name}
    SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/windows
    BINARY_DIR ${CMAKE_CURRENT_BINARY_DIR}/${name}
    CMAKE_ARGS
      -DCMAKE_TOOLCHAIN_FILE=${CMAKE_CURRENT_SOURCE_DIR}/windows/${toolchain}
      -DCMAKE_BUILD_TYPE=Release
      ${ARGN}
    INSTALL_COMMAND ""
    BUILD_ALWAYS OFF)
  ExternalProject_Add_StepDependencies(${name} build ${VEXMODE_WINDOWS_INPUTS})
endfunction()

if(PP_MINGW32_CXX)
  set(VEXMODE_X32_DIR ${CMAKE_BINARY_DIR}/bin)
  set(VEXMODE_X32_HOST_DIR ${CMAKE_CURRENT_BINARY_DIR}/vexmode_x32)
  vexmode_windows_build(vexmode_x32 mingw-i686.cmake
    -DVEXMODE_OUTPUT_DIR=${VEXMODE_X32_DIR}
    -DVEXMODE_TEST_HOST=ON)
else()
  message(STATUS "i686-w64-mingw32-g++-posix not found: VEXMODE.x32 is not built")
endif()

if(PP_MINGW64_CXX)
  set(VEXMODE_X64_DIR ${CMAKE_CURRENT_BINARY_DIR}/vexmode_x64)
  set(VEXMODE_X64_HOST_DIR ${VEXMODE_X64_DIR})
  vexmode_windows_build(vexmode_x64 mingw-x86_64.cmake
    -DVEXMODE_OUTPUT_DIR=${VEXMODE_X64_DIR}
    -DVEXMODE_TEST_HOST=ON)
else()
  message(STATUS "x86_64-w64-mingw32-g++-posix not found: the wine check is not built")
endif()
