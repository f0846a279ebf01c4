fellnest_bench(render_data_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/render_data_bench.cpp LIBS fellnest_render_data)
