# The heads-up display at 1280x720: idle, hover and relayout frames, with and without GL, and the
# one-second tick's refresh, on the game's fonts and icons.
fellnest_bench(hud_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/hud_bench.cpp
  LIBS fellnest_game_ui fellnest_ui_draw fellnest_bench_ui_frames)
target_compile_definitions(hud_bench PRIVATE FELLNEST_BENCH_RES_DIR="${CMAKE_BINARY_DIR}/res")
add_dependencies(hud_bench fellnest_resources)
foreach(_needed fellnest_fonts fellnest_icons)
  if(TARGET ${_needed})
    add_dependencies(hud_bench ${_needed})
  endif()
endforeach()
