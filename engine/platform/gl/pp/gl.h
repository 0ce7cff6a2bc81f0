// The OpenGL API the renderer and the viewers call: OpenGL 3.3 core through
// libepoxy on the desktop, OpenGL ES 3.0 (WebGL 2) in the browser build.
// The renderer is one code for both; the few places where the two differ
// test PP_GL_ES.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#define PP_GL_ES 1
#else
#include <epoxy/gl.h>
#define PP_GL_ES 0
#endif
