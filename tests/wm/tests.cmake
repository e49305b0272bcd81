# The picture in the real window while it is resized and made fullscreen with F11, under
# Xvfb with openbox as the window manager and with none: it must always fill the window at
# the largest whole scale, centred.
# A missing tool fails these tests (scripts/deps installs them all), like the other window
# tests: they must never vanish quietly.
foreach(manager openbox none)
  add_test(NAME window_scale_${manager}
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/scale_window.sh $<TARGET_FILE:velkarune>
                   $<TARGET_FILE:velkarune-replay> ${CMAKE_SOURCE_DIR} ${manager})
  # Not beside the Chromium tests either: once, with two browsers busy beside it, the picture
  # after F11 never matched within the check's 30 s (not seen again, under CPU load or alone).
  set_tests_properties(window_scale_${manager} PROPERTIES LABELS window TIMEOUT 600
                       RESOURCE_LOCK "real_window;chromium")
endforeach()
