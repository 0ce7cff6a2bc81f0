# Shared build settings and helpers for every subsystem.

# A cross build for Windows (scripts/build-windows.sh) builds the programs
# only: its test programs could not run on the build machine, and the tests
# of the same code run in the native build.
if(CMAKE_CROSSCOMPILING)
  set(pp_tests_default OFF)
else()
  set(pp_tests_default ON)
endif()
option(PP_TESTS "Build the tests and what only they use" ${pp_tests_default})
if(PP_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

# pp_add_test_folder(DIR): a folder that holds only tests.
function(pp_add_test_folder dir)
  if(PP_TESTS)
    add_subdirectory(${dir})
  endif()
endfunction()

include(Libraries)

add_compile_options(-Wall -Wextra)
# CI turns the project's own warnings into errors; third-party code built
# here (stb) is compiled with -w and stays out of it.
option(PP_WERROR "Treat warnings in the project's own code as errors" OFF)
if(PP_WERROR)
  add_compile_options(-Werror)
endif()

# An optimised native build takes Debian's hardening flags from
# dpkg-buildflags (fortified functions, stack protector, read-only
# relocations bound at start), as a distribution's package build would, so
# the programs CPack packs are the ones a distribution would ship. Not in a
# sanitizer or fuzzing build, which bring their own instrumentation.
option(PP_HARDEN "Take dpkg-buildflags' hardening flags in an optimised build" ON)
if(PP_HARDEN AND NOT CMAKE_CROSSCOMPILING AND NOT PP_SANITIZE AND NOT PP_FUZZ
   AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  find_program(PP_DPKG_BUILDFLAGS dpkg-buildflags)
  if(PP_DPKG_BUILDFLAGS)
    function(pp_debian_flags variable)
      execute_process(
        COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-fixfilepath,-fixdebugpath"
                ${PP_DPKG_BUILDFLAGS} --get ${variable}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
      set(pp_${variable} "${flags}" PARENT_SCOPE)
    endfunction()
    foreach(variable CPPFLAGS CFLAGS CXXFLAGS LDFLAGS)
      pp_debian_flags(${variable})
    endforeach()
    string(APPEND CMAKE_C_FLAGS " ${pp_CPPFLAGS} ${pp_CFLAGS}")
    string(APPEND CMAKE_CXX_FLAGS " ${pp_CPPFLAGS} ${pp_CXXFLAGS}")
    foreach(kind EXE SHARED MODULE)
      string(APPEND CMAKE_${kind}_LINKER_FLAGS " ${pp_LDFLAGS}")
    endforeach()
  endif()
endif()

if(EMSCRIPTEN)
  # The game reports its errors as C++ exceptions, which emscripten leaves
  # uncatchable unless asked (the libraries of scripts/build-web.sh too).
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
  # The C++20 pieces its older libc++ lacks (the header says which).
  add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-include${CMAKE_CURRENT_LIST_DIR}/emscripten_libcxx_compat.h>")
endif()

if(PP_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

if(PP_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "PP_FUZZ needs clang (libFuzzer)")
endif()

set(PP_SCRIPTS_DIR ${CMAKE_SOURCE_DIR}/scripts)
set(PP_SHARED_TESTDATA ${CMAKE_SOURCE_DIR}/../shared/testdata)

# pp_add_gtest(NAME SOURCES... LIBS libs... [X11] [XORG_DUMMY])
# Adds a GoogleTest executable and registers its tests with CTest.
# X11: the tests need an X server; each run gets its own Xvfb.
# XORG_DUMMY: the tests need real display-mode changes; each run gets its
# own Xorg server with the dummy video driver.
function(pp_add_gtest name)
  if(NOT PP_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "X11;XORG_DUMMY" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    PP_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    PP_SHARED_TESTDATA="${PP_SHARED_TESTDATA}")
  if(ARG_X11)
    add_test(NAME ${name} COMMAND ${PP_SCRIPTS_DIR}/with-xvfb.sh $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES LABELS x11)
  elseif(ARG_XORG_DUMMY)
    add_test(NAME ${name} COMMAND ${PP_SCRIPTS_DIR}/with-xorg-dummy.sh $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES LABELS xorg RUN_SERIAL TRUE)
  else()
    # Headless: GL through EGL, sound into nothing. One variable per
    # property, since test discovery splits a list at its semicolons and
    # loses all but the first.
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen"
                 ENVIRONMENT_MODIFICATION "SDL_AUDIODRIVER=set:dummy")
  endif()
endfunction()

# pp_add_fuzzer(NAME SOURCES... LIBS libs... [CORPUS dir])
# Built only with PP_FUZZ. The test script runs every fuzzer listed in
# fuzzers.txt for a bounded time, starting from its seed corpus.
function(pp_add_fuzzer name)
  if(NOT PP_FUZZ OR NOT PP_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${ARG_UNPARSED_ARGUMENTS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  file(APPEND ${CMAKE_BINARY_DIR}/fuzzers.txt "${name} ${ARG_CORPUS}\n")
endfunction()

if(PP_FUZZ)
  file(WRITE ${CMAKE_BINARY_DIR}/fuzzers.txt "")
  # Libraries that fuzzers link get coverage instrumentation too.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
include(WindowsResources)
