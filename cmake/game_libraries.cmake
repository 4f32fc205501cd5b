# The game's libraries, one per layer, the same for every target (CMakeLists.txt builds the desktop,
# cmake/web.cmake the browser). Each layer links the one below it and sees only its headers' folder
# root (src/); the libraries the platform stands on (SDL2, GL, Bullet, Dear ImGui, stb) are the
# platform's own, so a file above it that includes one of their headers does not compile.
#
#   stuntline_platform  src/platform/   our engine and the package substitutes
#   stuntline_world     src/world/      game content: tracks, level files, cars, the map, the autopilot
#   stuntline_game      src/core/ services/ upgrades/ gameplay/ menus/   the game itself
#   stuntline_scenes    src/scenes/     the scene set-ups
#   stuntline_app       src/app/        the command line, the runners' shared parts, automation
#   stuntline_target    src/targets/<target>/   what differs per target (targets/target.h), as object
#                       files linked into each binary: the platform calls into them
#
# stuntline_game_libraries(TARGET desktop|web   ASSET_DIR <where the game reads its data>
#     PLATFORM_INCLUDES <dirs>       PLATFORM_LIBRARIES <libraries>    (the platform's own)
#     SHARED_INCLUDES <dirs>         SHARED_LIBRARIES <libraries>      (header-only: glm, JSON))
# The warnings every file of the game is built with, on every target.
set(STUNTLINE_WARNINGS -Wall -Wextra -Wpedantic -Wno-unused-parameter)
if(EMSCRIPTEN)
  # The toolchain's libc++ 13 has coroutines only as std::experimental (platform/engine/coroutine_compat.h),
  # and the page's JavaScript inside the browser's backends names its arguments $0, $1, ...
  list(APPEND STUNTLINE_WARNINGS -Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
endif()
if(STUNTLINE_WERROR)
  list(APPEND STUNTLINE_WARNINGS -Werror)
endif()

function(stuntline_game_libraries)
  cmake_parse_arguments(G "" "TARGET;ASSET_DIR"
    "PLATFORM_INCLUDES;PLATFORM_LIBRARIES;SHARED_INCLUDES;SHARED_LIBRARIES" ${ARGN})
  set(src ${CMAKE_SOURCE_DIR}/src)

  function(stuntline_layer name)
    set(sources)
    foreach(folder ${ARGN})
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${src}/${folder}/*.cpp)
      list(APPEND sources ${found})
    endforeach()
    list(FILTER sources EXCLUDE REGEX ".*/src/app/main\\.cpp$")
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${src})
    target_compile_options(${name} PRIVATE ${STUNTLINE_WARNINGS})
  endfunction()

  stuntline_layer(stuntline_platform platform)
  target_include_directories(stuntline_platform SYSTEM PRIVATE ${G_PLATFORM_INCLUDES}
    PUBLIC ${G_SHARED_INCLUDES})
  target_link_libraries(stuntline_platform PRIVATE ${G_PLATFORM_LIBRARIES} PUBLIC ${G_SHARED_LIBRARIES})
  target_compile_definitions(stuntline_platform PUBLIC GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL
    PRIVATE STUNTLINE_ASSET_DIR="${G_ASSET_DIR}")

  stuntline_layer(stuntline_world world)
  target_link_libraries(stuntline_world PUBLIC stuntline_platform)

  stuntline_layer(stuntline_game core services upgrades gameplay menus)
  target_link_libraries(stuntline_game PUBLIC stuntline_world)

  stuntline_layer(stuntline_scenes scenes)
  target_link_libraries(stuntline_scenes PUBLIC stuntline_game)

  stuntline_layer(stuntline_app app)
  target_link_libraries(stuntline_app PUBLIC stuntline_scenes)

  file(GLOB target_sources CONFIGURE_DEPENDS ${src}/targets/${G_TARGET}/*.cpp)
  add_library(stuntline_target OBJECT ${target_sources})
  target_compile_options(stuntline_target PRIVATE ${STUNTLINE_WARNINGS})
  target_include_directories(stuntline_target SYSTEM PRIVATE ${G_PLATFORM_INCLUDES})
  target_link_libraries(stuntline_target PUBLIC stuntline_app PRIVATE ${G_PLATFORM_LIBRARIES})
endfunction()
