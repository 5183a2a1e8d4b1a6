#!/usr/bin/env bash
# The hardening run: a second build (build-san/, clang) with AddressSanitizer,
# UndefinedBehaviorSanitizer and the libFuzzer targets; every fuzz target for a
# bounded time with a fixed seed (scripts/fuzz.sh), then the whole test suite on
# that build. Any finding fails the run.
#   scripts/sanitize.sh fuzz    only the fuzz targets
#   scripts/sanitize.sh [all]   the fuzz targets, then every test on the sanitized build (what CI runs)
#   FUZZ_SECONDS  seconds per fuzz target (default 8; the two document targets get 3 times that)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/setup.sh
flags="-O1 -gline-tables-only -DNDEBUG"
source scripts/generator.sh
source scripts/juce-cache.sh
# The JUCE modules are left uninstrumented here: a normal (Release) build's libraries of them
# are taken as they are rather than compiled a second time (that build's own, or the ones
# it took from the machine's cache).
juce_from=""
if grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' build/CMakeCache.txt 2> /dev/null; then
  archives="$(juce_archives_folder "$root/build")"
  if [ -f "$archives/libt4a_juce_core.a" ] && [ -f "$archives/libt4a_juce_gui.a" ]; then
    [ "$archives" = "$root/build" ] && cmake --build build --target t4a_juce_core t4a_juce_gui > /dev/null
    juce_from="$archives"
  fi
fi
CC=clang CXX=clang++ cmake -S . -B build-san $(cmake_generator build-san) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DT4A_FUZZ=ON -DT4A_TESTS_IN_GROUPS=ON \
  -DT4A_JUCE_FROM="$juce_from" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" \
  > build-san-configure.log 2>&1 || { cat build-san-configure.log; exit 1; }
rm -f build-san-configure.log
stage="${1:-all}"
if [ "$stage" = fuzz ]; then
  cmake --build build-san -j"$(nproc)" --target t4a_fuzzers
else
  # What this stage runs: the fuzz targets and the two test programs (which bring the
  # program, the command-line tool, the assets and the X11 helper they start). The
  # benchmarks and the asset generator are left to the normal build: nothing runs them here.
  cmake --build build-san -j"$(nproc)" --target t4a_fuzzers t4a_core_tests t4a_ui_tests
fi

start=$(date +%s)
UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$root/scripts/ubsan-suppressions.txt" \
  bash scripts/fuzz.sh build-san "${FUZZ_SECONDS:-8}"
echo "fuzzing took $(( $(date +%s) - start )) s"
[ "$stage" = fuzz ] && exit 0

# Leaks are findings too. The suppression files name only findings inside system
# libraries (leaks) and the JUCE modules (undefined behaviour), each with its reason.
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=0"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$root/scripts/ubsan-suppressions.txt"
# The package check is left to the normal build: a package of this build is not one a user gets.
cd build-san
start=$(date +%s)
xvfb-run -a -s "-screen 0 1280x800x24" ctest --output-on-failure --timeout 900 -j2 -E '^PackageInstallsAndStarts$'
echo "sanitized tests took $(( $(date +%s) - start )) s"
