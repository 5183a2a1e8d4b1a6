#!/usr/bin/env bash
# The Windows build, cross-compiled here with Debian's MinGW-w64 and tested under Wine.
#   scripts/windows.sh [build-folder] [stage]     (default build-win, all)
# stage: packages (only install what is missing), build (that, the libraries and the
# programs), all (that, then the checks and the zip).
# Installs what it needs with apt-get, cross-builds the libraries Debian has no Windows
# package of (libpng, libjpeg-turbo, pugixml from Debian's source packages, GoogleTest from
# /usr/src/googletest) once per machine into /opt/t4a-rivo/mingw-w64 (T4A_WIN_DEPS), builds the editor, the command-line tool
# and the core tests as .exe (JUCE's libraries from the machine's cache when they fit,
# scripts/juce-cache.sh), runs the core tests under wine64 (fails when one fails) and
# packs t4a-rivo-win64.zip for users. A second run reuses what the first one built.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(realpath -m "${1:-$root/build-win}")"
stage="${2:-all}"
case "$stage" in packages|build|all) ;; *) echo "unknown stage: $stage (packages, build or all)"; exit 2 ;; esac
toolchain="$root/cmake/mingw-w64.cmake"
jobs="$(nproc)"
start=$(date +%s)

# ---- packages -------------------------------------------------------------------------
bash "$root/scripts/setup.sh"
source "$root/scripts/generator.sh"
PACKAGES=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64 cmake dpkg-dev xvfb xauth xdotool imagemagick xxd)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
# Source packages: a deb-src line for the machine's own suites.
srclist=/etc/apt/sources.list.d/t4a-deb-src.sources
need_update=0
if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  suites="$(. /etc/os-release && echo "$VERSION_CODENAME $VERSION_CODENAME-updates")"
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$suites" | $SUDO tee "$srclist" > /dev/null
  need_update=1
fi
if [ ${#missing[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
  $SUDO apt-get update -q
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
[ "$stage" = packages ] && exit 0
wine=/usr/lib/wine/wine64
export WINEPREFIX="$build/wine-prefix" WINEDEBUG=-all

# ---- libraries without a Windows package ------------------------------------------------
# Cross-built once per machine into a prefix of their own, as the packages above are
# installed once: building the same Debian sources again in every build folder bought
# nothing and cost each clean CI run more than a minute. A library is built again when its
# Debian version, its options or the toolchain file change (its stamp records them).
deps="${T4A_WIN_DEPS:-/opt/t4a-rivo/mingw-w64}"
[ -d "$deps" ] || $SUDO mkdir -p "$deps"
mkdir -p "$build/src" "$build/deps-build"
toolchain_sum="$(sha1sum < "$toolchain" | cut -d' ' -f1)"
# source_version PACKAGE: the source package apt-get source would fetch (its .dsc), or for
# googletest the version of the installed sources in /usr/src.
source_version() {
  if [ "$1" = googletest ]; then
    dpkg-query -W -f='googletest ${Version}' googletest
  else
    apt-get source --print-uris -q "$1" | grep -o "^'[^']*\.dsc'" | head -1
  fi
}
# source_dir PACKAGE: unpacks Debian's source package (patches applied) and prints its folder.
source_dir() {
  local pkg="$1" dir
  if [ "$pkg" = googletest ]; then echo /usr/src/googletest; return; fi
  dir="$(find "$build/src" -maxdepth 1 -type d -name "$pkg-*" | head -1)"
  if [ -z "$dir" ]; then
    (cd "$build/src" && apt-get source -q "$pkg" > "$build/src/$pkg-source.log" 2>&1) \
      || { cat "$build/src/$pkg-source.log"; exit 1; }
    dir="$(find "$build/src" -maxdepth 1 -type d -name "$pkg-*" | head -1)"
  fi
  echo "$dir"
}
# cross_build NAME PACKAGE [cmake options…]: configure, build and install into $deps unless
# the same version was installed there with the same options; then finish_NAME, if any.
cross_build() {
  local name="$1" pkg="$2" key src
  shift 2
  key="$(source_version "$pkg") $toolchain_sum $*"
  [ "$(cat "$deps/.built-$name" 2> /dev/null)" = "$key" ] && return 0
  echo "== cross-building $name into $deps"
  src="$(source_dir "$pkg")"
  cmake -S "$src" -B "$build/deps-build/$name" $(cmake_generator "$build/deps-build/$name") -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DT4A_WIN_PREFIX="$deps" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps" -DBUILD_SHARED_LIBS=OFF "$@" > "$build/deps-build/$name.log" 2>&1 \
    || { tail -40 "$build/deps-build/$name.log"; exit 1; }
  cmake --build "$build/deps-build/$name" -j"$jobs" >> "$build/deps-build/$name.log" 2>&1 \
    || { tail -40 "$build/deps-build/$name.log"; exit 1; }
  $SUDO cmake --install "$build/deps-build/$name" >> "$build/deps-build/$name.log" 2>&1 \
    || { tail -40 "$build/deps-build/$name.log"; exit 1; }
  if declare -F "finish_$name" > /dev/null; then "finish_$name" "$src"; fi
  echo "$key" | $SUDO tee "$deps/.built-$name" > /dev/null
}
finish_libjpeg() {
  # JUCE's JPEG reader asks for the library's internal header too, as Debian's package ships it.
  $SUDO cp "$1/jpegint.h" "$deps/include/"
  # JUCE reads jpeglib.h inside a namespace of its own, after windows.h: the library's
  # Windows "boolean" (unsigned char, as windows.h has it) must then be declared in that
  # namespace too, not skipped because windows.h declared it globally. Same type, so the
  # library's ABI is unchanged.
  $SUDO sed -i 's|^#ifndef __RPCNDR_H__ .*|#if 1 /* boolean is declared in the includer'"'"'s namespace too (see scripts/windows.sh) */|' "$deps/include/jconfig.h"
}
cross_build pugixml pugixml -DPUGIXML_BUILD_TESTS=OFF
cross_build libpng libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
cross_build libjpeg libjpeg-turbo -DENABLE_SHARED=OFF -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
cross_build googletest googletest -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=OFF

# ---- the project --------------------------------------------------------------------------
source "$root/scripts/juce-cache.sh"
configure_with_cached_juce "$build" $(cmake_generator "$build") -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DT4A_WIN_PREFIX="$deps" \
  -DCMAKE_PREFIX_PATH="$deps" -DCMAKE_BUILD_TYPE=Release > "$build/configure.log" 2>&1 \
  || { cat "$build/configure.log"; exit 1; }
grep '^-- JUCE:' "$build/configure.log" || true
cmake --build "$build" -j"$jobs" --target t4a_rivo t4a_rivo_cli t4a_core_tests t4a_assets
store_juce_in_cache "$build"
echo "the Windows build took $(( $(date +%s) - start )) s"
[ "$stage" = build ] && exit 0
bin="$build/bin"

# ---- the core tests under Wine ------------------------------------------------------------
tests_start=$(date +%s)
# Two lanes of tests at once: one run keeps less than one core busy (it waits on Wine's
# process starts and on its own timers). Measured here: 332 s as one run, 224 s as two.
# The tests are cut into parts, the soak (more than a minute under Wine, mostly waits) and
# eight GoogleTest shards of the rest, and each lane takes the next part when it is done
# with one, the soak first: both lanes then end within about one part of each other, where
# two fixed halves ended 60 s apart.
rest_shards=8
parts="soak $(seq -s ' ' -f 'rest-%g' 0 $((rest_shards - 1)))"
# Windows always has a desktop. Wine without a display has none, and there the framework's
# timers never fire (posted messages do): the core tests run on a virtual display of their
# own. Every start on this Wine server uses it: the server keeps the desktop of its first
# start, so a first start without the display would leave the later ones without it too.
n=200
while [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
test_display=":$n"
Xvfb "$test_display" -screen 0 1280x800x24 > /dev/null 2>&1 &
test_xvfb=$!
for _ in $(seq 100); do [ -S "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
wineserver=/usr/lib/wine/wineserver64
"$wineserver" -k 2> /dev/null || true
# Wine makes its prefix and starts its server at the first start; two first starts at once
# collide ("chdir to /tmp/wine-...: No such file or directory"), so one start comes first.
(cd "$bin" && DISPLAY="$test_display" "$wine" t4a_core_tests.exe --gtest_list_tests > "$build/core-tests-list.log" 2>&1) || {
  kill "$test_xvfb" 2> /dev/null; cat "$build/core-tests-list.log"; echo "the core tests do not start under Wine"; exit 1; }
# run_part NAME: one Wine run of that part of the tests, its output in core-tests-NAME.log
# (and a core-tests-NAME.failed beside it when it failed).
run_part() {
  local filter="-Soak.*" total=$rest_shards index="${1#rest-}"
  if [ "$1" = soak ]; then filter="Soak.*" total=1 index=0; fi
  (cd "$bin" && DISPLAY="$test_display" GTEST_TOTAL_SHARDS=$total GTEST_SHARD_INDEX=$index \
     "$wine" t4a_core_tests.exe --gtest_brief=1 --gtest_filter="$filter" > "$build/core-tests-$1.log" 2>&1) \
    || touch "$build/core-tests-$1.failed"
}
queue="$build/core-tests-queue"
printf '%s\n' $parts > "$queue"
# No log of an earlier run may stand in for a part that does not run now.
for part in $parts; do rm -f "$build/core-tests-$part.log" "$build/core-tests-$part.failed"; done
next_part() {
  flock "$queue.lock" sh -c 'head -n 1 "$1"; sed -i 1d "$1"' sh "$queue"
}
pids=()
for _ in 1 2; do
  (while part="$(next_part)" && [ -n "$part" ]; do run_part "$part"; done) &
  pids+=($!)
done
wait "${pids[@]}"
failed=0
for part in $parts; do
  if [ -e "$build/core-tests-$part.failed" ]; then
    grep -v '^\[       OK \]' "$build/core-tests-$part.log" | tail -60
    echo "the core tests failed under Wine ($build/core-tests-$part.log)"
    failed=1
  fi
done
# The steps after this one start Wine without a display, on a server of their own.
"$wineserver" -k 2> /dev/null || true
kill "$test_xvfb" 2> /dev/null || true
[ "$failed" = 0 ] || exit 1
for part in $parts; do
  [ -f "$build/core-tests-$part.log" ] || continue
  grep -E '^\[(==========|  PASSED  |  SKIPPED )' "$build/core-tests-$part.log" | tr -d '\r'
done
# The parts together ran every test the program lists, each once.
listed="$(tr -d '\r' < "$build/core-tests-list.log" | grep -c '^  ')"
ran=0
for part in $parts; do
  [ -f "$build/core-tests-$part.log" ] || continue
  n="$(tr -d '\r' < "$build/core-tests-$part.log" | sed -n 's/^\[==========\] \([0-9]*\) tests\? from .* ran\..*/\1/p')"
  ran=$((ran + ${n:-0}))
done
[ "$ran" = "$listed" ] || { echo "the parts ran $ran tests, the program lists $listed"; exit 1; }
echo "the core tests under Wine took $(( $(date +%s) - tests_start )) s"

# ---- the same bytes as the Linux build ------------------------------------------------------
linux_build="$root/build"
if [ ! -x "$linux_build/bin/t4a-rivo-cli" ]; then
  cmake -S "$root" -B "$linux_build" $(cmake_generator "$linux_build") $(cmake_compilers "$linux_build") -DCMAKE_BUILD_TYPE=Release > /dev/null
  cmake --build "$linux_build" -j"$jobs" --target t4a_rivo_cli
fi
bash "$root/scripts/compare-windows.sh" "$linux_build" "$build"

# ---- the editor starts under Wine -----------------------------------------------------------
bash "$root/scripts/check-windows-editor.sh" "$build"

# ---- the zip for users ----------------------------------------------------------------------
zipdir="$build/t4a-rivo-win64"
rm -rf "$zipdir" "$build/t4a-rivo-win64.zip"
mkdir -p "$zipdir/bin" "$zipdir/Resources"
cp "$bin/T4-A Rivo.exe" "$bin/t4a-rivo-cli.exe" "$zipdir/bin/"
cp -r "$root/Resources/Assets" "$zipdir/Resources/"
rm -rf "$zipdir/Resources/Assets/icons"
sed 's/$/\r/' "$root/packaging/windows/README.txt" > "$zipdir/README.txt"
(cd "$build" && cmake -E tar cf t4a-rivo-win64.zip --format=zip t4a-rivo-win64)
echo "made $build/t4a-rivo-win64.zip ($(stat -c %s "$build/t4a-rivo-win64.zip") bytes)"
echo "the Windows stage took $(( $(date +%s) - start )) s"
