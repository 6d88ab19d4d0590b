#!/usr/bin/env bash
# Writes the night's screenshots (offscreen 720x1280 PNGs) by running each script of
# tests/app/screenshots through the real game: `roomsiege --headless --scene Home --script ...`,
# with the player's records seeded first (the script's gems and boosters of each kind; the tutorial done unless the script's
# "run" says "tutorialDone": false).
#
#   tools/screenshots.sh [OUT_DIR] [NAME...]
#
# OUT_DIR defaults to build/screenshots; NAMEs pick scripts (opening_zoom, won_night, ...), all
# by default. BUILD_DIR picks the build; without it the first configured build of release, ci,
# debug (the order scripts/play.sh and scripts/test.sh leave them in) is used, and with none the
# release preset is configured. The game and the record seeder are built there first (nothing to
# do when they are up to date).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$root/build/screenshots}"
shift || true

if [[ -n "${BUILD_DIR:-}" ]]; then
    build="$BUILD_DIR"
else
    build=""
    for preset in release ci debug; do
        if [[ -f "$root/build/$preset/CMakeCache.txt" ]]; then build="$root/build/$preset"; break; fi
    done
    if [[ -z "$build" ]]; then
        echo "screenshots: no build found; configuring the release preset" >&2
        "$root/scripts/install-deps.sh"
        (cd "$root" && cmake --preset release >/dev/null)
        build="$root/build/release"
    fi
fi
[[ -f "$build/CMakeCache.txt" ]] || { echo "screenshots: $build is not a configured build" >&2; exit 2; }
build="$(cd "$build" && pwd)"  # absolute: the runs change directory
if ! grep -q '^ROOMSIEGE_BUILD_TESTS:BOOL=ON' "$build/CMakeCache.txt"; then
    echo "screenshots: $build was configured without tests (ROOMSIEGE_BUILD_TESTS), which hold the record seeder" >&2
    exit 2
fi
echo "screenshots: using $build" >&2
cmake --build "$build" --target roomsiege roomsiege_seed_records >/dev/null ||
    { echo "screenshots: building roomsiege and roomsiege_seed_records in $build failed" >&2; exit 2; }
game="$build/src/app/roomsiege"
seed="$build/tests/app/roomsiege_seed_records"
for tool in "$game" "$seed"; do
    [[ -x "$tool" ]] || { echo "screenshots: $tool is missing after the build" >&2; exit 2; }
done
mkdir -p "$out"
out="$(cd "$out" && pwd)"

scripts=()
if [[ $# -gt 0 ]]; then
    for name in "$@"; do scripts+=("$root/tests/app/screenshots/$name.json"); done
else
    scripts=("$root"/tests/app/screenshots/*.json)
fi

# The run settings of a script: its "run" object's seed, cheats and gems, and whether the
# first-night lessons count as done ("tutorialDone", true unless the script says false).
setting() {
    python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["run"].get(sys.argv[2], sys.argv[3]))' \
        "$1" "$2" "${3:-}"
}

status=0
for script in "${scripts[@]}"; do
    name="$(basename "$script" .json)"
    [[ -f "$script" ]] || { echo "screenshots: no script $name" >&2; status=1; continue; }
    data="$(mktemp -d)"
    seeding=(--gems "$(setting "$script" gems 0)" --boosters "$(setting "$script" boosters 0)")
    [[ "$(setting "$script" tutorialDone True)" == "True" ]] && seeding+=(--tutorial-done)
    "$seed" "$data" "${seeding[@]}"
    args=(--headless --scene Home --seed "$(setting "$script" seed)" --script "$script" --data-dir "$data" --quiet)
    [[ "$(setting "$script" cheats)" == "True" ]] && args+=(--cheats)
    if (cd "$out" && "$game" "${args[@]}" 2>/dev/null); then
        echo "screenshots: $name -> $out/$name.png"
    else
        echo "screenshots: $name failed (status $?)" >&2
        status=1
    fi
    rm -rf "$data"
done
exit "$status"
