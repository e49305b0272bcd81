# Installing and running the game as a player does: where files live, the pace of the frame
# loop, the package and the installed game.
add_executable(test_install
  ${CMAKE_CURRENT_LIST_DIR}/pacing_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paths_test.cpp)
target_link_libraries(test_install PRIVATE velk_paths velk_data GTest::gtest GTest::gtest_main)
gtest_discover_tests(test_install DISCOVERY_TIMEOUT 60 PROPERTIES LABELS install)

# The Debian package, unpacked into a scratch root, and the installed game under Xvfb.
add_test(NAME install_package COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/package_test.sh ${CMAKE_BINARY_DIR})
# It runs the real game in a real window, so the sanitizer run leaves it out with the other
# window tests.
set_tests_properties(install_package PROPERTIES LABELS "install;window" TIMEOUT 300
                     RESOURCE_LOCK real_window)

# A recorded session replays to the identical trace.
add_test(NAME install_record_roundtrip
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/record_roundtrip.sh $<TARGET_FILE:velkarune-replay> ${CMAKE_SOURCE_DIR})
set_tests_properties(install_record_roundtrip PROPERTIES LABELS install TIMEOUT 300)
