# Quick start: `make play` builds and starts the game, `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps configure build play test test-asan format check-format bench soak fuzz screenshots clean web serve-web web-test web-bench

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
	@$(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DSTUNTLINE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug $(CMAKE_FLAGS)"

# The code's layout (the project's .clang-format): `make format` applies it, `make check-format` (CI)
# lists the files that differ.
format: deps
	@scripts/format.sh apply

check-format: deps
	@scripts/format.sh check

bench: build
	./$(BUILD)/stuntline_bench

# The long save trials (kill -9 while buying and playing, damaged and special files, a monkey
# player); `make test` runs them short and seeded.
soak: build
	STUNTLINE_SOAK=1 ./$(BUILD)/stuntline_tests --gtest_filter='Soak.*'

# The share code reader under libFuzzer (clang) for FUZZ_SECONDS (default 60); not part of `make test`,
# which fuzzes it with a seeded mutation test.
fuzz: deps
	@scripts/fuzz.sh $${FUZZ_SECONDS:-60}

# Screenshots of every screen at three phone sizes into $(BUILD)/screenshots (not part of `make test`).
screenshots: build
	@BINARY=$(BUILD)/stuntline tools/screenshots/shoot.sh $(BUILD)/screenshots

# The browser target (WebAssembly + WebGL 2) in build-web/; see the README's "Play on a phone".
web:
	@scripts/build-web.sh

serve-web: web
	@node scripts/serve-web.mjs build-web 0.0.0.0 $${PORT:-8080}

web-test: web
	@scripts/web-test.sh test

web-bench: web build
	@scripts/web-test.sh bench $(BUILD)/stuntline

clean:
	rm -rf $(BUILD) build-asan build-web build-fuzz
