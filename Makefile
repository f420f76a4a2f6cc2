# ZENK: the two commands that matter are `make run` and `make test`.
# Both install what is missing from Debian first, then build with CMake.
# `make run` installs and builds only the game; `make test` everything.

BUILD    ?= build
JOBS     ?= $(shell nproc)
PREFIX   ?= /usr/local
CMAKE_FLAGS ?=

.PHONY: all deps deps-test configure build game run test test-desktop test-debian13 debian13-tree bench install package clean
.PHONY: deps-web deps-engines web web-run web-solver test-web test-web-engines bench-web bench-lighthouse

all: build

deps:
	@bash tools/install-deps.sh run

deps-test:
	@bash tools/install-deps.sh test

# A player's configuration: the game and its tools, never the tests, whatever
# test libraries the machine has or half-has.
configure: deps
	cmake -S . -B $(BUILD) -DZENK_TESTS=OFF $(CMAKE_FLAGS)

# The game alone: no tests, benchmarks or tools.
game: configure
	cmake --build $(BUILD) -j $(JOBS) --target zenk

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: game
	@sh tools/run-game.sh $(BUILD)

# Every test: everything installed at once, then the desktop game's suite
# and the browser build's, in Chromium and then in the other engines (left
# out when TEST_ENGINES is set empty), and the list of the tests skipped.
TEST_ENGINES ?= test-web-engines

test:
	@bash tools/install-deps.sh test web $(if $(TEST_ENGINES),engines)
	$(MAKE) test-desktop LIST_SKIPPED=no
	$(MAKE) test-web
	$(if $(TEST_ENGINES),$(MAKE) $(TEST_ENGINES))
	@/usr/bin/python3 tests/support/skippedTests.py $(DESKTOP_RESULTS) $(WEB_SKIPPED) \
	    $(if $(TEST_ENGINES),$(ENGINES_SKIPPED))

# Each CTest run writes its results here, in its build tree, for the list of
# skipped tests; a run that finds no test to run fails.
JUNIT = Testing/junit.xml
DESKTOP_RESULTS = $(BUILD)/$(JUNIT) build-asan/$(JUNIT) build-fuzz/$(JUNIT)
CTEST_RUN = --output-on-failure --no-tests=error --output-junit $(JUNIT)
LIST_SKIPPED ?= yes

# The desktop game, its tools and its package: the normal build, the same
# suite under the sanitizers (but for valgrind, which cannot run a sanitized
# game, and the solver oracle, which tests figures), and a minute of fuzzing
# for each door players paste and share.
test-desktop: deps-test
	cmake -S . -B $(BUILD) -DZENK_TESTS=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest $(CTEST_RUN) -j $(JOBS)
	cmake -S . -B build-asan -DZENK_TESTS=ON -DZENK_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build build-asan -j $(JOBS)
	sh tests/sanitize/ctest.sh build-asan $(CTEST_RUN) -j $(JOBS) -LE 'valgrind|oracle'
	cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	    -DZENK_TESTS=ON -DZENK_SANITIZE=ON -DZENK_FUZZ=ON $(CMAKE_FLAGS)
	cmake --build build-fuzz -j $(JOBS) --target fuzzers
	sh tests/sanitize/ctest.sh build-fuzz $(CTEST_RUN) -L fuzz -j $(JOBS)
	@[ "$(LIST_SKIPPED)" = no ] || /usr/bin/python3 tests/support/skippedTests.py $(DESKTOP_RESULTS)

# `make test` again on Debian 13, whose SDL 1.2 is sdl12-compat over SDL 2
# and whose Emscripten is 3.1.69, in a tree that debootstrap makes on first
# use from the mirror this machine's apt uses, kept in DEBIAN13_TREE for the
# next run. Needs root.
DEBIAN13_TREE ?= /var/tmp/zenk-trees/trixie

# The other browser engines are played on Debian 12 alone, for CI's time.
test-debian13:
	bash tools/debian/test-in-tree.sh trixie $(DEBIAN13_TREE) test TEST_ENGINES=

# The Debian 13 tree made, with what its `make test` installs, and nothing
# built or tested: CI has it done while Debian 12's suite runs.
debian13-tree:
	bash tools/debian/test-in-tree.sh trixie $(DEBIAN13_TREE) deps-test deps-web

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
	$(MAKE) bench-web

# PREFIX is honoured, and DESTDIR from the environment as usual.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian source and binary packages, built by dpkg-buildpackage from a
# copy of this checkout (tools/install/makePackage.sh, debian/), into
# PACKAGE_OUT; the build's test step needs the test group of packages.
PACKAGE_OUT ?= $(BUILD)/package

package: deps-test
	JOBS=$(JOBS) bash tools/install/makePackage.sh $(PACKAGE_OUT)

clean:
	rm -rf $(BUILD)

# ZENK in the browser: build-web/ is a static site (index.html and what it
# loads), built by Debian's Emscripten in build-emcc/. Debian's emcc finds its
# JavaScript parser (node-acorn) only through NODE_PATH.
WEB_SITE  ?= build-web
WEB_BUILD ?= build-emcc
WEB_PORT  ?= 8000
EMENV      = NODE_PATH=/usr/share/nodejs
WEB_NODE   = $(WEB_BUILD)/node

deps-web:
	@bash tools/install-deps.sh web

WEB_TOOLS  = $(WEB_BUILD)/tools

web: deps-web $(WEB_TOOLS)/node_modules/.package-lock.json
	$(EMENV) emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	    -DZENK_WEB_SITE=$(abspath $(WEB_SITE)) -DZENK_WEB_TOOLS=$(abspath $(WEB_TOOLS)/node_modules)
	$(EMENV) cmake --build $(WEB_BUILD) -j $(JOBS) --target zenk-site

# Served compressed, as a real static host would (tools/web/serve.py).
web-run: web
	/usr/bin/python3 tools/web/serve.py $(WEB_SITE) --port $(WEB_PORT) --bind 127.0.0.1

# workbox-build, which lists the site for its offline copy, installed from
# the pinned package.json and lock file into the build tree.
$(WEB_TOOLS)/node_modules/.package-lock.json: tools/web/package.json tools/web/package-lock.json
	mkdir -p $(WEB_TOOLS)
	cp tools/web/package.json tools/web/package-lock.json $(WEB_TOOLS)/
	cd $(WEB_TOOLS) && npm ci --no-audit --no-fund

# puppeteer-core, to drive Debian's Chromium, installed from the pinned
# package.json and lock file into the build tree.
$(WEB_NODE)/node_modules/.package-lock.json: tests/web/support/package.json tests/web/support/package-lock.json
	mkdir -p $(WEB_NODE)
	cp tests/web/support/package.json tests/web/support/package-lock.json $(WEB_NODE)/
	cd $(WEB_NODE) && npm ci --no-audit --no-fund

# The level solver, which gives the web tests and benchmarks their solutions.
web-solver: deps-test
	cmake -S . -B $(BUILD) -DZENK_TESTS=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target zenk-solve

WEB_TEST = /usr/bin/python3 tests/web/web_play_tests.py --site $(WEB_SITE) --data data \
	--solver $(BUILD)/zenk-solve --node-modules $(WEB_NODE)/node_modules
WEB_SKIPPED = $(WEB_BUILD)/test-out/skipped.txt
ENGINES_SKIPPED = $(WEB_BUILD)/test-out-firefox/skipped.txt $(WEB_BUILD)/test-out-webkit/skipped.txt

# The site in headless Chromium, played with real keys and checked from its
# canvas; the level solver gives the solutions.
test-web: deps-web web web-solver $(WEB_NODE)/node_modules/.package-lock.json
	rm -f $(WEB_SKIPPED)
	$(WEB_TEST) --out $(WEB_BUILD)/test-out --skipped $(WEB_SKIPPED)

deps-engines:
	@bash tools/install-deps.sh engines

# The suite's core (web_play_tests.py's CORE) in the other engines: Firefox
# ESR headless, over WebDriver BiDi with puppeteer-core, and WebKitGTK, the
# engine of every browser on an iPhone, its MiniBrowser under Xvfb driven by
# WebKitWebDriver (tests/web/support/webdriver.py).
# The two engines play side by side, each with its server and browser, and
# each one's report follows the other's once both have ended.
test-web-engines: deps-web deps-engines web web-solver $(WEB_NODE)/node_modules/.package-lock.json
	rm -f $(ENGINES_SKIPPED)
	mkdir -p $(WEB_BUILD)/test-out-firefox $(WEB_BUILD)/test-out-webkit
	@$(WEB_TEST) --browser firefox --out $(WEB_BUILD)/test-out-firefox \
	    --skipped $(WEB_BUILD)/test-out-firefox/skipped.txt > $(WEB_BUILD)/test-out-firefox/run.log 2>&1 & \
	firefox=$$!; \
	$(WEB_TEST) --browser webkit --out $(WEB_BUILD)/test-out-webkit \
	    --skipped $(WEB_BUILD)/test-out-webkit/skipped.txt > $(WEB_BUILD)/test-out-webkit/run.log 2>&1; \
	webkit=$$?; firefox_status=0; wait $$firefox || firefox_status=$$?; \
	echo "== Firefox ESR"; cat $(WEB_BUILD)/test-out-firefox/run.log; \
	echo "== WebKitGTK"; cat $(WEB_BUILD)/test-out-webkit/run.log; \
	[ $$firefox_status -eq 0 ] && [ $$webkit -eq 0 ]

# The page's speed in headless Chromium: bench/web/bench_web.py says what;
# bench_verdict.py times the level editor's verdict against zenk-solve's on
# the fifteen levels, bench_rooms.py on seeded rooms, bench_sessions.py after
# each edit of seeded drawing sessions; bench_help.py the dead-end warning,
# Hint and Undo; bench_generate.py the generator in the worker, per tier.
bench-web: deps-web web web-solver $(WEB_NODE)/node_modules/.package-lock.json
	/usr/bin/python3 bench/web/bench_web.py --site $(WEB_SITE) --data data \
	    --solver $(BUILD)/zenk-solve --node-modules $(WEB_NODE)/node_modules
	/usr/bin/python3 bench/web/bench_verdict.py --site $(WEB_SITE) --data data \
	    --solver $(BUILD)/zenk-solve --node-modules $(WEB_NODE)/node_modules
	/usr/bin/python3 bench/web/bench_rooms.py --site $(WEB_SITE) --data data \
	    --solver $(BUILD)/zenk-solve --node-modules $(WEB_NODE)/node_modules
	/usr/bin/python3 bench/web/bench_sessions.py --site $(WEB_SITE) --data data \
	    --solver $(BUILD)/zenk-solve --node-modules $(WEB_NODE)/node_modules
	/usr/bin/python3 bench/web/bench_help.py --site $(WEB_SITE) --data data \
	    --solver $(BUILD)/zenk-solve --node-modules $(WEB_NODE)/node_modules
	/usr/bin/python3 bench/web/bench_generate.py --site $(WEB_SITE) --data data \
	    --node-modules $(WEB_NODE)/node_modules
	$(MAKE) bench-lighthouse

# Lighthouse, pinned in bench/web, on the site as a mid-range phone loads it:
# bench/web/lighthouse_web.py says what.
WEB_BENCH = $(WEB_BUILD)/bench

$(WEB_BENCH)/node_modules/.package-lock.json: bench/web/package.json bench/web/package-lock.json
	mkdir -p $(WEB_BENCH)
	cp bench/web/package.json bench/web/package-lock.json $(WEB_BENCH)/
	cd $(WEB_BENCH) && npm ci --no-audit --no-fund

bench-lighthouse: deps-web web $(WEB_BENCH)/node_modules/.package-lock.json
	/usr/bin/python3 bench/web/lighthouse_web.py --site $(WEB_SITE) \
	    --node-modules $(WEB_BENCH)/node_modules
