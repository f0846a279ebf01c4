fellnest_bench(shelter_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/shelter_bench.cpp LIBS fellnest_data)
