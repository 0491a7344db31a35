#pragma once
// The one place the OpenGL 3.3 core API is included from. Mesa exports the core entry points,
// so prototypes are enough; no loader library needed.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
