#!/usr/bin/env bash
# Trials of the player's record store: kills during saves and damaged files.
#   tools/record-trials.sh [kill [TRIALS] [SEED] | damaged | all]    (default: all, 200 trials)
# Builds roomsiege_record_trials with the ci preset when no build has it. The unwritable and
# full data-folder rows of the damaged-files matrix mount a small tmpfs and need root; without
# it they are skipped with a note.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bin="${ROOMSIEGE_TRIALS_BIN:-}"
if [ -z "$bin" ]; then
    for preset in release ci debug; do
        if [ -x "$root/build/$preset/tools/roomsiege_record_trials" ]; then
            bin="$root/build/$preset/tools/roomsiege_record_trials"
            break
        fi
    done
fi
if [ -z "$bin" ]; then
    (cd "$root" && cmake --preset ci >/dev/null && cmake --build --preset ci --target roomsiege_record_trials)
    bin="$root/build/ci/tools/roomsiege_record_trials"
fi
what="${1:-all}"
case "$what" in
    kill) shift; "$bin" kill "${1:-200}" "${2:-1}" ;;
    damaged) "$bin" damaged ;;
    all) "$bin" kill 200 1 && "$bin" damaged ;;
    *) echo "usage: $0 [kill [TRIALS] [SEED] | damaged | all]" >&2; exit 2 ;;
esac
