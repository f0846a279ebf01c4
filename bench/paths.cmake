fellnest_bench(paths_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/paths_bench.cpp LIBS fellnest_home)
