fellnest_bench(renderer_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/renderer_bench.cpp
  LIBS fellnest_showcase fellnest_render fellnest_platform fellnest_shot_support)
target_compile_definitions(renderer_bench PRIVATE FELLNEST_BENCH_RES_DIR="${CMAKE_BINARY_DIR}/res")
add_dependencies(renderer_bench fellnest_resources)
if(TARGET fellnest_fonts)
  add_dependencies(renderer_bench fellnest_fonts)
endif()
