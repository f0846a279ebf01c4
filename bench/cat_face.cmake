fellnest_bench(cat_face_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/cat_face_bench.cpp LIBS fellnest_cat)
target_compile_definitions(cat_face_bench PRIVATE FELLNEST_BENCH_RES_DIR="${CMAKE_BINARY_DIR}/res")
add_dependencies(cat_face_bench fellnest_resources fellnest_cat_assets)
