fellnest_bench(bus_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/bus_bench.cpp LIBS fellnest_services)
