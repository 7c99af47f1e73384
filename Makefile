# The two commands of the README: `make run` and `make test`. Everything else builds on them.
BUILD      ?= build
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

# The Debian packages each step needs, in lists, so that `make run` installs only the first.
# What building and running the window and the driver needs:
RUN_PACKAGES := cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libxkbcommon-dev \
                libxcb1-dev fonts-liberation2
# ... what the suites, the man pages and CI's checks need besides (xvfb, dbus-daemon and
# at-spi2-core give the X11 and screen-reader tests a screen and an accessibility bus; xclip
# offers another program's text to the X11 paste test):
TEST_PACKAGES := libgtest-dev libgmock-dev help2man locales xvfb xauth dbus-daemon at-spi2-core \
                 xclip python3 clang-format desktop-file-utils appstream
# ... what the Debian package (make deb, make test-deb) needs besides:
PACKAGE_PACKAGES := dpkg-dev debhelper fakeroot lintian file autopkgtest
# ... the benchmarks and the fuzzers (FLINT and bc are peers of the engine and the driver):
BENCH_PACKAGES := libbenchmark-dev libgmp-dev libflint-dev libflint-arb-dev bc python3 clang libclang-rt-14-dev
# ... and those of the Windows build, which is tested under Wine (GoogleTest built from its sources).
# Wine's preloader holds the addresses Wine must have before the system maps anything there:
# without it about one start in 2000 ended at once ("failed to map the shared user data").
WINDOWS_DEB_PACKAGES := cmake ninja-build mingw-w64 g++-mingw-w64-x86-64-posix googletest wine wine64 \
                        wine64-preloader xvfb xdotool xclip x11-utils openbox fonts-liberation2 \
                        msitools wixl icoutils faketime zip

# A fresh clone gets the commit-message hook the first time make runs (see the README).
HOOKS := $(shell git rev-parse --is-inside-work-tree >/dev/null 2>&1 && \
                 [ "$$(git config core.hooksPath)" != .githooks ] && \
                 git config core.hooksPath .githooks && echo installed)

.PHONY: all deps deps-run deps-test deps-package deps-bench deps-windows build build-window \
        build-windows test test-windows windows test-windows-install bench-windows run deb \
        test-deb reproducible build-bench bench bench-e2e fuzz test-asan test-debug-asan test-tsan format \
        format-check clean

all: build

# Installs only what is missing, so a second run installs nothing; tools/deps.sh says what it
# runs with sudo before it does, and where there is no apt what to install instead.
deps-run:
	@tools/deps.sh $(RUN_PACKAGES)
deps-test: deps-run
	@tools/deps.sh $(TEST_PACKAGES)
deps-package: deps-test
	@tools/deps.sh $(PACKAGE_PACKAGES)
deps-bench: deps-run
	@tools/deps.sh $(BENCH_PACKAGES)
deps: deps-test
deps-windows:
	@tools/deps.sh $(WINDOWS_DEB_PACKAGES)

$(BUILD)/build.ninja: | deps-run
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_ARGS)

# Configured again, so that a build folder that make run made before the test packages were
# there finds them now.
build: deps $(BUILD)/build.ninja
	cmake -S . -B $(BUILD) $(CMAKE_ARGS) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS) --timeout 600

# Only the window and what it links: the suites are built by make test.
build-window: deps-run $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target quillaro

run: build-window
	$(BUILD)/bin/quillaro

# The Windows build: mingw-w64, static, without the Qt window. Its suites run under Wine.
WINDOWS_BUILD ?= build-windows
build-windows: deps-windows
	cmake -S . -B $(WINDOWS_BUILD) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	      -DQUILLARO_BUILD_UI=OFF $(CMAKE_ARGS)
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

test-windows: build-windows
	cmake/with-wine.sh $(WINDOWS_BUILD) \
	    ctest --test-dir $(WINDOWS_BUILD) --output-on-failure -j $(JOBS) --timeout 600

# The Windows display's benchmark under Wine, on a virtual screen of its own; then the driver on
# all threads against one.
bench-windows: build-windows
	tests/win32/on_xvfb.sh $(WINDOWS_BUILD)/wine-prefix-desktop tests/win32/wine_unmanaged.sh \
	    wine $(WINDOWS_BUILD)/bin/quillaro_win32_display_bench.exe
	cmake/with-wine.sh $(WINDOWS_BUILD) /usr/bin/python3 bench/win32/threads_under_wine.py \
	    --keys $(WINDOWS_BUILD)/bin/quillaro-keys.exe

# The Windows downloads: build-windows/packages/quillaro-<version>-windows-x64.zip and .msi.
windows: build-windows
	SOURCE_DATE_EPOCH=$$(git log -1 --format=%ct) cmake --build $(WINDOWS_BUILD) --target windows_packages

# The MSI installed under Wine, and the installed programs started.
# ... with a rebuild of the same version over it, then a newer version, a refused downgrade.
test-windows-install: windows
	cmake --build $(WINDOWS_BUILD) --target windows_install_test_packages
	cmake/with-wine.sh $(WINDOWS_BUILD) packaging/windows/install_test.sh $(WINDOWS_BUILD)/packages

# The Debian packages from debian/ (dpkg-buildpackage -us -uc -b, the suites run at build time,
# then lintian): build-deb/quillaro_<version>_<architecture>.deb and its -dbgsym package.
# DEB_BUILD_OPTIONS=nocheck leaves the suites out.
deb: deps-package
	DEB_BUILD_OPTIONS="parallel=$(JOBS) $(DEB_BUILD_OPTIONS)" tools/build_deb.sh build-deb

# Installs that package, runs the package's own test of the installed programs
# (debian/tests/) with autopkgtest, and removes it again.
test-deb: deb
	packaging/test_installed_deb.sh build-deb

# Two builds of the same commit in different folders give the same .deb, .zip and .msi files,
# byte for byte.
reproducible: deps-package deps-windows
	JOBS=$(JOBS) tools/check_reproducible.sh build-reproducible

# The whole suite again with AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan:
	$(MAKE) test BUILD=build-asan CMAKE_ARGS="-DQUILLARO_SANITIZE=address,undefined"

# The engine and calculator suites in a Debug build, where every assert is on, with
# AddressSanitizer and UndefinedBehaviorSanitizer (test-asan runs the window's suite).
test-debug-asan:
	$(MAKE) build BUILD=build-debug-asan \
	        CMAKE_ARGS="-DCMAKE_BUILD_TYPE=Debug -DQUILLARO_SANITIZE=address,undefined -DQUILLARO_BUILD_UI=OFF"
	cd build-debug-asan && ctest --output-on-failure -j $(JOBS) --timeout 600 \
	    -L 'natural|engine|calc|threads|frontend|files|tools'

# The thread and job tests with ThreadSanitizer.
test-tsan:
	$(MAKE) build BUILD=build-tsan CMAKE_ARGS="-DQUILLARO_SANITIZE=thread -DQUILLARO_BUILD_UI=OFF"
	cd build-tsan && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j $(JOBS) --timeout 600 -L 'threads|calc'

# Every benchmark and the driver, built (CI builds them so that none is left behind the code).
build-bench: deps-bench
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLARO_BUILD_BENCH=ON
	cmake --build build-bench -j $(JOBS) --target bench/all quillaro-keys

bench: build-bench
	build-bench/bin/quillaro_bench
	build-bench/bin/quillaro_display_bench
	build-bench/bin/quillaro_files_bench
	build-bench/bin/quillaro_abort_bench
	build-bench/bin/quillaro_text_bench
	build-bench/bin/quillaro_product_bench
	/usr/bin/python3 bench/keys/small_ops_bench.py --keys build-bench/bin/quillaro-keys

# quillaro-keys against GMP and Python's decimal as whole processes, T1-T6 from 10^4 digits up to
# E2E_MAX_DIGITS (10^8 and 10^9 only when asked for), each with its peak memory, and against arb
# for pi and e to as many decimals (up to 10^8); writes its tables into bench/RESULTS.md. A peer's
# run is stopped after E2E_PEER_LIMIT seconds (decimal's 10^8-digit root takes over ten minutes).
# At 10^9 digits (T1, T4, T5, T6) no peer runs: the results are checked by their residues modulo a
# few primes.
E2E_MAX_DIGITS ?= 1000000
E2E_PEER_LIMIT ?= 300
bench-e2e: deps-bench
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLARO_BUILD_BENCH=ON
	cmake --build build-bench -j $(JOBS) --target quillaro-keys quillaro_e2e_gmp \
	    quillaro_e2e_residues quillaro_e2e_measure quillaro_e2e_arb
	/usr/bin/python3 bench/e2e/run_e2e.py --keys build-bench/bin/quillaro-keys \
	    --gmp build-bench/bin/quillaro_e2e_gmp --residues build-bench/bin/quillaro_e2e_residues \
	    --measure build-bench/bin/quillaro_e2e_measure \
	    --max-digits $(E2E_MAX_DIGITS) \
	    --peer-limit $(E2E_PEER_LIMIT) --results bench/RESULTS.md
	/usr/bin/python3 bench/e2e/run_constants.py --keys build-bench/bin/quillaro-keys \
	    --arb build-bench/bin/quillaro_e2e_arb --max-digits $(E2E_MAX_DIGITS) --results bench/RESULTS.md

# Each fuzzer for FUZZ_SECONDS on a scratch copy of its seed corpus (fuzz/corpus/<name>/), with
# AddressSanitizer and UndefinedBehaviorSanitizer; any crash, hang or mismatch fails. The input
# that broke a target is kept as build-fuzz/<name>-crash-*.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := number_text_fuzzer arithmetic_fuzzer input_filter_fuzzer line_reader_fuzzer
fuzz: deps-bench
	cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DQUILLARO_BUILD_UI=OFF \
	      -DQUILLARO_BUILD_FUZZ=ON -DQUILLARO_SANITIZE=address,undefined
	cmake --build build-fuzz -j $(JOBS) --target $(FUZZ_TARGETS)
	@for t in $(FUZZ_TARGETS); do \
	  scratch=$$(mktemp -d) && cp -r fuzz/corpus/$$t/. $$scratch/ && \
	  echo "== $$t: $(FUZZ_SECONDS) s" && \
	  build-fuzz/bin/$$t -max_total_time=$(FUZZ_SECONDS) -timeout=25 -print_final_stats=1 \
	      -artifact_prefix=build-fuzz/$$t- $$scratch 2>build-fuzz/$$t.log; \
	  status=$$?; rm -rf $$scratch; \
	  grep -E '^(stat::number_of_executed_units|stat::new_units_added|Done )' build-fuzz/$$t.log; \
	  if [ $$status -ne 0 ]; then tail -n 60 build-fuzz/$$t.log; exit 1; fi; \
	done

# Every C++ file of the tree, through the root's .clang-format; format-check changes nothing and
# fails on the first file that format would change.
CXX_SOURCES = git ls-files -z '*.h' '*.cpp'
format:
	@tools/deps.sh clang-format
	$(CXX_SOURCES) | xargs -0 -r clang-format -i
format-check:
	@tools/deps.sh clang-format
	$(CXX_SOURCES) | xargs -0 -r clang-format --dry-run -Werror

clean:
	rm -rf build build-deb build-reproducible build-asan build-debug-asan build-tsan build-bench build-fuzz $(WINDOWS_BUILD)
