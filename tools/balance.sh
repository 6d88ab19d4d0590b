#!/usr/bin/env bash
# Win rate of every night over many seeds, one process per run, spread over the machine's cores.
#   tools/balance.sh [SEEDS] [PLAYER] [NIGHTS...]
# SEEDS defaults to 200, PLAYER to auto; NIGHTS to every night the content holds (1..N).
# JOBS (default 8) runs go at once.
# Needs a release build of roomsiege (scripts/test.sh release builds one).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${ROOMSIEGE_BIN:-$root/build/release/src/app/roomsiege}"
seeds="${1:-200}"
player="${2:-auto}"
shift $(( $# > 2 ? 2 : $# ))
nights=("$@")
if [ ${#nights[@]} -eq 0 ]; then
    count=$(python3 -c "import json,sys; print(len(json.load(open(sys.argv[1]))['levels']))" \
        "$root/assets/data/levels.json")
    mapfile -t nights < <(seq 1 "$count")
fi
[ -x "$bin" ] || { echo "no roomsiege at $bin: build the release preset first" >&2; exit 2; }

out="$(mktemp)"
trap 'rm -f "$out"' EXIT
for n in "${nights[@]}"; do
    for s in $(seq 1 "$seeds"); do echo "$n $s"; done
done | xargs -P "${JOBS:-8}" -n 2 sh -c \
    "'$bin' sim --night \"\$0\" --seed \"\$1\" --player '$player' --json | grep '\"type\":\"run\"'" \
    >>"$out"

python3 - "$out" <<'PY'
import json, sys, collections
runs = collections.defaultdict(list)
for line in open(sys.argv[1]):
    r = json.loads(line)
    runs[r["night"]].append(r)
# "early" counts wins with no time in play: a night must never be won before it starts.
print("night  runs  won   win rate  lost rate  mean s  killed/total  early")
for night in sorted(runs):
    rs = runs[night]
    won = sum(r["outcome"] == "win" for r in rs)
    lost = sum(r["outcome"] == "lose" for r in rs)
    early = sum(r["outcome"] == "win" and r["playSeconds"] <= 0.0 for r in rs)
    killed = sum(r["bossesKilled"] for r in rs) / len(rs)
    total = rs[0]["bossesTotal"]
    mean = sum(r["playSeconds"] for r in rs) / len(rs)
    print(f"{night:5d} {len(rs):5d} {won:4d} {100.0 * won / len(rs):8.1f} % "
          f"{100.0 * lost / len(rs):8.1f} % {mean:7.1f}  {killed:6.2f}/{total}  {early:5d}")
PY
