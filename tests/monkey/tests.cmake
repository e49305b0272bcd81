# The monkey run: the whole game under seeded random input, the rules of play checked after
# every frame. Each seed is one test; MONKEY_FRAMES (default 200000) sets the frames per seed.
add_executable(velk_monkey ${CMAKE_CURRENT_LIST_DIR}/monkey.cpp ${CMAKE_SOURCE_DIR}/fuzz/invariants.cpp)
target_link_libraries(velk_monkey PRIVATE velk_game velk_platform_offscreen)
foreach(seed 1 2 3)
  add_test(NAME monkey_seed_${seed}
           COMMAND velk_monkey --source ${CMAKE_SOURCE_DIR} --seed ${seed})
  set_tests_properties(monkey_seed_${seed} PROPERTIES LABELS monkey TIMEOUT 1800)
endforeach()
