# The world editor's core: writers, the model, its checks and command line (test_editor), and
# a world built through the model from --new and played to its ending by the game itself.
velk_test_suite(editor velk_editor_core velk_field velk_data)

# The world built through the model from --new and played to the ending.
add_executable(velk_editor_story_world ${CMAKE_CURRENT_LIST_DIR}/story/story_world.cpp)
target_link_libraries(velk_editor_story_world PRIVATE velk_editor_core velk_game
                      velk_platform_offscreen)
add_test(NAME editor_built_world_plays_to_the_ending COMMAND velk_editor_story_world)
set_tests_properties(editor_built_world_plays_to_the_ending PROPERTIES LABELS editor TIMEOUT 600)

# The Japanese catalogue translates every text the editor's sources mark (po/catalogue.cmake).
add_test(NAME editor_catalogue_complete
         COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DMODE=check
                 -DWORK=${CMAKE_CURRENT_BINARY_DIR} -P ${CMAKE_SOURCE_DIR}/po/catalogue.cmake)
set_tests_properties(editor_catalogue_complete PROPERTIES LABELS editor)

# --check and --help of the built editor in each language, as the environment chooses it.
add_test(NAME editor_check_languages
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_languages.sh $<TARGET_FILE:velkarune-editor>
                 ${CMAKE_SOURCE_DIR})
set_tests_properties(editor_check_languages PROPERTIES LABELS editor)
