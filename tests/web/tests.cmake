# The browser build (build-web/, made by `scripts/web --build-only`): the replay runner built
# for node against the native one, and the page in headless Chromium. They are registered
# when the build is configured with -DVELK_WEB_TESTS=ON; then a
# missing browser build fails them, it never skips them. The test command does not turn them
# on yet: a cold browser build from nothing on a fresh machine has not been proven in one go.
option(VELK_WEB_TESTS "Register the browser tests (needs scripts/web --build-only first)" OFF)
if(NOT VELK_WEB_TESTS)
  return()
endif()
set(VELK_WEB_BUILD ${CMAKE_SOURCE_DIR}/build-web CACHE PATH "The browser build scripts/web makes")
add_test(NAME web_replay_same
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/replay_same.sh $<TARGET_FILE:velkarune-replay>
                 ${VELK_WEB_BUILD}/game/velkarune-replay.js ${CMAKE_SOURCE_DIR})
add_test(NAME web_browser
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/browser.sh $<TARGET_FILE:velkarune-replay>
                 ${VELK_WEB_BUILD}/site ${CMAKE_SOURCE_DIR})
set_tests_properties(web_replay_same web_browser PROPERTIES LABELS web TIMEOUT 900)
