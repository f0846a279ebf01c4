# Opening the diary on a story of 20 entries: the page's model, the rebuilt controls and their
# layout and draw list, on the game's fonts (no GL).
fellnest_bench(diary_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/diary_bench.cpp
  LIBS fellnest_game_ui)
target_compile_definitions(diary_bench PRIVATE FELLNEST_BENCH_RES_DIR="${CMAKE_BINARY_DIR}/res")
add_dependencies(diary_bench fellnest_resources)
if(TARGET fellnest_fonts)
  add_dependencies(diary_bench fellnest_fonts)
endif()
