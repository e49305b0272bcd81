# The committed CP932 tables must be what the generator makes from this machine's glibc.
add_test(NAME cp932_table_matches_generator
         COMMAND bash -c "$<TARGET_FILE:velkarune-cp932gen> ${CMAKE_BINARY_DIR}/cp932_table.inc && cmp ${CMAKE_BINARY_DIR}/cp932_table.inc ${CMAKE_SOURCE_DIR}/platform/cp932_table.inc")
set_tests_properties(cp932_table_matches_generator PROPERTIES LABELS platform)
