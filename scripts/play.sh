#!/usr/bin/env bash
# Builds the game (release) and plays it. Does the whole set-up itself: installs missing Debian
# packages, configures and builds, then starts the game in a window. Extra arguments go to the game.
# Usage: scripts/play.sh [roomsiege options]
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target roomsiege
exec ./build/release/src/app/roomsiege "$@"
