# Replay scenarios: velkarune-replay on fixture worlds, checked against the trace and files.
file(GLOB replay_scenarios CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.check.sh)
foreach(check ${replay_scenarios})
  get_filename_component(name ${check} NAME)
  string(REPLACE ".check.sh" "" name ${name})
  # The first word of the script's first line names the world: "# world: small".
  file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/${name}.txt header LIMIT_COUNT 1)
  string(REGEX REPLACE "^# world: *([A-Za-z0-9_]+).*" "\\1" world "${header}")
  add_test(NAME replay_${name}
           COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/run_scenario.sh
                   $<TARGET_FILE:velkarune-replay> ${CMAKE_SOURCE_DIR} ${name} ${world})
  set_tests_properties(replay_${name} PROPERTIES LABELS replay TIMEOUT 600)
endforeach()
