fellnest_bench(save_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/save_bench.cpp LIBS fellnest_services)
