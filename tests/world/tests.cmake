# The bundled world: its images are generated, so a fresh run of the generator must give the
# committed files byte for byte; its data files are edited with the world editor, whose check
# must find nothing in them, not even a warning; and the world itself is checked with the
# game's own readers (test_world).
add_test(NAME world_images_match_generator
         COMMAND ${CMAKE_COMMAND}
                 -DGENERATOR=$<TARGET_FILE:velkarune-artgen>
                 -DOUT=${CMAKE_BINARY_DIR}/world_check/img
                 -DREFERENCE=${CMAKE_SOURCE_DIR}/game/img
                 "-DFILES=mapchip.png;chara.bmp;back.jpg;cursor.png;sankaku.png"
                 -P ${CMAKE_CURRENT_LIST_DIR}/compare_generated.cmake)
set_tests_properties(world_images_match_generator PROPERTIES LABELS world)
add_test(NAME world_data_checks_clean_in_the_editor
         COMMAND bash -c "out=$($<TARGET_FILE:velkarune-editor> --check game) && test -z \"$out\" || { echo \"$out\"; exit 1; }"
         WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
set_tests_properties(world_data_checks_clean_in_the_editor PROPERTIES LABELS world)

add_executable(test_world ${CMAKE_CURRENT_LIST_DIR}/world_test.cpp)
target_link_libraries(test_world PRIVATE velk_editor_core velk_field velk_data velk_test_support)
gtest_discover_tests(test_world WORKING_DIRECTORY ${CMAKE_BINARY_DIR} DISCOVERY_TIMEOUT 60
                     PROPERTIES LABELS world)
