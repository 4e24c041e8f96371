# Convoy: thin wrapper over CMake. `make run` plays, `make test` proves it works.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
ASAN_DIR := build/asan
BENCH_DIR := build/bench
FUZZ_DIR := build/fuzz
ARGS ?=

.PHONY: run test deps deps-run release asan bench bench-idle bench-render bench-level bench-level4 bench-shooting bench-clumsy soak soak-autopilot crash-trial fuzz check-scenes package web-headless web web-serve web-test clean

# What playing needs, and what the tests need on top of it.
deps-run:
	@bash tools/install-deps.sh run

deps:
	@bash tools/install-deps.sh test

# The game and its tools only: no test executables.
release: deps-run
	@cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DCONVOY_TESTS=OFF >/dev/null
	@cmake --build $(RELEASE_DIR) -j$(JOBS)

# A Debian package of the release build in build/release.
package: release
	@cd $(RELEASE_DIR) && cpack -G DEB

run: release
	@$(RELEASE_DIR)/convoy $(ARGS)

asan: deps
	@cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCONVOY_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_DIR) -j$(JOBS)

# JOBS reaches the web page's build (a ctest entry) as well.
test: asan
	@cd $(ASAN_DIR) && JOBS=$(JOBS) ctest --output-on-failure -j$(JOBS)

check-scenes: release
	@$(RELEASE_DIR)/convoy --check-scenes

bench: deps
	@cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BENCH_DIR) -j$(JOBS) --target convoy-bench
	@cd $(BENCH_DIR) && ./convoy-bench $(BENCH_ARGS)

# What an idle game costs in a real window under Xvfb: the processor time of ten seconds on the
# main menu and of ten seconds of a paused level, paced as in play.
bench-idle: release
	@bench/idle-cpu.sh $(RELEASE_DIR)/convoy

# The renderer on two cores, as on a small machine: SDL's offscreen driver (or BENCH_VIDEO=x11
# under a display or xvfb-run) with Mesa's software renderer.
bench-render: release
	@SDL_VIDEODRIVER=$${BENCH_VIDEO:-offscreen} SDL_AUDIODRIVER=dummy taskset -c 0,1 $(RELEASE_DIR)/convoy \
	  --scene Bench --script bench/render-transport.cvs --frame-stats --data-dir $(RELEASE_DIR)/bench-data

# The same for the gameplay scene: transport level 1 from the main menu, driving (or another
# script: LEVEL_SCRIPT=bench/render-rain.cvs drives rainy level 2).
LEVEL_SCRIPT ?= bench/render-level.cvs
# QUALITY=low|medium|high plays the level benchmarks at that picture quality (medium otherwise).
QUALITY_ARG = $(if $(QUALITY),--quality $(QUALITY))
bench-level: release
	@rm -rf $(RELEASE_DIR)/bench-level-data
	@SDL_VIDEODRIVER=$${BENCH_VIDEO:-offscreen} SDL_AUDIODRIVER=dummy taskset -c 0,1 $(RELEASE_DIR)/convoy \
	  --scene Main_Menu --script $(LEVEL_SCRIPT) --frame-stats --data-dir $(RELEASE_DIR)/bench-level-data $(QUALITY_ARG)

# Hours of play in minutes: menu -> level -> drive -> complete -> restart -> pause -> home, headless,
# for SOAK_MINUTES of wall time; prints the resident set along the way and every error line.
soak: release
	@python3 bench/soak.py --convoy $(RELEASE_DIR)/convoy --minutes $${SOAK_MINUTES:-20}

# The autopilot plays every transport level for two simulated hours; then 300 SIGKILLs in play.
soak-autopilot: release
	@python3 bench/soak.py --convoy $(RELEASE_DIR)/convoy --autopilot --sim-hours $${SOAK_HOURS:-2}

crash-trial: release
	@python3 bench/crash_trial.py --convoy $(RELEASE_DIR)/convoy --kills $${KILLS:-300}

# Level 4: sailing the ship with its radar drawn over the game.
bench-level4: release
	@rm -rf $(RELEASE_DIR)/bench-level4-data
	@SDL_VIDEODRIVER=$${BENCH_VIDEO:-offscreen} SDL_AUDIODRIVER=dummy taskset -c 0,1 $(RELEASE_DIR)/convoy \
	  --scene Main_Menu --script bench/render-level4.cvs --frame-stats --data-dir $(RELEASE_DIR)/bench-level4-data $(QUALITY_ARG)

# Every transport level played by the clumsy autopilot over 20 seeds, headless: wins, time left
# and where it failed or stood, per level (bench/clumsy.py; CLUMSY_ARGS="--levels 5,7 --seeds 5").
bench-clumsy: release
	@python3 bench/clumsy.py --convoy $(RELEASE_DIR)/convoy --jobs $(JOBS) $(CLUMSY_ARGS)

# The busiest shooting level with every enemy hunting, on two cores in the window (as bench-level).
bench-shooting: release
	@rm -rf $(RELEASE_DIR)/bench-shooting-data
	@SDL_VIDEODRIVER=$${BENCH_VIDEO:-offscreen} SDL_AUDIODRIVER=dummy taskset -c 0,1 $(RELEASE_DIR)/convoy \
	  --scene Main_Menu --script bench/render-shooting.cvs --frame-stats --data-dir $(RELEASE_DIR)/bench-shooting-data $(QUALITY_ARG)

fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCONVOY_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_DIR) -j$(JOBS) --target convoy-fuzz-save
	@bash tools/run-fuzz.sh $(FUZZ_DIR)/convoy-fuzz-save $${FUZZ_SECONDS:-60}

clean:
	rm -rf build

# The web page's toolchain (Debian's Emscripten, the libraries built from Debian's sources) builds
# the game for Node.js and plays every playtest script headless in it.
web-headless:
	@JOBS=$(JOBS) bash tools/web/headless-playtests.sh

# The game as a web page: one folder of static files, build/web/site (tools/web/build-page.sh).
WEB_SITE := build/web/site
WEB_PORT ?= 8000
web:
	@JOBS=$(JOBS) bash tools/web/build-page.sh $(WEB_SITE)

# Serves the page on http://localhost:$(WEB_PORT)/ (WEB_PORT=8080 make web-serve for another port).
web-serve: web
	@echo "Convoy on http://localhost:$(WEB_PORT)/ (Ctrl+C stops it)"
	@python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_SITE)

# The page in Debian's headless chromium over DevTools (tests/web/page-test.py): its menu against
# the desktop's at the same frame, then level 1 started by touch events alone. The pictures are
# left in build/web/page-test.
web-test: release
	@bash tools/install-deps.sh web
	@JOBS=$(JOBS) bash tools/web/build-page.sh $(WEB_SITE)
	@python3 tests/web/page-test.py --play-level-1 $(WEB_SITE) $(RELEASE_DIR)/convoy build/web/page-test
