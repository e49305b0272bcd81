# The unit suites: one executable per folder of tests/, each with the game libraries it links
# ("folder:library,library"). The desktop build (tests/CMakeLists.txt), the browser build
# (web/web.cmake) and the browser's check that every suite runs there (tests/web) all read
# this one list.
set(VELK_UNIT_SUITES
  platform:velk_paths
  data:velk_data
  ui:velk_ui
  scenes:velk_scenes
  menus:velk_menus
  battle:velk_battle
  field:velk_field,velk_support
  game:velk_game)

# velk_for_each_unit_suite(FUNCTION): calls FUNCTION(name library...) for each suite.
macro(velk_for_each_unit_suite function)
  foreach(suite ${VELK_UNIT_SUITES})
    string(REPLACE ":" ";" parts ${suite})
    list(GET parts 0 suite_name)
    list(GET parts 1 suite_libraries)
    string(REPLACE "," ";" suite_libraries ${suite_libraries})
    cmake_language(CALL ${function} ${suite_name} ${suite_libraries})
  endforeach()
endmacro()
