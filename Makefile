# The two entry points: `make play` and `make test`. Each installs what is missing first.
PRESET ?= release
BUILD  := build/$(PRESET)

.PHONY: play test deps build sanitize bench clean

play: build
	./$(BUILD)/pellowick play

test: build
	ctest --preset $(PRESET)

deps:
	@bash scripts/install-deps.sh $(DEPS_FLAGS)

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET)
	@ln -sf $(BUILD)/compile_commands.json compile_commands.json

sanitize:
	$(MAKE) test PRESET=asan

bench:
	$(MAKE) build PRESET=release
	@for b in $(BUILD)/bench/*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf build compile_commands.json
