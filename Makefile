# The two commands of the README: `make play` and `make test`.
JOBS ?= $(shell nproc)
# The web build's compiles are heavier; at most six at once.
WEB_JOBS ?= $(shell n=$$(nproc); echo $$(( n < 6 ? n : 6 )))

.PHONY: play test presets asan bench deps format fuzz reliability golden install package

deps:
	@scripts/install-deps

# Only the game: the tests and benchmarks are built by `make test`.
play: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target abyss
	./build/release/app/abyss $(ARGS)

test: deps web
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS)
	ctest --preset debug -j $(JOBS)
	$(MAKE) --no-print-directory presets

# Builds every other preset, so that none rots unseen: the release build's optimiser, the
# sanitizers' and clang's warnings (the fuzz targets) each find faults the debug build does not.
presets:
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)

# Installs the game under PREFIX (DESTDIR is honoured, for staging).
PREFIX ?= /usr/local
install: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	cmake --install build/release --prefix $(PREFIX)

# A Debian package of the release build, in build/release.
package: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	cd build/release && cpack -G DEB

asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	./build/release/bench/abyss_bench

# The libFuzzer targets of fuzz/, built with clang (ASan + UBSan) into build/fuzz, each run for
# FUZZ_SECONDS (default 60), FUZZ_JOBS at once (default 1).
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
fuzz: deps
	scripts/fuzz --seconds $(FUZZ_SECONDS) --jobs $(FUZZ_JOBS)

# The fault harness and its table of figures (see README, Reliability); ARGS=--quick for a short run.
reliability: deps
	scripts/reliability $(ARGS)

format: deps
	find engine game app tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

# Records the seeded runs' traces and hashes as the new golden ones, after a meant change of the
# game's behaviour (say why in the commit); GOLDEN=classic or GOLDEN=normal records only that one.
GOLDEN ?= 1
golden: deps
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS)
	ABYSS_UPDATE_GOLDEN=$(GOLDEN) ./build/debug/tests/tests --gtest_filter='GoldenTraceTest.*'

# The game as a web page (README, "In a browser"): build/web, built with Debian's emscripten, and a
# server for it on 127.0.0.1:WEB_PORT.
.PHONY: web web-serve
WEB_PORT ?= 8080
web:
	@JOBS=$(WEB_JOBS) scripts/web-build

web-serve: web
	@scripts/web-serve $(WEB_PORT)
