# The plug-in's sources that do not depend on the platform, shared by the
# Linux build and the Windows cross builds. Each build adds one display back
# end (display_xrandr.cpp or display_win32.cpp).
set(VEXMODE_CORE_SOURCES
  change_res.cpp
  interface_object.cpp
  registration_class.cpp
  scripting_class.cpp
  vexmode.cpp)
list(TRANSFORM VEXMODE_CORE_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
