# Front door for people: `make test` and `make play` do all set-up on a fresh Debian 12 machine.
JOBS ?= $(shell nproc)

.PHONY: all deps build test asan bench fuzz play format clean

all: build

deps:
	@scripts/install-deps

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

test: build
	ctest --preset release -j $(JOBS)

asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: build
	build/release/bench/engine_bench
	build/release/bench/game_bench

fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	rm -rf build/fuzz/corpus && mkdir -p build/fuzz/corpus && cp tests/fuzz/corpus/*/* build/fuzz/corpus
	build/fuzz/tests/fuzz/content_fuzz -max_total_time=60 -dict=tests/fuzz/content.dict \
	    -artifact_prefix=build/fuzz/ build/fuzz/corpus

play: build
	build/release/app/skirmish play

format:
	find engine game app tests bench -name '*.h' -o -name '*.cpp' 2>/dev/null | xargs -r clang-format -i

clean:
	rm -rf build
