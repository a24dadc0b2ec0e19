# `make play` and `make test` are ./play and ./test (which need no make); the rest wraps CMake and the scripts.
JOBS ?= $(shell nproc)
BUILD ?= build

.PHONY: play test build bench browser-check fuzz web serve-web web-check deps clean package install-check reproducible-check

deps:
	./scripts/install-deps

build:
	JOBS=$(JOBS) BUILD=$(BUILD) ./scripts/build

play:
	JOBS=$(JOBS) BUILD=$(BUILD) ./play

test:
	JOBS=$(JOBS) BUILD=$(BUILD) ./test

bench: build
	./scripts/bench $(BUILD)

# The Debian package, pipfold_VERSION_ARCH.deb in the build folder (install it with apt-get install ./FILE).
package: build
	cd $(BUILD) && cpack -G DEB

# What an install and the package lay out, validated as Debian and Flathub check them (scripts/check-install).
install-check: build
	./scripts/check-install $(BUILD)

# The package built a second time in another folder must come out the same (scripts/check-reproducible:
# a clean build of the programs, some six minutes on two cores, so CI leaves it out).
reproducible-check: package
	JOBS=$(JOBS) ./scripts/check-reproducible $(BUILD)

browser-check:
	./scripts/install-deps --browser
	NODE_PATH=/usr/share/nodejs cmake --preset browser-check
	NODE_PATH=/usr/share/nodejs cmake --build build-wasm -j $(JOBS)

# Each libFuzzer target for FUZZ_SECONDS from its seed corpus.
FUZZ_SECONDS ?= 60
fuzz:
	./scripts/install-deps --reliability
	JOBS=$(JOBS) ./scripts/fuzz $(FUZZ_SECONDS)

# The game in a browser: build-web/site is the servable folder (its icons drawn by the desktop program).
# serve-web serves it at one fixed address, since the saves and the service worker belong to the origin.
WEB_PORT = 8765
WEB_CHECK = Frontends/Web/check

web: deps
	./scripts/install-deps --browser
	cmake --preset default
	cmake --build $(BUILD) -j $(JOBS) --target pipfold
	NODE_PATH=/usr/share/nodejs cmake --preset web -DPIPFOLD_ICON_TOOL=$(CURDIR)/$(BUILD)/apps/pipfold/pipfold
	NODE_PATH=/usr/share/nodejs cmake --build build-web -j $(JOBS)

serve-web: web
	node $(WEB_CHECK)/serve.mjs build-web/site $(WEB_PORT)

# The browser checks in headless Chromium (puppeteer-core, pinned by the package-lock).
web-check: web
	cd $(WEB_CHECK) && npm ci --no-audit --no-fund --loglevel=error
	node $(WEB_CHECK)/web-check.mjs build-web/site --figures build-web/web-figures.json

clean:
	rm -rf $(BUILD) build-wasm build-sanitize build-web
