# The WebAssembly build (scripts/web): compile options every target shares. Errors in data are
# exceptions caught and logged as on the desktop, so exceptions are on (WebAssembly's own).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
set(FB_BENCH OFF CACHE BOOL "" FORCE)
# Its libc++ keeps coroutines in std::experimental; this header names them in std.
list(APPEND CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${CMAKE_CURRENT_LIST_DIR}/web-include)
add_compile_options(-Wno-deprecated-experimental-coroutine)
# The deps scripts/web built from Debian's sources; header-only ones (JSON, CLI11) are reached the
# way /usr/include reaches them on the desktop (every target, the header checks too).
set(FB_WEB_DEPS "" CACHE PATH "Prefix of the WebAssembly deps (scripts/web)")
if(FB_WEB_DEPS)
  list(APPEND CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${FB_WEB_DEPS}/include)
endif()
# WebGL comes with the module's own library; there is no GL library to link.
if(NOT TARGET OpenGL::GL)
  add_library(OpenGL::GL INTERFACE IMPORTED)
endif()
