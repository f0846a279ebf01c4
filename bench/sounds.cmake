fellnest_bench(sounds_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/sounds_bench.cpp LIBS fellnest_sounds)
