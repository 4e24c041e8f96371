#pragma once
// OpenGL 3.3 core declarations for the desktop backend. The entry points come straight from
// libOpenGL (glvnd), which dispatches to whatever context SDL made current (GLX or EGL). In a web
// page the same renderer draws through WebGL 2, which is OpenGL ES 3.0.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif
