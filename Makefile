# Quick start: `make play` builds and starts the game, `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps configure build play test test-asan bench screenshots clean

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/stuntline

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan:
	@$(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DSTUNTLINE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug"

bench: build
	./$(BUILD)/stuntline_bench

# Screenshots of every screen at three phone sizes into $(BUILD)/screenshots (not part of `make test`).
screenshots: build
	@BINARY=$(BUILD)/stuntline tools/screenshots/shoot.sh $(BUILD)/screenshots

clean:
	rm -rf $(BUILD) build-asan
