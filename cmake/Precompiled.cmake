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
