# Front for the CMake build. `make test` builds and runs every test twice:
# a normal build and an AddressSanitizer + UndefinedBehaviorSanitizer build,
# then builds the Debian package and checks it as an installed game.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
CMAKE ?= cmake
GEN := $(shell command -v ninja >/dev/null 2>&1 && echo -G Ninja)
# A compiler cache, where one is installed, makes a second tree or a clean rebuild cheap.
GEN += $(shell command -v ccache >/dev/null 2>&1 && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

WEB ?= build-web
WEB_TREE ?= build-web-cmake
WEB_DEPS ?= build-web-deps
WEB_TOUR ?= build-web-tour
# Debian's emscripten runs its tools on node, which must see Debian's JavaScript modules.
WEB_ENV := NODE_PATH=/usr/share/nodejs
# Node runs the build's tools and tests; its own fetch would take the wasm files' paths for addresses.
WEB_NODE := node;--no-experimental-fetch;--experimental-wasm-return-call
WEB_GEN := $(shell command -v ninja >/dev/null 2>&1 && echo -G Ninja)

.PHONY: all configure test test-normal test-asan test-install test-web package sim return-table bench exit-times run clean \
	web serve-web bench-web

all: configure
	$(CMAKE) --build $(BUILD) -j $(JOBS)

configure:
	@test -f $(BUILD)/CMakeCache.txt || $(CMAKE) -S . -B $(BUILD) $(GEN) -DCMAKE_BUILD_TYPE=Release

test: test-normal test-asan test-install test-web

test-normal: all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan:
	@test -f $(ASAN_BUILD)/CMakeCache.txt || $(CMAKE) -S . -B $(ASAN_BUILD) $(GEN) -DCMAKE_BUILD_TYPE=Debug -DSLOT_SANITIZE=ON
	$(CMAKE) --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# The game for the browser in $(WEB): the libraries are built once into $(WEB_DEPS).
web:
	scripts/web-deps $(WEB_DEPS)
	@test -f $(WEB_TREE)/CMakeCache.txt || $(WEB_ENV) emcmake $(CMAKE) -S . -B $(WEB_TREE) $(WEB_GEN) \
		-DCMAKE_BUILD_TYPE=Release -DSLOT_BUILD_BENCH=OFF "-DCMAKE_CROSSCOMPILING_EMULATOR=$(WEB_NODE)" \
		-DSLOT_WEB_DEPS=$(abspath $(WEB_DEPS))/prefix -DSLOT_WEB_OUTPUT=$(abspath $(WEB))
	$(WEB_ENV) $(CMAKE) --build $(WEB_TREE) -j $(JOBS)

# The web build's tests that run under node (the golden run), then the browser suite: the
# game played by touch in headless Chromium, which writes the web screen tour to $(WEB_TOUR).
test-web: web
	cd $(WEB_TREE) && $(WEB_ENV) ctest --output-on-failure -j $(JOBS)
	SLOT_WEB_BUILD=$(abspath $(WEB)) SLOT_WEB_TOUR=$(abspath $(WEB_TOUR)) tests/web/run

# The browser build's figures (start-up, frames while the reels spin, size, memory) beside their goals.
bench-web: web
	SLOT_WEB_BUILD=$(abspath $(WEB)) tests/web/run bench

# Serves $(WEB) on 127.0.0.1:$(PORT) (8765 unless set) until stopped.
serve-web:
	scripts/serve-web $(WEB)

# The two .deb files, the game's and the simulator's, in $(BUILD).
package: all
	$(CMAKE) --build $(BUILD) --target package

test-install: package
	scripts/check-install "$$(ls -t $(BUILD)/samba-selva_*.deb | head -n 1)" "$$(ls -t $(BUILD)/slot-sim_*.deb | head -n 1)"

# `make sim SIM_ARGS="--spins 10000000 --json"` passes flags through to slot-sim.
sim: configure
	$(CMAKE) --build $(BUILD) -j $(JOBS) --target slot-sim
	$(BUILD)/apps/slot-sim/slot-sim $(SIM_ARGS)

# The prize list's figures of what the machine returns at every lines x bet, measured by a
# sweep of the simulator; a test fails when the maths have changed since (about 3 min on 6 cores).
RETURN_TABLE := src/shell/machine_return_table.cpp
RETURN_TABLE_RUN := --sweep --return-table --spins 20000000 --seed 2026 --shares 64 --max-half-width 0.003

return-table: configure
	$(CMAKE) --build $(BUILD) -j $(JOBS) --target slot-sim
	$(BUILD)/apps/slot-sim/slot-sim $(RETURN_TABLE_RUN) --threads $(JOBS) > $(RETURN_TABLE).new \
		|| { rm -f $(RETURN_TABLE).new; exit 1; }
	mv $(RETURN_TABLE).new $(RETURN_TABLE)

BENCHES := engine_bench save_bench sim_bench routine_bench frame_bench art_sound_bench audio_mix_bench machine_bench screen_bench

# `make bench BENCH_ARGS=--benchmark_filter=Play` passes flags through to every benchmark.
bench: configure
	$(CMAKE) --build $(BUILD) -j $(JOBS) --target $(BENCHES)
	@for b in $(BENCHES); do $(BUILD)/bench/$$b $(BENCH_ARGS) || exit 1; done

# How long the game takes to end on SIGTERM or a window close, quiet and on a busy machine.
exit-times: all
	bench/exit_times.py

# The game alone: a new player waits for one target, not for every test and benchmark.
run: configure
	$(CMAKE) --build $(BUILD) -j $(JOBS) --target slot
	$(BUILD)/apps/slot/slot

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WEB) $(WEB_TREE) $(WEB_TOUR)
