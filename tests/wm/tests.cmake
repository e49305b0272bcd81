# The picture in the real window while it is resized and made fullscreen with F11, under
# Xvfb with openbox as the window manager and with none: it must always fill the window at
# the largest whole scale, centred.
find_program(VELK_WM_XVFB Xvfb)
find_program(VELK_WM_XDOTOOL xdotool)
if(VELK_WM_XVFB AND VELK_WM_XDOTOOL)
  foreach(manager openbox none)
    add_test(NAME window_scale_${manager}
             COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/scale_window.sh $<TARGET_FILE:velkarune>
                     $<TARGET_FILE:velkarune-replay> ${CMAKE_SOURCE_DIR} ${manager})
    set_tests_properties(window_scale_${manager} PROPERTIES LABELS window TIMEOUT 600 SKIP_RETURN_CODE 77)
  endforeach()
else()
  message(STATUS "window_scale tests left out: need Xvfb and xdotool")
endif()
