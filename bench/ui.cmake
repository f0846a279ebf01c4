fellnest_bench(ui_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/ui_bench.cpp
  LIBS fellnest_ui_draw fellnest_ui_gallery fellnest_bench_ui_frames)
target_compile_definitions(ui_bench PRIVATE FELLNEST_BENCH_RES_DIR="${CMAKE_BINARY_DIR}/res")
add_dependencies(ui_bench fellnest_resources)
foreach(_needed fellnest_fonts fellnest_icons)
  if(TARGET ${_needed})
    add_dependencies(ui_bench ${_needed})
  endif()
endforeach()
