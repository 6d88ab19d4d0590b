#!/usr/bin/env bash
# Builds and runs the libFuzzer targets of fuzz/ (clang, the fuzz preset: ASan + UBSan).
#   scripts/fuzz.sh list                      the targets
#   scripts/fuzz.sh TARGET [SECONDS] [ARGS]   runs one target for SECONDS (default 60)
#   scripts/fuzz.sh all [SECONDS] [ARGS]      runs every target in turn, SECONDS each
# ARGS go to libFuzzer (e.g. -jobs=4 -workers=4). Each target starts from its committed seed
# corpus (fuzz/corpus/TARGET) and keeps what it finds in build/fuzz/corpus/TARGET; a crashing
# input is written to build/fuzz/artifacts/TARGET/ and the script exits non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."
what="${1:-list}"
seconds="${2:-60}"
shift $(( $# > 2 ? 2 : $# ))

mapfile -t targets < <(ls fuzz/corpus)
if [ "$what" = list ]; then
    printf '%s\n' "${targets[@]}"
    exit 0
fi
if [ "$what" = all ]; then
    run=("${targets[@]}")
else
    [ -d "fuzz/corpus/$what" ] || { echo "unknown fuzz target '$what' (scripts/fuzz.sh list)" >&2; exit 2; }
    run=("$what")
fi
case "$seconds" in ''|*[!0-9]*) echo "SECONDS must be a whole number" >&2; exit 2 ;; esac

./scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j"$(nproc)" --target "${run[@]}"

status=0
for t in "${run[@]}"; do
    work="build/fuzz/corpus/$t" artifacts="build/fuzz/artifacts/$t"
    mkdir -p "$work" "$artifacts"
    echo "== $t for ${seconds} s"
    if ! "build/fuzz/fuzz/$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
            -print_final_stats=1 -artifact_prefix="$artifacts/" "$@" "$work" "fuzz/corpus/$t"; then
        echo "== $t: FAILED (input in $artifacts/)" >&2
        status=1
    fi
done
exit $status
