# The committed CP932 tables must be what the generator makes from this machine's glibc.
add_test(NAME cp932_table_matches_generator
         COMMAND bash -c "$<TARGET_FILE:velkarune-cp932gen> ${CMAKE_BINARY_DIR}/cp932_table.inc && cmp ${CMAKE_BINARY_DIR}/cp932_table.inc ${CMAKE_SOURCE_DIR}/platform/cp932_table.inc")
set_tests_properties(cp932_table_matches_generator PROPERTIES LABELS platform)

# The command-line convention of velkarune, velkarune-editor and velkarune-replay, in one
# table; and the game and the editor started without a display.
add_test(NAME command_lines_of_the_programs
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/command_lines.sh $<TARGET_FILE:velkarune>
                 $<TARGET_FILE:velkarune-editor> $<TARGET_FILE:velkarune-replay>
                 ${PROJECT_VERSION})
add_test(NAME no_display_says_so
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/no_display.sh $<TARGET_FILE:velkarune>
                 $<TARGET_FILE:velkarune-editor> ${CMAKE_SOURCE_DIR})
set_tests_properties(command_lines_of_the_programs PROPERTIES LABELS platform TIMEOUT 120)
# It starts SDL's video, whose system libraries (dbus) leak at exit, so the sanitizer run
# leaves it out with the real-window tests.
set_tests_properties(no_display_says_so PROPERTIES LABELS "platform;window" TIMEOUT 120)

# A world the player may not read: what the game says, its box, and nothing written before it
# starts. It starts the game on SDL's offscreen video, whose system libraries leak at exit, so
# the sanitizer run leaves it out with the real-window tests.
add_test(NAME start_up_faults_say_why
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/start_up_faults.sh $<TARGET_FILE:velkarune>
                 $<TARGET_FILE:velkarune-replay> ${CMAKE_SOURCE_DIR})
set_tests_properties(start_up_faults_say_why PROPERTIES LABELS "platform;window" TIMEOUT 300
                     SKIP_RETURN_CODE 77)
