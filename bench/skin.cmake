fellnest_bench(skin_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/skin_bench.cpp LIBS fellnest_render_data)
