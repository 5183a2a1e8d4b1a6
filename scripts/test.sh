#!/usr/bin/env bash
# Builds (set-up included) and runs every test. Tests that open windows run on
# a virtual display (Xvfb), so no screen is needed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/build.sh"
cd "$root/build"
xvfb-run -a -s "-screen 0 1280x800x24" ctest --output-on-failure --timeout 300 -j2 "$@"
