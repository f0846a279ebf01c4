# Fellnest: the commands a developer needs. Every target installs missing Debian packages first.
#   make run     release build, then start the game
#   make test    debug build with tests, then every test through CTest
#   make debug   debug build of the game (with the debug start options) at build/debug/fellnest
#   make sanitize-test   the tests again under AddressSanitizer + UndefinedBehaviorSanitizer
#   make bench   release build of the benchmarks, then run them
#   make fuzz    the save reader under libFuzzer for FUZZ_SECONDS (default 600)

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 600
WERROR ?= ON
CMAKE := cmake -G Ninja -S .
# The test build keeps line tables only: backtraces and sanitizer reports stay readable, it
# compiles a quarter faster and takes a fifth of the disk. `make debug DEBUG_INFO=-g` for a
# debugger that shows variables.
DEBUG_INFO ?= -g1
CTEST := ctest --output-on-failure -j $(JOBS) --timeout 600

.PHONY: deps run release debug-config debug test sanitize-test bench fuzz clean

deps:
	@sh scripts/install-deps.sh

release: deps
	@$(CMAKE) -B build/release -DCMAKE_BUILD_TYPE=Release -DFELLNEST_TESTS=OFF >/dev/null
	@cmake --build build/release --target fellnest -j $(JOBS)

run: release
	./build/release/fellnest $(ARGS)

debug-config: deps
	@$(CMAKE) -B build/debug -DCMAKE_BUILD_TYPE=Debug -DFELLNEST_DEBUG_OPTIONS=ON \
		-DFELLNEST_TESTS=ON -DFELLNEST_WERROR=$(WERROR) -DCMAKE_CXX_FLAGS_DEBUG="$(DEBUG_INFO)" >/dev/null

debug: debug-config
	@cmake --build build/debug --target fellnest -j $(JOBS)

test: debug-config
	@cmake --build build/debug -j $(JOBS)
	@$(CTEST) --test-dir build/debug

sanitize-test: deps
	@$(CMAKE) -B build/asan -DCMAKE_BUILD_TYPE=Debug -DFELLNEST_DEBUG_OPTIONS=ON -DFELLNEST_TESTS=ON \
		-DFELLNEST_SANITIZE=ON -DFELLNEST_WERROR=$(WERROR) -DCMAKE_CXX_FLAGS_DEBUG=-g1 >/dev/null
	@cmake --build build/asan -j $(JOBS)
	@# Mesa's software rasteriser draws in the test's own thread: LeakSanitizer stops every thread
	@# to scan for leaks and has been seen to crash on llvmpipe's workers.
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 LP_NUM_THREADS=0 \
		$(CTEST) --test-dir build/asan

bench: deps
	@$(CMAKE) -B build/bench -DCMAKE_BUILD_TYPE=Release -DFELLNEST_BENCH=ON -DFELLNEST_TESTS=OFF >/dev/null
	@cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bench/*_bench; do echo "== $$b"; $$b || exit 1; done

fuzz:
	@sh scripts/install-deps.sh clang libclang-rt-14-dev
	@CC=clang CXX=clang++ $(CMAKE) -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFELLNEST_FUZZ=ON \
		-DFELLNEST_TESTS=OFF >/dev/null
	@cmake --build build/fuzz --target fuzz_save_reader -j $(JOBS)
	@mkdir -p build/fuzz/work_save_reader
	build/fuzz/fuzz/fuzz_save_reader -dict=fuzz/save_reader.dict -max_total_time=$(FUZZ_SECONDS) \
		-max_len=8192 -print_final_stats=1 -artifact_prefix=build/fuzz/ \
		build/fuzz/work_save_reader fuzz/corpus/save_reader

clean:
	rm -rf build
