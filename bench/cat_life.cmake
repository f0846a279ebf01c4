fellnest_bench(cat_life_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/cat_life_bench.cpp LIBS fellnest_cat fellnest_layout)
target_compile_definitions(cat_life_bench PRIVATE FELLNEST_RES_DIR="${CMAKE_BINARY_DIR}/res")
add_dependencies(cat_life_bench fellnest_resources fellnest_props)
