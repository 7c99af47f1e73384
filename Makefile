# The two commands of the README: `make run` and `make test`. Everything else builds on them.
BUILD      ?= build
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

# Debian packages the build, the tests and the benchmarks need (xvfb, dbus-daemon and
# at-spi2-core give the screen-reader tests a screen and an accessibility bus; xclip offers
# another program's text to the X11 paste test; bc is the driver's peer in bench).
DEB_PACKAGES := cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev \
                libbenchmark-dev libgmp-dev libflint-dev libflint-arb-dev fonts-liberation2 \
                clang libclang-rt-14-dev desktop-file-utils appstream python3 help2man dpkg-dev \
                file lintian xvfb dbus-daemon at-spi2-core libxcb1-dev xclip bc
# ... and those of the Windows build, which is tested under Wine (GoogleTest built from its sources).
# Wine's preloader holds the addresses Wine must have before the system maps anything there:
# without it about one start in 2000 ended at once ("failed to map the shared user data").
WINDOWS_DEB_PACKAGES := cmake ninja-build mingw-w64 g++-mingw-w64-x86-64-posix googletest wine wine64 \
                        wine64-preloader xvfb xdotool xclip x11-utils openbox fonts-liberation2 \
                        msitools wixl icoutils
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps deps-windows build build-windows test test-windows windows \
        test-windows-install bench-windows run deb test-deb bench bench-e2e fuzz test-asan test-debug-asan test-tsan \
        format clean

all: build

# Installs only what is missing, so a second run installs nothing.
deps:
	@missing=""; \
	for p in $(DEB_PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing Debian packages:$$missing"; \
	  $(SUDO) apt-get update && \
	  $(SUDO) env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $$missing; \
	fi

deps-windows:
	@$(MAKE) --no-print-directory deps DEB_PACKAGES="$(WINDOWS_DEB_PACKAGES)"

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_ARGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

run: build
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

# The Windows display's benchmark under Wine, on a virtual screen of its own.
bench-windows: build-windows
	tests/win32/on_xvfb.sh $(WINDOWS_BUILD)/wine-prefix-desktop tests/win32/wine_unmanaged.sh \
	    wine $(WINDOWS_BUILD)/bin/quillaro_win32_display_bench.exe

# The Windows downloads: build-windows/packages/quillaro-<version>-windows-x64.zip and .msi.
windows: build-windows
	cmake --build $(WINDOWS_BUILD) --target windows_packages

# The MSI installed under Wine, and the installed programs started.
test-windows-install: windows
	cmake/with-wine.sh $(WINDOWS_BUILD) packaging/windows/install_test.sh $(WINDOWS_BUILD)/packages

# The Debian package, made by CPack from a hardened Release build without the tests, with
# quillaro-keys linked dynamically as Debian wants:
# build-deb/quillaro_<version>_<architecture>.deb.
deb: deps
	cmake -S . -B build-deb -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLARO_BUILD_TESTS=OFF \
	      -DQUILLARO_STATIC_KEYS=OFF \
	      "-DCMAKE_CXX_FLAGS=-D_FORTIFY_SOURCE=2 -fstack-protector-strong" \
	      "-DCMAKE_EXE_LINKER_FLAGS=-Wl,-z,relro,-z,now"
	cmake --build build-deb -j $(JOBS)
	cd build-deb && cpack

# Installs that package, runs both programs from /usr/bin, checks it with lintian, removes it.
test-deb: deb
	packaging/test_installed_deb.sh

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

bench: deps
	cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLARO_BUILD_BENCH=ON
	cmake --build build-bench -j $(JOBS) --target quillaro_bench quillaro_display_bench quillaro_abort_bench \
	    quillaro_text_bench quillaro_product_bench quillaro_files_bench quillaro-keys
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
bench-e2e: deps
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
fuzz: deps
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

format:
	find engine calc files frontend ui win32 tools tests bench fuzz -name '*.h' -o -name '*.cpp' | xargs -r clang-format -i

clean:
	rm -rf build build-deb build-asan build-debug-asan build-tsan build-bench build-fuzz $(WINDOWS_BUILD)
