#!/usr/bin/env bash
# Builds the game and runs every test (unit and end-to-end). Does the whole set-up itself:
# installs missing Debian packages, configures, builds, then runs CTest.
# Usage: scripts/test.sh [preset]   (default preset: ci — warnings are errors)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-ci}"

./scripts/install-deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset" -j"$(nproc)"
ctest --preset "$preset"
