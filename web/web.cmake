# The browser build, included by the top-level CMakeLists.txt under emscripten (scripts/web).
#   velkarune        the page: velkarune.html/.js/.wasm/.data (the bundled world and the font
#                    preloaded), run by the window host with web_host.cpp
#   velkarune-replay the replay runner for node, reading and writing the machine's files,
#                    so the replay scenarios run on the browser's build of the game too
set(VELK_WEB_FONT "" CACHE FILEPATH "The game's font as the page carries it (cut to CP932)")

# (Options that repeat go through SHELL: so that CMake keeps every one of them.)
# ASYNCIFY lets the game's own loops (the frame loop, the modal message box) hand the browser
# its turn in the middle of a frame and carry on where they were. Only the functions on a
# direct call path to those waits (web_host.cpp) are instrumented: the game reaches them
# through plain calls only, and SDL's own yields (after a present, in SDL_Delay) are switched
# off by the host (SDL_EMSCRIPTEN_ASYNCIFY=0), so no indirect call (SDL's drivers, freetype's
# tables) needs to be able to unwind. Instrumenting every function that makes an indirect
# call, the default, made the code 27 % larger and slower to compile at start-up.
set(velk_web_common_links -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB)

# The name of this world's browser storage (web/world_name.cmake), remade when a world file
# changes.
file(GLOB_RECURSE velk_world_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/game/img/*
     ${CMAKE_SOURCE_DIR}/game/gamedata/*)
set(velk_world_name_js ${CMAKE_BINARY_DIR}/world_name.js)
add_custom_command(OUTPUT ${velk_world_name_js}
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DOUTPUT=${velk_world_name_js}
          -P ${CMAKE_SOURCE_DIR}/web/world_name.cmake
  DEPENDS ${velk_world_files} ${CMAKE_SOURCE_DIR}/packaging/config.txt
          ${CMAKE_SOURCE_DIR}/web/world_name.cmake
  COMMENT "Naming the browser storage after the world")
add_custom_target(velk_world_name DEPENDS ${velk_world_name_js})

add_executable(velkarune ${CMAKE_SOURCE_DIR}/app/web_main.cpp)
add_dependencies(velkarune velk_world_name)
target_link_libraries(velkarune PRIVATE velk_game velk_platform_window)
set_target_properties(velkarune PROPERTIES SUFFIX .html)
target_link_options(velkarune PRIVATE ${velk_web_common_links}
  -sASYNCIFY=1 -sASYNCIFY_IGNORE_INDIRECT=1 -sASYNCIFY_STACK_SIZE=65536 -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sMINIFY_HTML=0 -sENVIRONMENT=web
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  "SHELL:--pre-js ${velk_world_name_js}"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/storage.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/game/img@/game/img"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/game/gamedata@/game/gamedata"
  "SHELL:--exclude-file *savedata.wgd*"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/packaging/config.txt@/game/config.txt"
  "SHELL:--preload-file ${VELK_WEB_FONT}@${VELK_FONT_PATH}")
set_property(TARGET velkarune APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/web/shell.html ${CMAKE_SOURCE_DIR}/web/storage.js ${velk_world_name_js}
  ${VELK_WEB_FONT})
# The page's loading bar knows the size of every file it loads.
add_custom_command(TARGET velkarune POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DDIR=$<TARGET_FILE_DIR:velkarune>
          -DHTML=$<TARGET_FILE_DIR:velkarune>/velkarune.html
          -P ${CMAKE_SOURCE_DIR}/web/file_sizes.cmake)
# web/page.js is not linked in: scripts/web copies it beside index.html.

add_executable(velkarune-replay ${CMAKE_SOURCE_DIR}/app/replay_main.cpp)
target_link_libraries(velkarune-replay PRIVATE velk_game velk_platform_offscreen velk_usage)
target_link_options(velkarune-replay PRIVATE ${velk_web_common_links}
  -sNODERAWFS=1 -sSINGLE_FILE=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node)

# The unit suites of tests/ built for node (target web_unit_tests, not part of the page; the
# test command builds it): each suite runs whole in node on the machine's files, as the
# desktop's does. GoogleTest is built from the source Debian's libgtest-dev ships.
set(VELK_WEB_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source tree")
if(NOT EXISTS ${VELK_WEB_GTEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest source in ${VELK_WEB_GTEST_SOURCE} (libgtest-dev)")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(${VELK_WEB_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
add_custom_target(web_unit_tests)
add_library(velk_web_test_support STATIC EXCLUDE_FROM_ALL
  ${CMAKE_SOURCE_DIR}/tests/support/test_main.cpp ${CMAKE_SOURCE_DIR}/tests/support/test_support.cpp)
target_link_libraries(velk_web_test_support PUBLIC velk_platform_offscreen gtest gmock)
target_compile_definitions(velk_web_test_support PUBLIC
  VELK_SOURCE_DIR="${CMAKE_SOURCE_DIR}" VELK_BINARY_DIR="${CMAKE_BINARY_DIR}")
# The suites and the libraries they link: the desktop build's own list.
function(velk_web_test_suite name)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${name}/*.cpp)
  add_executable(test_${name} EXCLUDE_FROM_ALL ${sources})
  target_link_libraries(test_${name} PRIVATE ${ARGN} velk_web_test_support)
  # -O1 at the link (after the build type's -O3): binaryen's full optimisation of every
  # suite takes minutes and buys a test nothing; the code is compiled optimised all the same.
  target_link_options(test_${name} PRIVATE ${velk_web_common_links}
    -sNODERAWFS=1 -sSINGLE_FILE=1 -sEXIT_RUNTIME=1 -sENVIRONMENT=node -O1)
  add_dependencies(web_unit_tests test_${name})
endfunction()
include(${CMAKE_SOURCE_DIR}/tests/unit_suites.cmake)
velk_for_each_unit_suite(velk_web_test_suite)

