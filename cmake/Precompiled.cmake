# Precompiled headers: the standard library, GoogleTest, JSON and the engine's most included headers
# are parsed once per library instead of once per source file.
option(FB_PCH "Precompile the headers most source files include" ON)

# ccache caches precompiled builds only when told to accept what a header's build varies in.
if(FB_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(CMAKE_CXX_COMPILER_LAUNCHER
      ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros
      ${CMAKE_CXX_COMPILER_LAUNCHER})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-fpch-preprocess)
  elseif(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
  endif()
endif()

# fb_precompile(TARGET header...): precompile these headers for the target's sources.
function(fb_precompile target)
  if(FB_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
    # A header built with other flags is skipped and the sources compile without it: say so.
    target_compile_options(${target} PRIVATE -Winvalid-pch)
  endif()
endfunction()

# fb_precompile_from(TARGET DONOR): use the donor's precompiled header (same flags required).
function(fb_precompile_from target donor)
  if(FB_PCH)
    target_precompile_headers(${target} REUSE_FROM ${donor})
    target_compile_options(${target} PRIVATE -Winvalid-pch)
  endif()
endfunction()

# The standard library and JSON, precompiled once for the engine's small libraries (which share
# the project's flags and nothing else).
function(fb_add_common_pch)
  if(NOT FB_PCH)
    return()
  endif()
  set(anchor ${CMAKE_BINARY_DIR}/fb_pch_common.cpp)
  # Written only when it changes: a rewrite on every configure would rebuild it on every build.
  file(CONFIGURE OUTPUT ${anchor} CONTENT "// Anchors the common precompiled header.\n")
  add_library(fb_pch_common OBJECT ${anchor})
  target_link_libraries(fb_pch_common PRIVATE nlohmann_json::nlohmann_json)
  fb_precompile(fb_pch_common <algorithm> <cmath> <cstdint> <filesystem> <fstream> <functional>
                <map> <memory> <optional> <sstream> <string> <unordered_map> <vector>
                <nlohmann/json.hpp>)
endfunction()

# fb_precompile_executables(DIR DONOR [LINKING LIB]): every executable made in DIR (and linking a
# library whose name holds LIB) that has no precompiled header of its own, and does not turn them
# off, uses the donor's.
function(fb_precompile_executables dir donor)
  cmake_parse_arguments(arg "" "LINKING" "" ${ARGN})
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    get_target_property(off ${t} DISABLE_PRECOMPILE_HEADERS)
    get_target_property(own ${t} PRECOMPILE_HEADERS)
    get_target_property(reuse ${t} PRECOMPILE_HEADERS_REUSE_FROM)
    get_target_property(libs ${t} LINK_LIBRARIES)
    if(type STREQUAL "EXECUTABLE" AND NOT off AND NOT own AND NOT reuse
       AND (NOT arg_LINKING OR "${libs}" MATCHES "${arg_LINKING}"))
      fb_precompile_from(${t} ${donor})
    endif()
  endforeach()
  foreach(d ${subdirs})
    fb_precompile_executables(${d} ${donor} ${ARGN})
  endforeach()
endfunction()
