# The real game in a real X window: started under Xvfb on a copy of game/, driven with xdotool,
# closed like a window manager closes it, and expected to exit with status 0.
find_package(X11)
find_program(VELK_XVFB Xvfb)
find_program(VELK_XDOTOOL xdotool)
if(X11_FOUND AND VELK_XVFB AND VELK_XDOTOOL)
  add_executable(velk_close_window ${CMAKE_CURRENT_LIST_DIR}/close_window.cpp)
  target_link_libraries(velk_close_window PRIVATE X11::X11)
  add_test(NAME window_smoke
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/window_smoke.sh $<TARGET_FILE:velkarune>
                   ${CMAKE_SOURCE_DIR} $<TARGET_FILE:velk_close_window>)
  set_tests_properties(window_smoke PROPERTIES LABELS window TIMEOUT 120 SKIP_RETURN_CODE 77)
  # Title, new game, save, back to the title, load: key presses only, checked on the save file
  # and on screenshots.
  add_test(NAME window_e2e
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/e2e_window.sh $<TARGET_FILE:velkarune>
                   ${CMAKE_SOURCE_DIR} $<TARGET_FILE:velk_close_window>)
  set_tests_properties(window_e2e PROPERTIES LABELS window TIMEOUT 300 SKIP_RETURN_CODE 77)
else()
  message(STATUS "window_smoke left out: needs the X11 headers, Xvfb and xdotool")
endif()
