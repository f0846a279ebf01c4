fellnest_bench(cat_body_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/cat_body_bench.cpp
  LIBS fellnest_cat fellnest_render fellnest_platform fellnest_shot_support)
target_compile_definitions(cat_body_bench PRIVATE FELLNEST_BENCH_RES_DIR="${CMAKE_BINARY_DIR}/res")
add_dependencies(cat_body_bench fellnest_resources fellnest_cat_assets)
