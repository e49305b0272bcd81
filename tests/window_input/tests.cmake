# The window host's input read, driven by synthetic SDL events: needs no display (only SDL's
# event queue), so it runs with the unit layers and under the sanitizers.
add_executable(test_window_input ${CMAKE_CURRENT_LIST_DIR}/window_input_test.cpp)
target_link_libraries(test_window_input PRIVATE velk_platform_window GTest::gtest_main)
gtest_discover_tests(test_window_input WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60
                     PROPERTIES LABELS platform)
