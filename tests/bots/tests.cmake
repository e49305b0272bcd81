# The play bots: velk_playbot plays the bundled world to the ending through the game's own
# frame hooks. The optimal run writes the play-through replay (target playthrough-update);
# the newcomer run, which knows only what the screen shows, must reach the ending too; the
# defeat run writes the replay of a lost game (target defeat-update).
add_executable(velk_playbot ${CMAKE_CURRENT_LIST_DIR}/playbot.cpp)
target_link_libraries(velk_playbot PRIVATE velk_game velk_platform_offscreen)

# The newcomer must finish within 45 minutes of play (frames at 60 a second plus 3 s to think
# over each decision), and must not fall before level 3: the first hour holds no wall.
add_test(NAME bot_newcomer_reaches_the_ending
         COMMAND velk_playbot --source ${CMAKE_SOURCE_DIR} --mode newcomer --budget-minutes 45
                 --no-defeat-below 3)
set_tests_properties(bot_newcomer_reaches_the_ending PROPERTIES LABELS bots TIMEOUT 900)
add_test(NAME bot_optimal_reaches_the_ending
         COMMAND velk_playbot --source ${CMAKE_SOURCE_DIR} --mode optimal)
set_tests_properties(bot_optimal_reaches_the_ending PROPERTIES LABELS bots TIMEOUT 900)

# `cmake --build <dir> --target playthrough-update` rewrites tests/replay/playthrough.txt.
add_custom_target(playthrough-update
  COMMAND velk_playbot --source ${CMAKE_SOURCE_DIR} --mode optimal
          --script-out ${CMAKE_SOURCE_DIR}/tests/replay/playthrough.txt
  DEPENDS velk_playbot
  COMMENT "Writing tests/replay/playthrough.txt")
# `cmake --build <dir> --target defeat-update` rewrites tests/replay/defeat.txt.
add_custom_target(defeat-update
  COMMAND velk_playbot --source ${CMAKE_SOURCE_DIR} --mode defeat
          --script-out ${CMAKE_SOURCE_DIR}/tests/replay/defeat.txt
  DEPENDS velk_playbot
  COMMENT "Writing tests/replay/defeat.txt")

# The committed replays are what the bots write today: after a change to the world or to the
# bots, the update targets above must be run.
foreach(script playthrough defeat)
  if(script STREQUAL playthrough)
    set(mode optimal)
  else()
    set(mode defeat)
  endif()
  add_test(NAME bot_${script}_script_is_current
           COMMAND bash -c "$<TARGET_FILE:velk_playbot> --source ${CMAKE_SOURCE_DIR} --mode ${mode} --script-out ${CMAKE_BINARY_DIR}/bot_${script}.txt > /dev/null && cmp ${CMAKE_BINARY_DIR}/bot_${script}.txt ${CMAKE_SOURCE_DIR}/tests/replay/${script}.txt")
  set_tests_properties(bot_${script}_script_is_current PROPERTIES LABELS bots TIMEOUT 900)
endforeach()

# velk_duel_odds: the win rates by level against one enemy (the walkthrough's table).
add_executable(velk_duel_odds ${CMAKE_CURRENT_LIST_DIR}/duel_odds.cpp)
target_link_libraries(velk_duel_odds PRIVATE velk_battle velk_data velk_platform_offscreen)
# The last fight stays dangerous: in the best gear the world hands out, a hero of level 10 or
# below seldom beats the strongest enemy, one of level 15 nearly always does.
add_test(NAME world_final_fight_stays_dangerous
         COMMAND velk_duel_odds --source ${CMAKE_SOURCE_DIR} --levels 1-10 --at-most 10)
add_test(NAME world_final_fight_can_be_won
         COMMAND velk_duel_odds --source ${CMAKE_SOURCE_DIR} --levels 15-20 --at-least 95)
set_tests_properties(world_final_fight_stays_dangerous world_final_fight_can_be_won
                     PROPERTIES LABELS world)
