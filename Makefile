# make run   build the window and nuvelo-cli, and start the window
# make test  build the programs and the tests (not the benchmarks) and run every test
# make bench build the benchmarks and run them
# make help  compile the help topics into help/nuvelo.chm (installs the help compiler)
# make install  build the programs and install them under PREFIX (default /usr/local)
# make deb   build the programs and the Debian package nuvelo_<version>_<arch>.deb in the build folder
BUILD_DIR ?= build
PACKAGES := build-essential cmake ninja-build libgtest-dev libgmock-dev libbenchmark-dev \
            qt6-base-dev qt6-translations-l10n libchm-dev libical-dev liberfa-dev libnova-dev libgeographiclib-dev nlohmann-json3-dev fonts-ipafont-gothic fonts-ipafont-mincho \
            desktop-file-utils appstream man-db dpkg-dev file lintian clang-format
PREFIX ?= /usr/local

.PHONY: all deps configure build programs test run bench install deb clean

all: build

# Installs the Debian packages the build needs, only those missing.
deps:
	@missing=""; for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  SUDO=""; [ "$$(id -u)" -ne 0 ] && SUDO=sudo; \
	  $$SUDO apt-get update && $$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD_DIR)

# Only what `make run` starts: the window and the command-line tool.
programs: configure
	cmake --build $(BUILD_DIR) --target nuvelo nuvelo-cli

# The window tests run offscreen; no display is needed. The tests run on every core.
test: build
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD_DIR) --output-on-failure -j$$(nproc)

run: programs
	$(BUILD_DIR)/bin/nuvelo

# The benchmarks are not part of the default build (`make build`, `make test`): their own target.
bench: configure
	cmake --build $(BUILD_DIR) --target benchmarks
	$(BUILD_DIR)/bin/nuvelo_bench
	$(BUILD_DIR)/bin/nuvelo_batch_bench
	$(BUILD_DIR)/bin/nuvelo_cli_start_bench
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/bin/nuvelo_window_bench

# The programs, help file, menu entry, icon, metainfo and manual page; DESTDIR is honoured.
install: programs
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# The package's dependencies are read from the programs by dpkg-shlibdeps (dpkg-dev, file).
deb: programs
	cd $(BUILD_DIR) && cpack -G DEB

clean:
	rm -rf $(BUILD_DIR)

include help/Makefile.fragment
