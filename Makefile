# The two entry points: `make play` and `make test`. Each installs what is missing first.
# Tests build unoptimised (quick to compile); the game and the benchmarks build optimised.
PLAY_PRESET ?= release
TEST_PRESET ?= debug

.PHONY: play test deps build-% sanitize bench clean

# Only the game and what it links: no tests, no benchmarks.
play: deps
	cmake --preset $(PLAY_PRESET)
	cmake --build --preset $(PLAY_PRESET) --target pellowick
	@ln -sf build/$(PLAY_PRESET)/compile_commands.json compile_commands.json
	./build/$(PLAY_PRESET)/pellowick play

test: build-$(TEST_PRESET)
	ctest --preset $(TEST_PRESET)

deps:
	@bash scripts/install-deps.sh $(DEPS_FLAGS)

build-%: deps
	cmake --preset $*
	cmake --build --preset $*
	@ln -sf build/$*/compile_commands.json compile_commands.json

sanitize:
	$(MAKE) test TEST_PRESET=asan

bench: build-release
	@for b in build/release/bench/*_bench; do "$$b"; done

clean:
	rm -rf build compile_commands.json

# The web build: `make web` writes build/web/, `make serve-web` serves it on localhost:8080,
# `make test-web` plays it in headless chromium.
.PHONY: deps-web web serve-web test-web bench-web
deps-web: deps
	@bash scripts/web/setup.sh

web: deps-web
	bash scripts/web/build.sh

serve-web: web
	node web/serve.mjs build/web 8080

test-web: web
	node --test web/test/*.test.mjs

# The level and the desktop figure beside it need the desktop game and its render benchmark.
bench-web: web
	cmake --preset release
	cmake --build --preset release -j4 --target pellowick render_bench
	node web/bench.mjs
