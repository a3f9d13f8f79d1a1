#pragma once

// OpenGL 3.3 core through libepoxy on the desktop; WebGL 2 (OpenGL ES 3.0) in the browser, whose
// calls the renderer keeps to.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace app {

// The first line of every shader: one source of each serves GL 3.3 core and GLSL ES 3.00.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kShaderVersion =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n"
    "precision highp sampler2DArray;\n";
inline constexpr const char* kImGuiShaderVersion = "#version 300 es";
#else
inline constexpr const char* kShaderVersion = "#version 330 core\n";
inline constexpr const char* kImGuiShaderVersion = "#version 330 core";
#endif

}  // namespace app
