#!/usr/bin/env bash
# Builds (set-up included) and runs every test. Tests that open windows run on
# a virtual display (Xvfb), so no screen is needed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/build.sh"
cd "$root/build"
# One test more at a time than there are cores: many tests spend much of their time
# waiting (on simulated units' replies, on a fake bootloader tool, on timers). Measured on
# two cores: 267 s with two at a time, 217 s with three.
xvfb-run -a -s "-screen 0 1280x800x24" ctest --output-on-failure --timeout 300 -j$(( $(nproc) + 1 )) "$@"
