#!/usr/bin/env bash
# Writes the night's screenshots (offscreen 720x1280 PNGs) by running each script of
# tests/app/screenshots through the real game: `roomsiege --headless --scene Home --script ...`,
# with the player's records seeded first (the script's gems and boosters of each kind; the tutorial done unless the script's
# "run" says "tutorialDone": false).
#
#   tools/screenshots.sh [OUT_DIR] [NAME...]
#
# OUT_DIR defaults to build/screenshots; NAMEs pick scripts (opening_zoom, won_night, ...), all
# by default. BUILD_DIR picks the build (build/debug by default; build it first:
# cmake --build build/debug --target roomsiege roomsiege_seed_records).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "${BUILD_DIR:-$root/build/debug}" && pwd)"  # absolute: the runs change directory
out="${1:-$root/build/screenshots}"
shift || true
game="$build/src/app/roomsiege"
seed="$build/tests/app/roomsiege_seed_records"
for tool in "$game" "$seed"; do
    [[ -x "$tool" ]] || { echo "screenshots: $tool is missing; build roomsiege and roomsiege_seed_records" >&2; exit 2; }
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
