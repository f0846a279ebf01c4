fellnest_bench(synth_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/synth_bench.cpp LIBS fellnest_music)
