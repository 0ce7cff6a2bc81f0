# pp_add_windows_resources(TARGET FILE DESCRIPTION): the icon, version and
# manifest of a Windows executable (packaging/windows/program.rc.in). The
# icon is drawn by the native build's iconmaker and passed in as
# PP_WINDOWS_ICON; without it the executable has none of these.
if(WIN32)
  enable_language(RC)
endif()

function(pp_add_windows_resources target file description)
  if(NOT WIN32 OR NOT PP_WINDOWS_ICON)
    return()
  endif()
  set(PP_RC_FILE ${file})
  set(PP_RC_NAME ${target})
  set(PP_RC_DESCRIPTION ${description})
  set(PP_RC_MANIFEST ${PROJECT_SOURCE_DIR}/packaging/windows/program.manifest)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  set_property(SOURCE ${rc} APPEND PROPERTY OBJECT_DEPENDS ${PP_WINDOWS_ICON} ${PP_RC_MANIFEST})
endfunction()
