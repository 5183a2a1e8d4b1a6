#!/usr/bin/env bash
# Builds (set-up included) and launches the editor.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/build.sh"
exec "$root/build/bin/T4-A Rivo" "$@"
