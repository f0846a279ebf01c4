fellnest_bench(pointer_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/pointer_bench.cpp LIBS fellnest_home fellnest_cat fellnest_game_ui)
target_compile_definitions(pointer_bench PRIVATE FELLNEST_BENCH_RES_DIR="${CMAKE_BINARY_DIR}/res")
add_dependencies(pointer_bench fellnest_resources fellnest_cat_assets fellnest_hand)
