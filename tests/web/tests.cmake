# The browser build (build-web/, made by `scripts/web --build-only`, which scripts/test runs
# before ctest): the replay runner built for node against the native one, and the page in
# headless Chromium. A missing browser build fails these tests; it never skips them.
set(VELK_WEB_BUILD ${CMAKE_SOURCE_DIR}/build-web CACHE PATH "The browser build scripts/web makes")
add_test(NAME web_replay_same
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/replay_same.sh $<TARGET_FILE:velkarune-replay>
                 ${VELK_WEB_BUILD}/game/velkarune-replay.js ${CMAKE_SOURCE_DIR})
add_test(NAME web_browser
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/browser.sh $<TARGET_FILE:velkarune-replay>
                 ${VELK_WEB_BUILD}/site ${CMAKE_SOURCE_DIR})
set_tests_properties(web_replay_same web_browser PROPERTIES LABELS web TIMEOUT 900)
