# Front door: `make play` builds and starts the game, `make test` builds and runs every test.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
# CI builds with WERROR=ON: a new warning fails the run, and with BUILD_TYPE=Release (no debug
# info), which halves the time a small CI machine spends compiling.
WERROR ?= OFF
BUILD_TYPE ?= RelWithDebInfo

.PHONY: deps build play test test-release test-asan bench install clean format check-format tidy

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DLOBSHOT_WERROR=$(WERROR) >/dev/null
	@cmake --build $(BUILD) -j$(JOBS)

play: build
	@scripts/play $(BUILD)/lobshot

test: test-release test-asan

test-release: build
	@cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DLOBSHOT_SANITIZE=ON -DLOBSHOT_APP=OFF -DLOBSHOT_WERROR=$(WERROR) >/dev/null
	@cmake --build $(ASAN_BUILD) -j$(JOBS) --target lobshot_tests lobshot
	@cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j$(JOBS)

# make install PREFIX=~/.local (default /usr/local)
PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

bench: build
	@$(BUILD)/lobshot_bench

# Formatting follows .clang-format; `make format` rewrites, `make check-format` only reports.
format: deps
	@scripts/check-format --fix

check-format: deps
	@scripts/check-format

# The static checks of .clang-tidy over every source (slow: minutes on many cores).
tidy: deps
	@scripts/tidy

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
