# The WebAssembly executables (scripts/web), from the same objects as the desktop build.
#
# floodbite (floodbite.js + .wasm): headless, for Node.js. It sees the machine's own files, so it
# takes the native executable's arguments and runs the same scenario scripts and replays.
target_compile_definitions(floodbite PRIVATE FB_WEB_NODE)
target_link_options(floodbite PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
                    -sENVIRONMENT=node -sTOTAL_STACK=8388608
                    "--pre-js=${CMAKE_SOURCE_DIR}/web/node-pre.js")
set_target_properties(floodbite PROPERTIES SUFFIX ".js")
set_property(TARGET floodbite APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/node-pre.js)
