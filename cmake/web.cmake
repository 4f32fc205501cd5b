# The browser target: the same game as WebAssembly + WebGL 2 (emscripten), built by scripts/build-web.sh.
# Inputs (set by the script): STUNTLINE_WEB_PREFIX holds SDL2, Bullet and Dear ImGui built for wasm;
# STUNTLINE_WEB_HEADERS holds the host's header-only libraries (glm, nlohmann) without the rest of
# /usr/include; STUNTLINE_FONT_DIR the two fonts. The page is written to CMAKE_RUNTIME_OUTPUT_DIRECTORY.
set(STUNTLINE_WEB_PREFIX "" CACHE PATH "SDL2, Bullet and ImGui built for wasm")
set(STUNTLINE_WEB_HEADERS "" CACHE PATH "glm and nlohmann headers")
set(STUNTLINE_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "DejaVuSans.ttf and DejaVuSans-Bold.ttf")
set(STUNTLINE_WEB_FONTS "" CACHE PATH "the fonts to package, if a subset was made; else STUNTLINE_FONT_DIR")
if(NOT STUNTLINE_WEB_FONTS)
  set(STUNTLINE_WEB_FONTS "${STUNTLINE_FONT_DIR}")
endif()

stuntline_game_libraries(TARGET web ASSET_DIR "/assets"
  PLATFORM_INCLUDES ${STUNTLINE_WEB_PREFIX}/include/SDL2 ${STUNTLINE_WEB_PREFIX}/include/bullet
                    /usr/include/stb /usr/include/imgui
  SHARED_INCLUDES ${STUNTLINE_WEB_HEADERS})

add_executable(stuntline src/app/main.cpp)
set_target_properties(stuntline PROPERTIES OUTPUT_NAME index SUFFIX ".js")
target_compile_options(stuntline PRIVATE ${STUNTLINE_WARNINGS})
target_link_directories(stuntline PRIVATE ${STUNTLINE_WEB_PREFIX}/lib)
# The page (web/index.html, web/page.js) is our own; emscripten writes index.js, .wasm and .data.
# SDL2's audio calls two library functions that emscripten's own SDL2 port would have pulled in.
set(STUNTLINE_WEB_LINK
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
  # (read from a file: a '$' does not survive the trip through CMake, ninja and the shell)
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/cmake/web_library_funcs.json
  "-sEXPORTED_FUNCTIONS=[\"_main\",\"_web_save_now\",\"_web_set_hidden\",\"_web_set_motion\",\"_web_set_motion_state\",\"_web_scene\",\"_web_car\",\"_web_pref\",\"_web_frames\",\"_web_rect\",\"_web_drawn_rect\",\"_web_pressables\",\"_web_hit\",\"_web_smallest_text\",\"_web_set_safe_area\",\"_web_render_quality\"]"
  "-sEXPORTED_RUNTIME_METHODS=[\"ccall\",\"FS\"]"
  -lidbfs.js
  "SHELL:--exclude-file *.md"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${STUNTLINE_WEB_FONTS}/DejaVuSans.ttf@/assets/DejaVuSans.ttf"
  "SHELL:--preload-file ${STUNTLINE_WEB_FONTS}/DejaVuSans-Bold.ttf@/assets/DejaVuSans-Bold.ttf")
option(STUNTLINE_WEB_ASSERTIONS "The runtime's own checks, for finding a fault in the browser" OFF)
if(STUNTLINE_WEB_ASSERTIONS)
  list(APPEND STUNTLINE_WEB_LINK -sASSERTIONS=2 -sSTACK_OVERFLOW_CHECK=2 --profiling-funcs)
endif()
target_link_options(stuntline PRIVATE ${STUNTLINE_WEB_LINK})
target_link_libraries(stuntline PRIVATE stuntline_target stuntline_app imgui SDL2 BulletDynamics BulletCollision LinearMath)
file(GLOB_RECURSE STUNTLINE_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set_property(TARGET stuntline APPEND PROPERTY LINK_DEPENDS ${STUNTLINE_ASSET_FILES})

# The page's own files, the offline copy's version stamp and the app icons, beside the game.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
add_custom_command(TARGET stuntline POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR} -DOUT=$<TARGET_FILE_DIR:stuntline>
          -P ${CMAKE_SOURCE_DIR}/cmake/web_stamp.cmake
  COMMAND ${RSVG_CONVERT} -w 192 -h 192 ${CMAKE_SOURCE_DIR}/web/icon.svg -o $<TARGET_FILE_DIR:stuntline>/icon-192.png
  COMMAND ${RSVG_CONVERT} -w 512 -h 512 ${CMAKE_SOURCE_DIR}/web/icon.svg -o $<TARGET_FILE_DIR:stuntline>/icon-512.png
  COMMENT "The page, its offline copy and icons")
file(GLOB STUNTLINE_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*)
set_property(TARGET stuntline APPEND PROPERTY LINK_DEPENDS ${STUNTLINE_PAGE_FILES})
