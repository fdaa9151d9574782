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

# floodbite_web: the page's module (build-web/site): the window build on WebGL 2 with the content
# packed beside it and saves in IndexedDB.
if(FB_WINDOW)
  find_package(OpenGL REQUIRED)
  pkg_check_modules(FB_WINDOW_DEPS REQUIRED IMPORTED_TARGET sdl2 imgui stb zlib)
  add_executable(floodbite_web main.cpp WebWindowModule.cpp WindowRun.cpp WindowReplay.cpp
                               ${CMAKE_SOURCE_DIR}/platform/app/WindowSystem.cpp)
  fb_link_game(floodbite_web)
  target_compile_definitions(floodbite_web PRIVATE FB_HAS_WINDOW FB_WEB_PAGE)
  target_link_libraries(floodbite_web PRIVATE fb_app fb_render fb_audio_sdl PkgConfig::FB_WINDOW_DEPS)
  set(FB_WEB_SITE ${CMAKE_BINARY_DIR}/site)
  set_target_properties(floodbite_web PROPERTIES OUTPUT_NAME floodbite SUFFIX ".js"
                        RUNTIME_OUTPUT_DIRECTORY ${FB_WEB_SITE})
  target_link_options(floodbite_web PRIVATE
    -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1
    -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=8388608 -sEXIT_RUNTIME=0 -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,callMain] -sINVOKE_RUN=0
    # SDL's audio calls these from its JavaScript, where the linker does not see the calls (a
    # file: the names start with '$', which the shell would expand).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl-js-helpers.json"
    "--preload-file=${FB_CONTENT_DIR}@/content"
    "--preload-file=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    "--preload-file=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
  # The page's own files are copied when the module links; an edit to them relinks it.
  set_property(TARGET floodbite_web APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/index.html
               ${CMAKE_SOURCE_DIR}/web/page.js ${CMAKE_SOURCE_DIR}/web/sdl-js-helpers.json)
  add_custom_command(TARGET floodbite_web POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/page.js
            ${FB_WEB_SITE}/)
endif()
