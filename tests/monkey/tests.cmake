# The monkey run: the whole game under seeded random input, the rules of play checked after
# every frame. Each seed is one test: two on the bundled world, one on the small world, whose
# enemies stand close enough to the hero for random play to fight. A seed fails when it never
# reaches the field and a battle there (on the small world seeds 3 and 7 never fight in 200000
# frames; 4 does). MONKEY_FRAMES sets the frames per seed (default 200000).
add_executable(velk_monkey ${CMAKE_CURRENT_LIST_DIR}/monkey.cpp)
target_link_libraries(velk_monkey PRIVATE velk_support velk_game velk_platform_offscreen)

function(velk_monkey_test name)
  add_test(NAME ${name} COMMAND velk_monkey --source ${CMAKE_SOURCE_DIR} ${ARGN})
  set_tests_properties(${name} PROPERTIES LABELS monkey TIMEOUT 1800)
endfunction()
velk_monkey_test(monkey_seed_1 --seed 1)
velk_monkey_test(monkey_seed_2 --seed 2)
velk_monkey_test(monkey_small_seed_4 --seed 4 --world small)
