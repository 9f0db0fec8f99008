# Thin entry points; CMake does the real work. Every target installs missing packages first.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps build assets play test bench lint clean

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

assets: build

play: build
	./build/default/tidewhistle $(ARGS)

test: build
	ctest --preset default

bench: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target bench_all
	@for b in build/release/bench/bench_*; do echo "== $$b"; "$$b" || exit 1; done

lint: deps
	@cmake --preset lint >/dev/null
	@bash scripts/lint.sh build/lint

clean:
	rm -rf build
