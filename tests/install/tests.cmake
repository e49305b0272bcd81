# Installing and running the game as a player does: where files live, the pace of the frame
# loop, the package and the installed game.
add_executable(test_install
  ${CMAKE_CURRENT_LIST_DIR}/pacing_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paths_test.cpp)
target_link_libraries(test_install PRIVATE velk_paths velk_data GTest::gtest GTest::gtest_main)
gtest_discover_tests(test_install DISCOVERY_TIMEOUT 60 PROPERTIES LABELS install)

# The Debian package scripts/package made (the test command makes it before ctest runs):
# lintian, its files unpacked into a scratch root, and the installed game under Xvfb.
set(VELK_PACKAGE_DIR ${CMAKE_SOURCE_DIR}/build-package CACHE PATH
    "Where scripts/package leaves the package the package test checks")
add_test(NAME install_package COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/package_test.sh
         ${VELK_PACKAGE_DIR} ${CMAKE_SOURCE_DIR} ${PROJECT_VERSION})
# It runs the real game in a real window, so the sanitizer run leaves it out with the other
# window tests.
set_tests_properties(install_package PROPERTIES LABELS "install;window" TIMEOUT 300
                     RESOURCE_LOCK real_window)

# A recorded session replays to the identical trace.
add_test(NAME install_record_roundtrip
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/record_roundtrip.sh $<TARGET_FILE:velkarune-replay> ${CMAKE_SOURCE_DIR})
set_tests_properties(install_record_roundtrip PROPERTIES LABELS install TIMEOUT 300)

# The version in one place: CHANGELOG.md, the metainfo, the package's changelog and the
# manual pages agree with the project's VERSION.
add_test(NAME install_release_version
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/release_test.sh ${CMAKE_SOURCE_DIR}
         ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
set_tests_properties(install_release_version PROPERTIES LABELS install TIMEOUT 60)

# THIRD-PARTY-NOTICES.txt is what packaging/third_party_notices.sh writes from the libraries
# installed here: a library upgrade that changes a notice fails until the file is written again.
add_test(NAME install_notices_current
         COMMAND bash -c "bash packaging/third_party_notices.sh | diff -u THIRD-PARTY-NOTICES.txt -"
         WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(install_notices_current PROPERTIES LABELS install TIMEOUT 60)
