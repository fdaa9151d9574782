#pragma once

namespace fb {

// The first lines of every shader: one source serves desktop OpenGL 3.3 and, in the browser,
// WebGL 2 (OpenGL ES 3.0, which also wants default precisions).
#ifdef __EMSCRIPTEN__
inline constexpr const char* kGlslVersion = "#version 300 es";
inline constexpr const char* kGlslPrelude =
    "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n";
#else
inline constexpr const char* kGlslVersion = "#version 330 core";
inline constexpr const char* kGlslPrelude = "#version 330 core\n";
#endif

}  // namespace fb
