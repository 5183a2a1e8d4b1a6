#!/usr/bin/env bash
# Installs what is missing (scripts/setup.sh), then configures and builds every
# target into build/ (Release unless BUILD_TYPE says otherwise).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

bash scripts/setup.sh
source scripts/generator.sh
source scripts/juce-cache.sh
configure_with_cached_juce build $(cmake_generator build) $(cmake_compilers build) -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" > build-configure.log 2>&1 || { cat build-configure.log; exit 1; }
grep '^-- JUCE:' build-configure.log || true
rm -f build-configure.log
cmake --build build -j"$(nproc)"
store_juce_in_cache build
