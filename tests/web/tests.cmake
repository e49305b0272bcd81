# The browser build (build-web/, made by `scripts/web --build-only`, which the test command
# runs first): the replay runner built for node against the native one, the page in headless
# Chromium, the unit suites and the page's own scripts in node. They are always registered: a missing browser
# build fails them, it never hides them.
set(VELK_WEB_BUILD ${CMAKE_SOURCE_DIR}/build-web CACHE PATH "The browser build scripts/web makes")
add_test(NAME web_replay_same
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/replay_same.sh $<TARGET_FILE:velkarune-replay>
                 ${VELK_WEB_BUILD}/game/velkarune-replay.js ${CMAKE_SOURCE_DIR})
add_test(NAME web_browser
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/browser.sh $<TARGET_FILE:velkarune-replay>
                 ${VELK_WEB_BUILD}/site ${CMAKE_SOURCE_DIR})
# The page on phones, laptops and a desktop at six device pixel ratios: the whole frame, sharp.
add_test(NAME web_screens
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/title_page.sh $<TARGET_FILE:velkarune-replay>
                 ${VELK_WEB_BUILD}/site ${CMAKE_SOURCE_DIR} screens_test.js)
# The page's pace on displays of 50 to 144 Hz, on a CPU slowed fourfold and fast-forwarded.
add_test(NAME web_pacing
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/title_page.sh $<TARGET_FILE:velkarune-replay>
                 ${VELK_WEB_BUILD}/site ${CMAKE_SOURCE_DIR} pacing_test.js)
set(velk_suite_names)
foreach(suite ${VELK_UNIT_SUITES})
  string(REGEX REPLACE ":.*" "" suite ${suite})
  list(APPEND velk_suite_names ${suite})
endforeach()
add_test(NAME web_unit_suites
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/unit_suites.sh ${VELK_WEB_BUILD}/game ${velk_suite_names})
add_test(NAME web_page_logic COMMAND node ${CMAKE_CURRENT_LIST_DIR}/page_test.js ${CMAKE_SOURCE_DIR})
# web/storage.js on fake-indexeddb (tests/web/node_modules, from the committed lock file).
add_test(NAME web_storage_logic
         COMMAND bash -c "cd \"$1\" && { [ -d node_modules/fake-indexeddb ] ||
                          npm ci --no-audit --no-fund --silent; } && node storage_test.js \"$2\"" -
                 ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_SOURCE_DIR})
# The site carries the notices of what the page holds, and emscripten's copyright file.
add_test(NAME web_site_notices
         COMMAND bash -c "cmp \"$1/THIRD-PARTY-NOTICES.txt\" \"$2/THIRD-PARTY-NOTICES.txt\" &&
                          grep -q . \"$1/emscripten-copyright.txt\"" -
                 ${VELK_WEB_BUILD}/site ${CMAKE_SOURCE_DIR})
# Every file of the site lies beside itself precompressed (.gz, and .br with brotli).
add_test(NAME web_site_precompressed
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/precompressed.sh ${VELK_WEB_BUILD}/site)
set_tests_properties(web_replay_same web_browser web_screens web_pacing web_unit_suites web_page_logic
                     web_storage_logic web_site_notices web_site_precompressed
                     PROPERTIES LABELS web TIMEOUT 900)
set_tests_properties(web_pacing PROPERTIES RUN_SERIAL TRUE)  # it measures rates of the clock
# The page's tests in Chromium press keys by the game's frames and read screenshots: one
# browser at a time, so that a loaded machine does not starve a tab between its steps.
set_tests_properties(web_browser web_screens PROPERTIES RESOURCE_LOCK chromium)
