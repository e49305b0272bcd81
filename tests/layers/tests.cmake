# No include runs upward: the floor plan of docs/CONVENTIONS.md, checked on every source file.
add_test(NAME layers_floor_plan
         COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                 -P ${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake)
set_tests_properties(layers_floor_plan PROPERTIES LABELS layers)
