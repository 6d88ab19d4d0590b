#!/usr/bin/env bash
# Win rate of nights with each booster alone against none, the autoplayer playing, over many
# seeds, one process per run spread over the machine's cores.
#   tools/boosters.sh [SEEDS] [UNITS] NIGHTS...
# SEEDS defaults to 200, UNITS (boosters of the one kind in stock) to 3. Needs a release build
# of roomsiege (ROOMSIEGE_BIN picks another).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${ROOMSIEGE_BIN:-$root/build/release/src/app/roomsiege}"
seeds="${1:-200}"
units="${2:-3}"
shift $(( $# > 2 ? 2 : $# ))
nights=("$@")
[ ${#nights[@]} -gt 0 ] || { echo "usage: tools/boosters.sh [SEEDS] [UNITS] NIGHTS..." >&2; exit 2; }
[ -x "$bin" ] || { echo "no roomsiege at $bin: build the release preset first" >&2; exit 2; }

kinds=(none FreezeAllBoss DoubleDamage Lightning ProtectDoor)
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
for n in "${nights[@]}"; do
    for k in "${kinds[@]}"; do
        for s in $(seq 1 "$seeds"); do echo "$n $k $s"; done
    done
done | xargs -P "$(nproc)" -n 3 sh -c \
    'if [ "$1" = none ]; then b=""; else b="--boosters $1:'"$units"'"; fi
     "'"$bin"'" sim --night "$0" --seed "$2" --json $b | grep "\"type\":\"run\"" | sed "s/^{/{\"booster\":\"$1\",/"' \
    >>"$out"

python3 - "$out" "$units" "${kinds[@]}" <<'PY'
import json, sys, collections
path, units, kinds = sys.argv[1], sys.argv[2], sys.argv[3:]
runs = collections.defaultdict(list)
for line in open(path):
    r = json.loads(line)
    runs[(r["night"], r["booster"])].append(r)
nights = sorted({n for n, _ in runs})
print(f"win rate (bosses killed per run), {units} of the one booster in stock")
print("night " + "".join(f"{k:>22}" for k in kinds))
for n in nights:
    cells = []
    for k in kinds:
        rs = runs.get((n, k), [])
        if not rs:
            cells.append(f"{'-':>22}")
            continue
        won = sum(r["outcome"] == "win" for r in rs)
        killed = sum(r["bossesKilled"] for r in rs) / len(rs)
        cells.append(f"{100.0 * won / len(rs):>9.1f} % ({killed:4.2f}) n={len(rs):<3}")
    print(f"{n:5d} " + "".join(cells))
PY
