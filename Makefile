# Entry points for a fresh Debian 12 machine. Each target installs what is
# missing (scripts/setup), configures and builds what it needs.
.PHONY: setup build play test bench asan fuzz clean

JOBS ?= $(shell nproc)

setup:
	./scripts/setup

build: setup
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

# Only the game: the tests and benchmarks wait for `make test` and `make bench`.
play: setup
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target ironroute
	./build/release/src/ironroute $(ARGS)

test: setup
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug

asan: setup
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

bench: build
	for b in build/release/bench/bench_*; do "$$b"; done

# Inputs up to 1 MB, so the fuzzer reaches nesting deep enough to exhaust a
# stack (the corpus holds a 100 KB entry of it).
FUZZ_SECONDS ?= 60
fuzz: setup
	cmake --preset fuzz
	cmake --build --preset fuzz --target fuzz_scene_loader -j $(JOBS)
	mkdir -p build/fuzz/corpus
	./build/fuzz/tests/fuzz/fuzz_scene_loader build/fuzz/corpus tests/fuzz/corpus/scene_loader \
	    -dict=tests/fuzz/scene_loader.dict -max_total_time=$(FUZZ_SECONDS) -max_len=1048576

clean:
	rm -rf build
