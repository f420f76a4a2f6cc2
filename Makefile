# ZENK: the two commands that matter are `make run` and `make test`.
# Both install what is missing from Debian first, then build with CMake.
# `make run` installs and builds only the game; `make test` everything.

BUILD    ?= build
JOBS     ?= $(shell nproc)
PREFIX   ?= /usr/local
CMAKE_FLAGS ?=

.PHONY: all deps deps-test configure build game run test bench install package clean

all: build

deps:
	@sh tools/install-deps.sh run

deps-test:
	@sh tools/install-deps.sh test

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

# The game alone: no tests, benchmarks or tools.
game: configure
	cmake --build $(BUILD) -j $(JOBS) --target zenk

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: game
	@sh tools/run-game.sh $(BUILD)

test: deps-test
	cmake -S . -B $(BUILD) -DZENK_TESTS=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B build-asan -DZENK_TESTS=ON -DZENK_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build build-asan -j $(JOBS)
	sh tests/sanitize/ctest.sh build-asan -j $(JOBS) -LE valgrind
	cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	    -DZENK_TESTS=ON -DZENK_SANITIZE=ON -DZENK_FUZZ=ON $(CMAKE_FLAGS)
	cmake --build build-fuzz -j $(JOBS) --target mapFuzz
	sh tests/sanitize/ctest.sh build-fuzz -L fuzz

# Every benchmark program's name ends in "bench" or "Bench"; the frame
# figures add the instruction counts and the memory use. bench/README.md
# keeps one run.
bench: deps-test
	cmake -S . -B $(BUILD) -DZENK_TESTS=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	@for b in $(BUILD)/bench/*/*[bB]ench; do \
	    [ -x "$$b" ] || continue; echo "== $$b"; "$$b" || exit 1; \
	done
	/usr/bin/python3 bench/frame/figures.py --build $(BUILD)

# PREFIX is honoured, and DESTDIR from the environment as usual.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)
