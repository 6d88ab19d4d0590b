#!/usr/bin/env bash
# Soak under the sanitizers: plays simulated nights with the asan build (AddressSanitizer +
# UndefinedBehaviorSanitizer, leak checks on), one process per night and seed across the cores,
# and reports every run a sanitizer stopped.
#   tools/soak.sh [SEEDS] [JOBS] [NIGHTS...]
# SEEDS defaults to 20 per night, JOBS to the number of cores, NIGHTS to every night (1..N).
# Builds the asan preset first when its executable is missing. Exit status 1 when any run failed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${ROOMSIEGE_BIN:-$root/build/asan/src/app/roomsiege}"
seeds="${1:-20}"
jobs="${2:-$(nproc)}"
shift $(( $# > 2 ? 2 : $# ))
nights=("$@")
if [ ${#nights[@]} -eq 0 ]; then
    count=$(python3 -c "import json,sys; print(len(json.load(open(sys.argv[1]))['levels']))" \
        "$root/assets/data/levels.json")
    mapfile -t nights < <(seq 1 "$count")
fi
if [ ! -x "$bin" ]; then
    (cd "$root" && cmake --preset asan >/dev/null && cmake --build --preset asan -j"$(nproc)" \
        --target roomsiege)
fi

logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:exitcode=99"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=98"
start=$(date +%s)
for n in "${nights[@]}"; do
    for s in $(seq 1 "$seeds"); do echo "$n $s"; done
done | xargs -P "$jobs" -n 2 sh -c '
    "$0" sim --night "$2" --seed "$3" --json >"$1/run-$2-$3.out" 2>"$1/run-$2-$3.err"
    echo $? >"$1/run-$2-$3.status"' "$bin" "$logs" || true
# ($0 and $1 are the executable and the log folder; xargs adds the night and the seed.)
elapsed=$(( $(date +%s) - start ))

python3 - "$logs" "$elapsed" <<'PY'
import json, os, sys, collections
logs, elapsed = sys.argv[1], int(sys.argv[2])
runs, failed, outcomes = 0, [], collections.Counter()
for name in sorted(os.listdir(logs)):
    if not name.endswith(".status"):
        continue
    base = name[:-len(".status")]
    runs += 1
    status = int(open(os.path.join(logs, name)).read().strip() or -1)
    err = open(os.path.join(logs, base + ".err"), errors="replace").read()
    report = "Sanitizer" in err or "runtime error:" in err
    if status != 0 or report:
        failed.append((base, status, err.strip().splitlines()[-5:]))
        continue
    for line in open(os.path.join(logs, base + ".out")):
        r = json.loads(line)
        if r.get("type") == "run":
            outcomes[r["outcome"]] += 1
print(f"soak: {runs} nights in {elapsed} s under ASan+UBSan: "
      f"{len(failed)} failed; outcomes {dict(outcomes)}")
for base, status, tail in failed:
    print(f"  {base}: status {status}")
    for line in tail:
        print(f"    {line}")
sys.exit(1 if failed or runs == 0 else 0)
PY
