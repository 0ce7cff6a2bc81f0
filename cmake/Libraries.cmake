# Every library the parts link from the system (or, in the Windows and
# browser builds, from their scripts' caches, which pkg-config is pointed at),
# looked up once here as imported targets the whole tree sees. One that is
# missing leaves its target undefined, so the configure of a build that
# links it stops naming the target (rather than a link failing later), and
# a narrowed build that does not link it goes on.

find_package(PkgConfig REQUIRED)

# pp_import_package(PREFIX MODULE): PkgConfig::PREFIX from pkg-config's MODULE.
function(pp_import_package prefix module)
  pkg_check_modules(${prefix} IMPORTED_TARGET GLOBAL ${module})
endfunction()

pp_import_package(SDL2 sdl2)
pp_import_package(SDL2_MIXER SDL2_mixer)
pp_import_package(OPENMPT libopenmpt)
pp_import_package(FREETYPE freetype2)
if(NOT EMSCRIPTEN)
  # The browser draws through WebGL 2, linked by emscripten's own flags.
  pp_import_package(EPOXY epoxy)
endif()
if(NOT WIN32 AND NOT EMSCRIPTEN)
  pp_import_package(FONTCONFIG fontconfig)
  pp_import_package(X11 x11)
  pp_import_package(XRANDR xrandr)
endif()

# Libraries Debian ships without a CMake or pkg-config file.
function(pp_import_library target name)
  find_library(PP_${name}_LIBRARY ${name})
  if(PP_${name}_LIBRARY)
    add_library(${target} UNKNOWN IMPORTED)
    set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${PP_${name}_LIBRARY})
  endif()
endfunction()
if(WIN32 OR EMSCRIPTEN)
  # Debian's libstb is built for this machine only; for Windows and the
  # browser the same headers are compiled here.
  find_path(PP_STB_INCLUDE_DIR stb/stb_image.h REQUIRED)
  add_library(pp_stb STATIC ${CMAKE_CURRENT_LIST_DIR}/stb_implementation.c)
  target_include_directories(pp_stb SYSTEM PUBLIC ${PP_STB_INCLUDE_DIR})
  target_compile_options(pp_stb PRIVATE -w)  # their code, their warnings
  add_library(PP::stb ALIAS pp_stb)
else()
  pp_import_library(PP::stb stb)  # stb_image and stb_image_write
endif()
pp_import_library(PP::3ds 3ds)    # lib3ds, which writes the data builder's models
pp_import_library(PP::m m)        # the C maths library
