# The real game in a real X window: started under Xvfb on a copy of game/, driven with xdotool,
# closed like a window manager closes it, and expected to exit with status 0.
# These tests need the X11 headers and the programs below (scripts/deps installs them). When
# any is missing they are not dropped: a test of the same label stands in for them and fails,
# naming what to install, so the test command cannot pass without them.
find_package(X11)
set(velk_window_missing "")
if(NOT X11_FOUND)
  list(APPEND velk_window_missing "X11 headers (libx11-dev)")
endif()
foreach(tool Xvfb:xvfb xdotool:xdotool xwininfo:x11-utils import:imagemagick convert:imagemagick)
  string(REPLACE ":" ";" tool_package ${tool})
  list(GET tool_package 0 program)
  list(GET tool_package 1 package)
  find_program(VELK_TOOL_${program} ${program})
  if(NOT VELK_TOOL_${program})
    list(APPEND velk_window_missing "${program} (${package})")
  endif()
endforeach()

if(velk_window_missing)
  string(REPLACE ";" ", " velk_window_missing "${velk_window_missing}")
  message(WARNING "The real-window tests cannot run, missing: ${velk_window_missing}. "
                  "ctest will fail on window_tests_missing until scripts/deps has installed them.")
  add_test(NAME window_tests_missing
           COMMAND bash -c "echo 'not built for want of: ${velk_window_missing}' >&2; exit 1")
  set_tests_properties(window_tests_missing PROPERTIES LABELS window)
  return()
endif()

add_executable(velk_close_window ${CMAKE_CURRENT_LIST_DIR}/close_window.cpp)
target_link_libraries(velk_close_window PRIVATE X11::X11)
add_test(NAME window_smoke
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/window_smoke.sh $<TARGET_FILE:velkarune>
                 $<TARGET_FILE:velkarune-replay> ${CMAKE_SOURCE_DIR} $<TARGET_FILE:velk_close_window>)
# The real-window tests run one at a time (RESOURCE_LOCK real_window): each waits for the
# picture every step needs, and two windows at once on a loaded machine only make that slower.
set_tests_properties(window_smoke PROPERTIES LABELS window TIMEOUT 120 RESOURCE_LOCK real_window)
# Title, new game, save, back to the title, load: key taps only, each step checked on the
# picture the replay runner draws after the same keys, and the save file.
add_test(NAME window_e2e
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e_window.sh $<TARGET_FILE:velkarune>
                 $<TARGET_FILE:velkarune-replay> ${CMAKE_SOURCE_DIR} $<TARGET_FILE:velk_close_window>)
set_tests_properties(window_e2e PROPERTIES LABELS window TIMEOUT 300 RESOURCE_LOCK real_window)
