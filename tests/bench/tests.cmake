# The bench table (bench/report_table.py) fails when a row has no figure, so a benchmark that
# is renamed, fails or is left out cannot drop out of scripts/bench's table unnoticed.
add_test(NAME bench_table_misses_no_figure
         COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/report_table_test.py
                 ${CMAKE_SOURCE_DIR}/bench/report_table.py)
set_tests_properties(bench_table_misses_no_figure PROPERTIES LABELS bench)
