# The real world editor in a real X window under Xvfb, driven by xdotool: paint a tile, save,
# close with and without unsaved changes; the written files are compared with the originals
# and the game is started on them. Also writes the editor's screenshots for the README.
# The window tests' close tool (tests/window) is built under the same conditions as here.
# The map view's arithmetic and its edits through the model, without a window.
file(GLOB velk_editor_ui_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
add_executable(test_editor_ui ${velk_editor_ui_tests})
target_link_libraries(test_editor_ui PRIVATE velk_editor_ui velk_test_support)
gtest_discover_tests(test_editor_ui WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60
                     PROPERTIES LABELS editor_ui)

# Every row of a world, one line each: the window test compares worlds with it.
add_executable(velk_world_rows ${CMAKE_CURRENT_LIST_DIR}/world_rows.cpp)
target_link_libraries(velk_world_rows PRIVATE velk_editor_core velk_data velk_platform_offscreen)

find_package(X11)
set(velk_editor_window_ready ${X11_FOUND})
foreach(program Xvfb xdotool xwininfo import convert)
  find_program(VELK_EDITOR_TOOL_${program} ${program})
  if(NOT VELK_EDITOR_TOOL_${program})
    set(velk_editor_window_ready FALSE)
  endif()
endforeach()
if(NOT velk_editor_window_ready)
  add_test(NAME editor_window_missing
           COMMAND bash -c "echo 'the editor window test needs Xvfb, xdotool, imagemagick and libx11-dev (scripts/deps)' >&2; exit 1")
  set_tests_properties(editor_window_missing PROPERTIES LABELS window)
  return()
endif()
add_test(NAME editor_window
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/editor_window.sh $<TARGET_FILE:velkarune-editor>
                 $<TARGET_FILE:velkarune-replay> ${CMAKE_SOURCE_DIR} $<TARGET_FILE:velk_close_window>
                 $<TARGET_FILE:velk_world_rows>)
set_tests_properties(editor_window PROPERTIES LABELS window TIMEOUT 300 RESOURCE_LOCK real_window)

# The place tool and the block tools in the real window: place by click, copy and paste.
add_test(NAME editor_place_window
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/editor_place_window.sh
                 $<TARGET_FILE:velkarune-editor> ${CMAKE_SOURCE_DIR} $<TARGET_FILE:velk_world_rows>)
set_tests_properties(editor_place_window PROPERTIES LABELS window TIMEOUT 180
                     RESOURCE_LOCK real_window)
# The layout at 1024x768 and 1280x800: every view's picture, and no item out of reach.
add_test(NAME editor_layout
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/editor_layout.sh $<TARGET_FILE:velkarune-editor>
                 ${CMAKE_SOURCE_DIR})
set_tests_properties(editor_layout PROPERTIES LABELS window TIMEOUT 600 RESOURCE_LOCK real_window)
# Fast typing: a burst of letters, arrow taps and Backspace 10 ms apart into a message field
# arrives whole and in order.
add_test(NAME editor_keys_window
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/editor_keys_window.sh
                 $<TARGET_FILE:velkarune-editor> ${CMAKE_SOURCE_DIR} $<TARGET_FILE:velk_world_rows>)
set_tests_properties(editor_keys_window PROPERTIES LABELS window TIMEOUT 300
                     RESOURCE_LOCK real_window)
