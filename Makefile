# Thin wrapper over CMake: `make play` builds and starts the game, `make test` builds and runs every test.
JOBS ?= $(shell nproc)
BUILD ?= build

.PHONY: play test build bench browser-check fuzz deps clean package install-check

deps:
	./scripts/install-deps

build: deps
	cmake --preset default
	cmake --build $(BUILD) -j $(JOBS)

play: build
	./scripts/play $(BUILD)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	./scripts/bench $(BUILD)

# The Debian package, pipfold_VERSION_ARCH.deb in the build folder (install it with apt-get install ./FILE).
package: build
	cd $(BUILD) && cpack -G DEB

# What an install and the package lay out, validated as Debian and Flathub check them (scripts/check-install).
install-check: build
	./scripts/check-install $(BUILD)

browser-check:
	./scripts/install-deps --browser
	NODE_PATH=/usr/share/nodejs cmake --preset browser-check
	NODE_PATH=/usr/share/nodejs cmake --build build-wasm -j $(JOBS)

# Each libFuzzer target for FUZZ_SECONDS from its seed corpus.
FUZZ_SECONDS ?= 60
fuzz:
	./scripts/install-deps --reliability
	JOBS=$(JOBS) ./scripts/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) build-wasm build-fuzz build-sanitize
