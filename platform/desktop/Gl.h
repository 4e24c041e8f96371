#pragma once
// OpenGL 3.3 core declarations for the desktop backend. The entry points come straight from
// libOpenGL (glvnd), which dispatches to whatever context SDL made current (GLX or EGL).

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
