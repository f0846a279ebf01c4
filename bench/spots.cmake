fellnest_bench(spots_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/spots_bench.cpp LIBS fellnest_home fellnest_layout)
target_compile_definitions(spots_bench PRIVATE FELLNEST_TEST_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures")
